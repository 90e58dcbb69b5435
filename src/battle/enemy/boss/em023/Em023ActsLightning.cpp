// The lightning storm, and the bolts that the light boss calls down on itself.
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em023/Em023Act.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/shell/enemy/em023/ShlEm023Thunder.h"

namespace em023_acts_lightning
{
using enum WaveUnitAppearType;

/// Whether the storm also strikes the boss's own surroundings.
bool IsCharged(const Em023& boss)
{
    return boss.AppearType == Em023SelfLightning || boss.AppearType == Em023SelfLightning_3Lines ||
           boss.AppearType == Em023VeryHard;
}

/// Once it is due, hangs a bolt on each of these joints.
bool StrikeBody(Ref<Em023> boss, const ActionParam& param, std::initializer_list<const char*> joints)
{
    // Set ahead of the check below, so the camera already turns to the boss while the bolts are
    // still waiting for their delay.
    CameraCtrl::Instance()->SetCamera("FocusStage", boss, Vec3{}, 0.3f, 0.3f);
    if (param.Shl.empty() || boss->MotionFrame() < param.Shl[0]->Delay)
        return false;
    for (const char* name : joints)
    {
        const Ref<engine::Node> joint = boss->FindTransform(name);
        // A missing joint costs only its own bolt; the strike still counts as done.
        if (!joint)
            continue;
        const auto shell = ShlBase::CreateShl(param.Shl[0]->ShlSetup, UnitUtil::FromDispPositionBug(joint->Position()),
                                              joint->Rotation(), {}, boss);
        if (const auto bolt = shell.As<ShlEm023Thunder>())
            bolt->tail = true;
    }
    return true;
}
} // namespace em023_acts_lightning

// Supplies SKILL2 as the attack that follows the walk.
class Em023ActSp02Move : public Em023ActTakePosition
{
public:
    Em023ActSp02Move() : Em023ActTakePosition(Em023Situation::SKILL2) {}
};

class Em023ActSp02SignStart : public BossSignStart<Em023>
{
};

class Em023ActSp02SignLoop : public BossSignLoop<Em023>
{
    using enum WaveUnitAppearType;

    // The order carries meaning: the values index the counts and the layouts in MarkBand, ties go
    // to the earlier side, and from West on the side lies on the x axis.
    enum Side
    {
        North,
        South,
        West,
        East,
        SideCount
    };

    void OnFirstStep() override { Em->SetSituation(Em023Situation::SKILL2); }

    void WhileWaiting() override
    {
        constexpr float ChargeRange = 3;
        if (em023_acts_lightning::IsCharged(*Em))
            Em->SetVfxTargetCircle(ChargeRange);
        if (Em->GetVfxTargetNum() > 0)
            return;
        // A boss that has calmed down since it decided has not asked for bands.
        Em->area = Em->area && !Em->IsAnger && Em->AppearType != Em023SelfLightning && Em->AppearType != Em023VeryHard;
        // By now area holds just the requests that still apply, and the storm's End reads nothing
        // more from it than that it must be cleared.
        if (!Em->area)
            Em->SetVfxTargetSp2(ChoosePattern());
        else if (Em->AppearType == Em023SelfLightning_3Lines)
            MarkThreeBands(MostCrowdedSide());
        else
            MarkBand(MostCrowdedSide());
    }

    // A living player counts twice, once per axis. Players at (3, -2), (5, 4) and (-1, 6) give
    // North 2, South 1, West 1 and East 2, and the tie goes to North. A coordinate of exactly 0
    // counts as South or West, and with nobody alive the answer is North.
    static Side MostCrowdedSide()
    {
        std::array<int, SideCount> counts{};
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (player->IsDead)
                continue;
            ++counts[player->Position.z > 0 ? North : South];
            ++counts[player->Position.x > 0 ? East : West];
        }
        return static_cast<Side>(std::ranges::max_element(counts) - counts.begin());
    }

    /// A point on the axis through this side, as a share of the arena's size.
    static Vec3 Across(bool isVertical, float share)
    {
        // The y of the size is the arena's depth along z. At a share of 0.25, an arena of 24 by 18
        // gives 6 along x or 4.5 along z.
        const Vec2 size = Em023::ArenaSize() * share;
        return isVertical ? Vec3{size.x, 0, 0} : Vec3{0, 0, size.y};
    }

    /// One band over the most crowded half.
    void MarkBand(Side side)
    {
        // Must list the layouts in the order of Side. Pointers are held so that just the chosen
        // layout is copied.
        const std::array<const std::vector<fixedLightningInfo>*, SideCount> layouts{
            &Em->lightning_up, &Em->lightning_down, &Em->lightning_left, &Em->lightning_right};
        const bool isVertical = side >= West;
        const bool isPositive = side == North || side == East;
        Em->fixedlightning = *layouts[side];
        // A quarter of the full size from the middle is the centre of that half.
        Em->SetVfxTargetSp2Area(Across(isVertical, isPositive ? 0.25f : -0.25f), isVertical);
    }

    /// Three bands across the whole arena, along the axis of the most crowded half.
    void MarkThreeBands(Side side)
    {
        const bool isVertical = side >= West;
        // The bands cover both halves of the axis, so one layout serves for either side: right for
        // West and East, up for North and South.
        Em->fixedlightning = isVertical ? Em->lightning_right : Em->lightning_up;
        // With an arena 24 long on this axis the centres lie at 10, 0 and -10.
        for (const float share : {5.0f / 12, 0.0f, -5.0f / 12})
            Em->SetVfxTargetSp2Area(Across(isVertical, share), isVertical);
    }

    const Em023Lightning::Pattern& ChoosePattern() const
    {
        using namespace Em023Lightning;
        if (Em->AppearType == Em023SelfLightning_3Lines)
            return lightning_special;
        // True where x and z have opposite signs, as at (2, -3). On either axis the product is 0
        // and the position does not count as crossed.
        const bool isCrossed = Em->Position.x * Em->Position.z < 0;
        if (Em->AppearType == Em023VeryHard || (Em->AppearType == Em023SelfLightning && Em->IsAnger))
            return isCrossed ? lightning_circle4_target : lightning_circle3_target;
        if (Em->DamageCtrl->HPRatio() <= 0.2)
            return lightning_circle2;
        return isCrossed ? lightning_circle4 : lightning_circle3;
    }
};

