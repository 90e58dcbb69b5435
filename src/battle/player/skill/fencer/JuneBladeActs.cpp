// June Blade: the fencer calls six blades to hover round it, and once they are there spends them in a dash that locks
// on to the foe along the flick and three strikes that lock on to whoever stands ahead.
#include "battle/character/PlayerBase.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/act/standby/PlActSkillStandby.h"
#include "battle/shell/fencer/ShlJuneBlade.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace june_blade_acts
{
constexpr float DashLockOnDegrees = 7.5f;
constexpr float StrikeLockOnDegrees = 60;
constexpr float StrikeLockOnDistance = 5;
constexpr float ShortestTurn = 0.01f;

const std::vector<Ref<ShlBase>>& Blades(const UnitBase& unit)
{
    return unit.AttachedShlList.at(ShlList::JUNE_BLADE).list;
}

void FaceAtOnce(CharacterActBase& act, const Ref<UnitBase>& target)
{
    const Ref<UnitBase>& unit = act.Unit;
    if (!target || target->IsDead)
        return;
    const Vec3 to = target->Position - unit->Position;
    if (to.Length() <= ShortestTurn)
        return;
    unit->Rotation = SorvaneLibrary::MathExt::LookAtYZ(unit->Rotation, Vec3::Up, to.Normalized());
}
} // namespace june_blade_acts

/// The stand-by: with blades already round the fencer, it is flicked as in a plain move.
class PlActJuneBladeStandby : public PlActSkillStandby
{
public:
    void Init() override
    {
        PlActSkillStandby::Init();
        const bool attached = ActParam->bool0 || !june_blade_acts::Blades(*Unit).empty();
        Fsm->SetParameter("IsAttached", attached);
        if (attached)
            InitInput(STANDBY_MODE::MOVE);
    }
};

/// The call: the blades come as a shell that rides on the fencer; with bool0 the dash follows at once.
class PlActJuneBladeAttach : public CharacterActBase
{
public:
    enum class RNO
    {
        CREATE_BLADE,
        WAIT,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::CREATE_BLADE;
        if (ActParam->bool0)
            Fsm->SetParameter("IsAttachAndAttack", true);
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno == RNO::WAIT)
        {
            EndAction();
            return;
        }
        if (!ActParam->Shl.empty() && ActParam->Shl.front())
        {
            const Shared<ShlSequence>& entry = ActParam->Shl.front();
            ShlBase::CreateShl(entry->ShlSetup, Vec3::Zero, Quat::Identity, entry->IntParam, Unit, nullptr, Unit);
        }
        Rno = RNO::WAIT;
    }

    RNO Rno = RNO::CREATE_BLADE;
};

/// The dash: it locks on to the first foe within a narrow cone of the flick, and equips the blades to trail behind.
class PlActJuneBladeMove : public PlActMove
{
public:
    enum class MOVE_RNO
    {
        GENERATE_WAIT,
        END,
    };

    void Init() override
    {
        PlActMove::Init();
        MoveRno = MOVE_RNO::GENERATE_WAIT;
        const Ref<PlayerBase> player = Player();
        if (const Ref<UnitBase> target = player->GetLockOnTargetUnit(
                CharacterBase::LockOnType::XDistance, player->FlickDir, june_blade_acts::DashLockOnDegrees))
        {
            player->SetTargetUnit(target);
            TurnToTarget(target, 1);
        }
        const auto& blades = june_blade_acts::Blades(*Unit);
        JuneBlade = blades.empty() ? nullptr : blades.back().As<ShlJuneBlade>();
        if (JuneBlade)
            JuneBlade->EquipJuneBlade();
    }

    void Move() override
    {
        PlActMove::Move();
        if (MoveRno == MOVE_RNO::GENERATE_WAIT && Character()->MotionFrame() >= static_cast<float>(ActParam->int0))
        {
            Fsm->SetParameter("GenerateBlade", true);
            MoveRno = MOVE_RNO::END;
        }
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        if (JuneBlade)
            JuneBlade->LerpPositionLag(0.3f);
        return PlActMove::OnPostScrPush(wall);
    }

    MOVE_RNO MoveRno = MOVE_RNO::GENERATE_WAIT;
    Ref<ShlJuneBlade> JuneBlade;
};

/// The three strikes: each sets off at its own speed toward the nearest foe ahead, and each spends blades.
class PlActJuneBladeAttack : public PlActMoveBase
{
public:
    enum class RNO
    {
        ATTACK_1,
        ATTACK_2,
        ATTACK_3,
        WAIT,
    };

    void Init() override
    {
        PlActMoveBase::Init();
        Unit->SetTargetUnit(nullptr);
        LockOn();
        june_blade_acts::FaceAtOnce(*this, Unit->TargetUnit());
        SetOff(ActParam->float0 * Player()->FlickLevel);
        Rno = RNO::ATTACK_1;
        JuneBlade = nullptr;
        for (const Ref<ShlBase>& shell : june_blade_acts::Blades(*Unit))
        {
            if (const Ref<ShlJuneBlade> blade = shell.As<ShlJuneBlade>())
            {
                JuneBlade = blade;
                break;
            }
        }
        Break(1, 4);
    }

    void Move() override
    {
        PlActMoveBase::Move();
        const float frame = Character()->MotionFrame();
        switch (Rno)
        {
        case RNO::ATTACK_1:
            if (frame >= static_cast<float>(ActParam->int1))
            {
                Relock();
                SetOff(ActParam->float1);
                Rno = RNO::ATTACK_2;
                Break(2, 3);
            }
            break;
        case RNO::ATTACK_2:
            if (frame >= static_cast<float>(ActParam->int2))
            {
                Relock();
                SetOff(ActParam->float2);
                Rno = RNO::ATTACK_3;
            }
            break;
        case RNO::ATTACK_3:
            if (frame >= static_cast<float>(ActParam->int3))
                Rno = RNO::WAIT;
            break;
        case RNO::WAIT: break;
        }
        if (Rno != RNO::WAIT)
            june_blade_acts::FaceAtOnce(*this, Unit->TargetUnit());
        if (Character()->IsMotionEnd())
            EndAction();
    }

    RNO Rno = RNO::ATTACK_1;
    Ref<ShlJuneBlade> JuneBlade;

private:
    void LockOn()
    {
        const UnitList ahead = Character()->GetLockOnTargetUnitList(
            CharacterBase::LockOnType::XDistance, MathExt::GetAxisZ(Unit->Rotation),
            june_blade_acts::StrikeLockOnDegrees, june_blade_acts::StrikeLockOnDistance, false);
        if (!ahead.empty())
            Unit->SetTargetUnit(ahead.front());
    }

    /// A target that has fallen gives way to the next one ahead.
    void Relock()
    {
        const Ref<UnitBase> target = Unit->TargetUnit();
        if (!target || target->IsDead)
            LockOn();
        june_blade_acts::FaceAtOnce(*this, Unit->TargetUnit());
    }

    void SetOff(float speed)
    {
        Unit->Velocity = MathExt::GetAxisZ(Unit->Rotation) * speed;
        Unit->MoveVelocity = Vec3::Zero;
    }

    void Break(int first, int second) const
    {
        if (!JuneBlade)
            return;
        JuneBlade->BreakJuneBlade(first);
        JuneBlade->BreakJuneBlade(second);
    }
};

REFLECT(PlActJuneBladeStandby, PlActSkillStandby);
REFLECT(PlActJuneBladeAttach, CharacterActBase);
REFLECT(PlActJuneBladeMove, PlActMove);
REFLECT(PlActJuneBladeAttack, PlActMoveBase);
