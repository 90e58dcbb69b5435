// Increase's knives, their decoys and its final strike.
#include "battle/shell/magic/ShlIncrease.h"

#include "battle/player/skill/SkillTuning.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"

#include <algorithm>
#include <cmath>

// Knife shells gather the characters they strike and, as they end, merge them without repeats into
// a list shared by the cast. One act holds a knife in place for a tuned wait, and the next gives
// it a velocity along the caster's flick. A separate act imitates waiting and flying knives with
// effects alone, which have no collision here, and the closing act puts a mark on the characters
// it strikes. The acts that need tuning copy it in their Init through the shell's parent, so that
// parent must be set before they start.
REFLECT(ShlIncrease, ShlBase);

void ShlIncrease::Init()
{
    ShlBase::Init();
    // A shell that is initialised again must not hand over the characters of its earlier run.
    HitUnitList.clear();
}

void ShlIncrease::Final()
{
    // With no list attached, the knife's hits are simply not passed on.
    if (actincrease)
    {
        for (const Ref<CharacterBase>& character : HitUnitList)
        {
            // The search covers what this loop has just added too, so repeats collapse: a shared
            // list of [A] and strikes A, B, B leave [A, B].
            if (std::ranges::find(*actincrease, character) == actincrease->end())
                actincrease->push_back(character);
        }
    }
    // Letting go of the list also makes a second Final add nothing, since HitUnitList itself is
    // not emptied here.
    actincrease = nullptr;
    ShlBase::Final();
}

bool ShlIncrease::OnAttack(HitInfo& mine, HitInfo& other)
{
    // Units that are not characters are not noted, though the base class still handles the hit.
    // The note is taken first, so it stands whatever the base returns.
    if (const Ref<CharacterBase> character = other.Unit.As<CharacterBase>())
        HitUnitList.push_back(character);
    return ShlBase::OnAttack(mine, other);
}

namespace increase_shells
{
/// The caster's Increase tuning, through the shell's parent.
std::optional<IncreaseAdjustParam::Param> TuningOf(const ShlBase& shell)
{
    const Ref<PlayerBase> player = shell.ParentUnit.As<PlayerBase>();
    const auto tuning = player ? SkillTuningOf<IncreaseAdjustParam>(*player, SkillInfo::INCREASE) : nullptr;
    // The optional holds a copy of the lv1 values, so an act keeps what it read at its start. A
    // missing caster or a missing record both come out as nullopt.
    return tuning ? std::optional(tuning->lv1) : std::nullopt;
}

bool IsAttacking(const PlayerBase& player)
{
    return player.ActionType() == ActionParam::ACTION_TYPE::ATTACK;
}

// Waiting and flying decoys are played at the same scale, so the swap in Launch does not change
// it.
constexpr Vec3 DecoyScale{3, 3, 3};
} // namespace increase_shells

/// A knife hangs in its place until the volley flies; it vanishes if its caster stops attacking first.
class ShlActIncreaseWait : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        waitTimer = 0;
        Player = Shl()->ParentUnit.As<PlayerBase>();
        // Without a tuning the act runs on a default-built Param instead of failing.
        Param = increase_shells::TuningOf(*Shl()).value_or(IncreaseAdjustParam::Param{});
    }

    void Move() override
    {
        ShlActBase::Move();
        waitTimer += DeltaTime60;
        if (waitTimer >= Param.SecondWaitTime)
            EndAction();
        // The tie to the caster holds during the wait alone: the flying act has no such test, so a
        // knife already thrown carries on. A caster that is gone counts as one that has stopped.
        if (!Player || !increase_shells::IsAttacking(*Player))
            Shl()->KillRequest();
    }

    Ref<PlayerBase> Player;
    IncreaseAdjustParam::Param Param;
    float waitTimer = 0;
};

/// A knife flies along its caster's flick; a knife whose int is 0 strikes with the first of its act's pool.
class ShlActIncreaseMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    void Init() override
    {
        ShlActBase::Init();
        rno = RNO::INIT;
        Player = Shl()->ParentUnit.As<PlayerBase>();
        Param = increase_shells::TuningOf(*Shl()).value_or(IncreaseAdjustParam::Param{});
        const auto& ints = Shl()->IntParam;
        // A first int of 0 swaps the collision sequence; a first int of 1, an empty int list or an
        // empty pool leaves the one already set.
        if (!ints.empty() && ints.front() == 0 && !ActParam->CollisionSequencePool.empty())
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool.front(), 0);
    }

    void Move() override
    {
        ShlActBase::Move();
        if (rno != RNO::INIT)
            return;
        // The flick is read once, on the first Move, so a later change of FlickDir does not steer
        // the knife. With no caster the velocity stays as it was, and the step still advances.
        if (Player)
            Unit->Velocity = Player->FlickDir * Param.Speed;
        rno = RNO::MOVE;
    }

    RNO rno = RNO::INIT;
    Ref<PlayerBase> Player;
    IncreaseAdjustParam::Param Param;
};