class Em023ActSp02Atk : public Em023Act
{
    enum
    {
        Start,
        WindUp,
        Storm,
        FollowThrough,
        Settle
    };

    void Advance() override
    {
        switch (Step)
        {
        case Start:
            Em->ClearVfxTarget();
            Struck = 0;
            NextStep();
            break;
        case WindUp:
            if (!IsShellDue())
                break;
            // Gives the boss's own body a collision for the storm; it is skipped if the action has
            // no sequence configured.
            if (em023_acts_lightning::IsCharged(*Em) && !ActParam->CollisionSequencePool.empty())
                Em->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool[0]);
            NextStep();
            break;
        case Storm:
            StrikeWhatIsDue();
            // An empty list of strikes passes at once, since Struck starts at 0.
            NextStepIf(Struck == Em->Strikes.size());
            break;
        case FollowThrough: FollowMotionEnd(); break;
        case Settle: End(); break;
        }
    }

    // Catches up on whatever is due: with delays of 10, 12 and 30, frame 13 brings two bolts and
    // leaves Struck at 2. Strikes has to be sorted by delay, because the loop stops at the first
    // one that is not due. A failed spawn is passed over, not retried.
    void StrikeWhatIsDue()
    {
        for (; Struck < Em->Strikes.size() && static_cast<float>(Em->Strikes[Struck].Delay) <= Em->MotionFrame();
             ++Struck)
        {
            const auto bolt = Spawn<ShlEm023Thunder>(Em->Strikes[Struck].Position, Quat::Identity);
            if (bolt && Em->AppearType == WaveUnitAppearType::Em023SelfLightning_3Lines)
                bolt->ThunderType = ShlEm023Thunder::THUNDER_TYPE::Hard_small;
        }
    }

    void End()
    {
        const bool chargesNext = Em->AppearType == WaveUnitAppearType::Em023VeryHard && Em->IsAnger;
        // Returns before anything is changed, so the act stays in Settle and asks again in the
        // next frame.
        if (chargesNext && IsAnotherUnitBusy())
            return;
        Em->ClearVfxTarget();
        // An angry boss of this type goes straight into a charge. Its area needs no clearing, as
        // the sign loop's test already rules bands out for it.
        if (chargesNext)
            Em->SetSituation(Em023Situation::MOVE);
        else
            Em->area = false;
        Finish();
    }

    size_t Struck = 0;
};

class Em023ActSp02AtkAfterGetup : public Em023ActAtkAfterGetup
{
    // Answers false until the bolt's delay has passed, which makes the base class try again.
    bool Strike() override { return em023_acts_lightning::StrikeBody(Em, *ActParam, {"Tail_05"}); }
};

// Unlike the strike after getting up, this one hits two joints and runs its own steps, staying in
// WindUp until StrikeBody answers true.
class Em023ActSp02AtkMyself : public Em023Act
{
    enum
    {
        Start,
        WindUp,
        FollowThrough
    };

    void Advance() override
    {
        if (Step == Start)
            NextStep();
        else if (Step == WindUp)
            NextStepIf(em023_acts_lightning::StrikeBody(Em, *ActParam, {"Tail_05", "Neck"}));
        else if (Step == FollowThrough && FollowMotionEnd())
            EndAction();
    }
};

REFLECT(Em023ActSp02Move, CharacterActBase);
REFLECT(Em023ActSp02SignStart, CharacterActBase);
REFLECT(Em023ActSp02SignLoop, CharacterActBase);
REFLECT(Em023ActSp02Atk, CharacterActBase);
REFLECT(Em023ActSp02AtkAfterGetup, CharacterActBase);
REFLECT(Em023ActSp02AtkMyself, CharacterActBase);
