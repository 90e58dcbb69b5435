// The fencer's skills that throw enemies up after a dash and follow them into the air.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

namespace fencer_launch_acts
{
// The name is compared exactly, so it must match the attack data letter for letter; a hit without
// attack parameters counts as not landed.
bool LandedAttack(const HitInfo& mine, std::string_view name)
{
    return mine.AttackSuccessful && mine.AttackParam() && mine.AttackParam()->AttackName == name;
}
} // namespace fencer_launch_acts

/// What the legendary Rising Sword gains from a full run-up.
class RisingSwordAdjustParam : public SkillAdjustParam
{
public:
    // Extra damage at a full run-up: 0.3 makes the rate 1.3, and half a run-up makes it 1.15.
    float AttackUpRatio = 0.3f;
    float BlowUpValue = 75;
};

/// The run-up of Rising Sword, whose length it leaves in "MoveDistance".
class PlActRisingSwordMove : public PlActMove
{
public:
    void Init() override
    {
        PlActMove::Init();
        MoveDistance = 0;
    }

    void Move() override
    {
        PlActMove::Move();
        // Adds up the path travelled, not the straight line from start to end, so a change of
        // direction never shortens the run-up.
        MoveDistance += Unit->Velocity.Length() * DeltaTime60;
    }

    void Final() override
    {
        PlActMove::Final();
        // PlActRisingSword::Init reads this parameter, so it has to be written before that act
        // starts.
        Fsm->SetParameter("MoveDistance", MoveDistance);
    }

private:
    float MoveDistance = 0;
};

/// Rising Sword: the rising swings reach only those whom the first one threw up. A run-up of float0 is a full one.
class PlActRisingSword : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        const auto tuning = Player()->GetSkillAdjustParam<RisingSwordAdjustParam>();
        // Without a tuning record the defaults of 0.3 and 75 apply.
        Param = tuning ? tuning : New<RisingSwordAdjustParam>();
        HitList.clear();
        ExclusiveList().clear();
        Rno = RNO::START;
        Timer = 0;
        Legendary = Fsm->GetBoolParameter("Effect1");
        // Capped at 1: with float0 at 10, a run of 5 gives 0.5 and a run of 20 gives 1.
        MoveRate = Legendary ? std::min(Fsm->GetFloatParameter("MoveDistance") / ActParam->float0, 1.0f) : 0;
        if (Legendary)
            Player()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, 1 + Param->AttackUpRatio * MoveRate);
    }

    void Move() override
    {
        CharacterActBase::Move();
        Timer += DeltaTime60;
        // One state is passed per Move, so after a long frame the later steps follow on the next
        // calls. The victims are copied once here; a later entry in HitList no longer changes who
        // can be reached.
        if (Rno == RNO::START && Timer >= LaunchEndFrame)
        {
            // The fencer's own entry keeps the list in force when nobody was thrown.
            ExclusiveList() = HitList;
            ExclusiveList().push_back(Unit);
            Rno = RNO::UP_INIT;
        }
        else if (Rno == RNO::UP_INIT && Timer >= RiseFrame)
        {
            if (Legendary)
                PlayRunUpEffect();
            Rno = RNO::UP;
        }
        else if (Rno == RNO::UP && Timer >= FallFrame)
        {
            // An empty list lifts the restriction, so from here the swings can reach anyone again.
            ExclusiveList().clear();
            Rno = RNO::DOWN;
        }
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        if (fencer_launch_acts::LandedAttack(mine, "RigingSwordUpper1"))
        {
            HitList.push_back(other.Unit);
            // Half a run-up adds 0.5 * 75 = 37.5; without the legendary skill MoveRate is 0 and
            // nothing is added.
            if (other.Unit->DamageCtrl)
                other.Unit->DamageCtrl->Blown += MoveRate * Param->BlowUpValue;
        }
        return CharacterActBase::OnAttackResult(mine, other);
    }

    void Final() override
    {
        CharacterActBase::Final();
        // The act can end before the fall frame, and a leftover list or damage rate would carry
        // over into the fencer's next attacks.
        ExclusiveList().clear();
        Player()->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SKILL, 1);
        Vfx->Stop();
    }

private:
    enum class RNO
    {
        START,
        UP_INIT,
        UP,
        DOWN,
    };

    static constexpr float LaunchEndFrame = 6;
    static constexpr float RiseFrame = 10;
    static constexpr float FallFrame = 34;

    UnitList& ExclusiveList() const { return Unit->CollisionManager->ExclusiveList; }

    void PlayRunUpEffect()
    {
        // A rate of 0.2 picks entry 0, 0.5 picks entry 1, and 0.66 or more picks entry 2, so the
        // pool needs three entries.
        const size_t grade = MoveRate < 0.33f ? 0 : MoveRate < 0.66f ? 1 : 2;
        Vfx = VfxSystem::Instance()->Play(ActParam->VfxPool.at(grade), Unit->GetNode(), Unit->DeltaTimeCtrl);
        Vfx->SetConstraintTarget(Unit->GetNode());
    }

    UnitList HitList;
    Shared<RisingSwordAdjustParam> Param;
    RNO Rno = RNO::START;
    float Timer = 0;
    bool Legendary = false;
    float MoveRate = 0; ///< The share of a full run-up; 0 unless legendary.
    VfxHandle Vfx;
};

/// The run-up of Ragna Brave.
class PlActRagnaBraveMove : public PlActMove
{
};

/// Ragna Brave: until its last blow it reaches only those whom the first swing threw up.
class PlActRagnaBrave : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        HitList.clear();
        Rno = RNO::FIRSTHIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        UnitList& reachable = Unit->CollisionManager->ExclusiveList;
        // Hits are noted outside Move and wait in HitList until the next call. Handing them over
        // before the frame checks means the list is up to date on the frame that closes the
        // launch.
        reachable.insert(reachable.end(), HitList.begin(), HitList.end());
        HitList.clear();

        const float frame = Character()->MotionFrame();
        if (Rno == RNO::FIRSTHIT && frame > LaunchEndFrame)
        {
            // Stands in for a victim when the first swing missed, as an empty list would let the
            // following blows reach everyone.
            reachable.push_back(Unit);
            Rno = RNO::RISE;
        }
        else if (Rno == RNO::RISE && frame > FinishFrame)
        {
            // Past frame 70 the restriction is lifted, so the last blow can also strike enemies
            // whom the first swing missed.
            reachable.clear();
            Rno = RNO::FINISH;
        }
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        if (fencer_launch_acts::LandedAttack(mine, "RagnaBraveUpper1"))
            HitList.push_back(other.Unit);
        return CharacterActBase::OnAttackResult(mine, other);
    }

    void Final() override
    {
        CharacterActBase::Final();
        // Leaving before the finish would otherwise keep the restriction on the fencer's
        // collision.
        Unit->CollisionManager->ExclusiveList.clear();
    }

private:
    enum class RNO
    {
        FIRSTHIT,
        RISE,
        FINISH,
    };

    static constexpr float LaunchEndFrame = 9;
    static constexpr float FinishFrame = 70;

    UnitList HitList;
    RNO Rno = RNO::FIRSTHIT;
};

REFLECT(RisingSwordAdjustParam, SkillAdjustParam, FIELDS(AttackUpRatio, BlowUpValue));
REFLECT(PlActRisingSwordMove, PlActMove);
REFLECT(PlActRisingSword, CharacterActBase);
REFLECT(PlActRagnaBraveMove, PlActMove);
REFLECT(PlActRagnaBrave, CharacterActBase);