/// The final strike marks every character it reaches; a boss's mark is `float0` times as large.
class ShlActIncreaseFinalAttack : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        vfxList.clear();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (const Ref<CharacterBase> character = other.Unit.As<CharacterBase>())
        {
            const Ref<engine::Node> trans = character->FindTransform("Trans");
            // A character without a "Trans" node is marked at its own root node. The mark is then
            // constrained to whichever node was chosen.
            const Ref<engine::Node> at = trans ? trans : character->GetNode();
            const auto model = character->CharacterModelSetup();
            // A character with no model setup counts as an ordinary one and gets a mark of scale
            // 1.
            const bool isBoss = model && model->IsBossSize();
            const Ref<UnitBase> parent = Shl()->ParentUnit;
            VfxHandle mark = VfxSystem::Instance()->Play(Mark, at->Position(), Quat::Identity,
                                                         Vec3::One * (isBoss ? ActParam->float0 : 1),
                                                         parent ? parent->DeltaTimeCtrl : nullptr);
            if (mark)
            {
                mark->SetConstraintTarget(at);
                // Kept so that Final can stop it. Nothing looks for an earlier mark, so a
                // character struck twice carries two.
                vfxList.push_back(mark);
            }
        }
        return ActionBase::OnAttack(mine, other);
    }

    void Final() override
    {
        ShlActBase::Final();
        for (const VfxHandle& mark : vfxList)
        {
            if (mark)
                mark->Stop();
        }
        vfxList.clear();
    }

    std::vector<VfxHandle> vfxList;

private:
    static constexpr const char* Mark = "efp_ic_03";
};

/// A second ring of knives that only show: they hang, then fly off in small batches, and strike nothing.
class ShlActIncreaseSabayomiMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        WAIT,
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        Player = Shl()->ParentUnit.As<PlayerBase>();
        const auto tuning = increase_shells::TuningOf(*Shl());
        Param = tuning.value_or(IncreaseAdjustParam::Param{});
        // A negative number becomes 0 before the cast; -1 as a size_t would ask for an enormous
        // vector. With 0 decoys the act still waits, then ends on its first Fly.
        const auto count = static_cast<size_t>(std::max(Param.SabayomiNum, 0));
        vfxList.assign(count, nullptr);
        moveFlag.assign(count, false);
        moveTimer.assign(count, 0);
        ShlCount = ShlRadiusIndex = ShlDepthIndex = 0;
        waitTimer = reloadTimer = 0;
        ShlAngle = 1;
        // Without a tuning, or with rings or a reload that the decoys could not keep to, there is nothing to show.
        const bool isSound =
            tuning && !Param.RadiusArray.empty() && !Param.DepthArray.empty() && Param.SabayomiReloadTime > 0;
        // An empty array would make UpdateIndex take a remainder by zero, and Fly's loop needs a
        // positive reload time to subtract.
        rno = isSound ? RNO::INIT : RNO::END;
    }

    void Move() override
    {
        ShlActBase::Move();
        // This test must come before the switch, because Place and Launch use Player without
        // checking it.
        if (!Player)
            rno = RNO::END;
        else if (!Player->Busy() || Player->IsDead || !increase_shells::IsAttacking(*Player))
            killWaitingVfx();
        switch (rno)
        {
        case RNO::INIT: rno = RNO::START; break;
        case RNO::START:
            Place();
            rno = RNO::WAIT;
            break;
        case RNO::WAIT:
            waitTimer += DeltaTime60;
            // The same tuned wait as the real knives have in their own waiting act.
            if (waitTimer >= Param.SecondWaitTime)
                rno = RNO::MOVE;
            break;
        case RNO::MOVE: Fly(); break;
        case RNO::END: EndAction(); break;
        }
    }

    void Final() override
    {
        killVfx();
        ShlActBase::Final();
    }

    void UpdateIndex()
    {
        // The two indices wrap separately, so unequal arrays mix. With 2 radii and 3 depths the
        // pairs run (0,0), (1,1), (0,2), (1,0), (0,1), (1,2) and then repeat.
        ShlRadiusIndex = (ShlRadiusIndex + 1) % static_cast<int>(Param.RadiusArray.size());
        ShlDepthIndex = (ShlDepthIndex + 1) % static_cast<int>(Param.DepthArray.size());
    }

    std::string waitingShl = "efp_ic_00";
    std::string movingShl = "efp_ic_02";
    RNO rno = RNO::INIT;
    Ref<PlayerBase> Player;
    IncreaseAdjustParam::Param Param;
    int ShlCount = 0;
    float waitTimer = 0;
    float ShlAngle = 1; ///< Radians.
    int ShlRadiusIndex = 0;
    int ShlDepthIndex = 0;
    float reloadTimer = 0;
    std::vector<VfxHandle> vfxList;
    // Set at launch and not cleared when the flight ends; it shares its slot index with vfxList
    // and moveTimer.
    std::vector<bool> moveFlag;
    // Frames of flight left, counted down from the act's `float0`.
    std::vector<float> moveTimer;

private:
    void Place()
    {
        for (size_t i = 0; i < vfxList.size(); ++i)
        {
            // The step is added before use, and ShlAngle starts at 1. With an AngleUnit of 0 the
            // decoys stand at 2, 3 and 4 radians, about 57 degrees apart.
            ShlAngle += Param.AngleUnit + 1;
            const float radius = Param.RadiusArray.at(static_cast<size_t>(ShlRadiusIndex));
            const float depth = Param.DepthArray.at(static_cast<size_t>(ShlDepthIndex));
            // RadiusRatio stretches the sideways axis alone, so the ring is an ellipse: ratio 2
            // and radius 3 reach 6 to the side and 3 up. Offset is added before the caster's
            // rotation, so it turns with the caster.
            const Vec3 local = Vec3{Param.RadiusRatio * radius * std::cos(ShlAngle), radius * std::sin(ShlAngle),
                                    Param.DepthRatio * depth} +
                               Param.Offset;
            const Vec3 at = Player->Position + Player->Rotation * local;
            vfxList[i] = VfxSystem::Instance()->Play(waitingShl, UnitUtil::ToDispPosition(at),
                                                     UnitUtil::ToDispRotation(Player->Rotation, 1),
                                                     increase_shells::DecoyScale, Player->DeltaTimeCtrl);
            moveFlag[i] = false;
            UpdateIndex();
        }
    }

    void Fly()
    {
        reloadTimer += DeltaTime60;
        // A long frame can release several batches: with a reload time of 3 and 7 frames passed,
        // two batches go and 1 frame carries over. The first batch waits a full reload time.
        while (reloadTimer >= Param.SabayomiReloadTime)
        {
            reloadTimer -= Param.SabayomiReloadTime;
            // The last batch may be short: 5 decoys at 2 a time leave as 2, 2 and 1. An emptied
            // slot still uses up its place in a batch.
            for (int batch = 0; batch < Param.SabayomiNumAtOneTime && ShlCount < std::ssize(vfxList); ++batch)
                Launch(static_cast<size_t>(ShlCount++));
            if (ShlCount >= std::ssize(vfxList))
                break;
        }
        bool anyLeft = false;
        for (size_t i = 0; i < vfxList.size(); ++i)
        {
            VfxHandle& decoy = vfxList[i];
            if (!decoy)
                continue;
            // Noted before the flight is advanced, so a decoy that stops in this pass still counts
            // and the act moves to END one Move later.
            anyLeft = true;
            if (!moveFlag[i])
                continue;
            moveTimer[i] -= DeltaTime60;
            const Ref<engine::Node> node = decoy->GetNode();
            // No shell carries a decoy, so it is moved by hand along its own forward axis: a Speed
            // of 0.5 over 2 frames gives 1 unit.
            node->SetPosition(node->Position() + node->Rotation() * Vec3::Forward * (Param.Speed * DeltaTime60));
            if (moveTimer[i] <= 0)
                std::exchange(decoy, nullptr)->Stop();
        }
        if (!anyLeft)
            rno = RNO::END;
    }

    void Launch(size_t slot)
    {
        VfxHandle& waiting = vfxList[slot];
        if (!waiting)
            return;
        moveFlag[slot] = true;
        moveTimer[slot] = ActParam->float0;
        const Ref<engine::Node> node = waiting->GetNode();
        // The flying effect takes its pose from the waiting one, so it has to be started before
        // that one is stopped.
        VfxHandle moving = VfxSystem::Instance()->Play(movingShl, node->Position(), node->Rotation(),
                                                       increase_shells::DecoyScale, Player->DeltaTimeCtrl);
        waiting->StopForce();
        // If the flying effect could not be played, the slot becomes empty and Fly treats the
        // decoy as gone.
        waiting = moving;
    }

    void killWaitingVfx()
    {
        for (size_t i = 0; i < vfxList.size(); ++i)
        {
            if (!moveFlag[i] && vfxList[i])
                std::exchange(vfxList[i], nullptr)->StopForce();
        }
    }

    void killVfx()
    {
        for (VfxHandle& decoy : vfxList)
        {
            if (decoy)
                std::exchange(decoy, nullptr)->Stop();
        }
    }
};

REFLECT_ENUM(ShlActIncreaseMove::RNO, INIT, MOVE);
REFLECT_ENUM(ShlActIncreaseSabayomiMove::RNO, INIT, START, WAIT, MOVE, END);
REFLECT(ShlActIncreaseWait, ShlActBase, FIELDS(waitTimer));
REFLECT(ShlActIncreaseMove, ShlActBase, FIELDS(rno));
REFLECT(ShlActIncreaseFinalAttack, ShlActBase);
REFLECT(ShlActIncreaseSabayomiMove, ShlActBase, FIELDS(rno, ShlCount, waitTimer, ShlAngle, reloadTimer));
