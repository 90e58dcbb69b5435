/*
 * Plays the em028 boss in a running battle and checks its egg laying, its knock-down gauge, its
 * rush and its fall and death. A test enters the battle through Meet, then either lets frames pass
 * until a state name shows up, or places the boss by hand and calls its methods directly. Watch
 * and RunFrames move the battle on, and the egg test counts the calls of its Watch condition as
 * frames.
 */
#include "battle/character/HitInfo.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/enemy/boss/em028/Em028.h"
#include "battle/enemy/family/Em025.h"
#include "battle/framework/UnitManager.h"
#include "battle/shell/enemy/em028/ShlEm028PoisonSlime.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/math/MathExt.h"

namespace slime_mother_test
{

class SlimeMother : public BossFixture<Em028, Em028State>
{
protected:
    Outcome Meet() { return MeetBoss("em028_03"); }

    // Asks for the boss anew on every call and follows it without a check, so use it only after
    // Meet has succeeded.
    static std::string Now() { return Boss()->Fsm->CurrentState().Name; }
};

// Past half its life it lays a fan of four eggs, which hatch into slimes of its own that take their turns.
TEST_F(SlimeMother, LaysFourEggsWhoseSlimesTakeTurns)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    SetHpRatio(Boss(), 0.5);
    ASSERT_TRUE(Watch([] { return Now() == "birth"; }, 6000));
    // Each egg is lobbed in an arc and comes down exactly on its mark once its flight time has passed.
    struct Egg
    {
        float Launch = 0;
        float Peak = 0;
        int Frames = 0;
        // Once set, the egg is skipped, so Frames and Peak keep their values from the landing.
        bool HasLanded = false;
    };
    // The key only tells the eggs apart and is not followed after the watch, so a shell that has
    // since gone does no harm.
    std::map<ShlEm028PoisonSlime*, Egg> eggs;
    int frame = 0;
    ASSERT_TRUE(Watch(
        [&] {
            if (++frame == 70)
                Photo("slime_mother_eggs");
            for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY_SHELL))
            {
                const Ref<ShlEm028PoisonSlime> shell = unit.As<ShlEm028PoisonSlime>();
                if (!shell || shell->IsDead)
                    continue;
                // Only the first sight of a shell sets Launch and Peak; on later frames
                // try_emplace hands back the entry already there.
                auto [entry, isNew] = eggs.try_emplace(shell.Get(), Egg{shell->Position.y, shell->Position.y});
                Egg& egg = entry->second;
                if (egg.HasLanded)
                    continue;
                // Counted before the state is read, so the landing frame is included.
                ++egg.Frames;
                egg.Peak = std::max(egg.Peak, shell->Position.y);
                egg.HasLanded = shell->Fsm->CurrentState().Name == "Born";
                if (egg.HasLanded)
                    EXPECT_LT(engine::Distance(shell->Position, shell->TargetPos), 1e-4f);
            }
            // The size is tested first because all_of is true for an empty map, which would end
            // the watch before any egg was laid.
            return eggs.size() == 4 && std::ranges::all_of(eggs, [](const auto& egg) { return egg.second.HasLanded; });
        },
        600));
    for (const auto& [shell, egg] : eggs)
    {
        EXPECT_GT(egg.Peak, egg.Launch + 0.5f) << "lobbed, not slid";
        // Flights of 63 to 69 frames pass.
        EXPECT_NEAR(egg.Frames, 66, 3);
    }
    ASSERT_TRUE(Watch([] { return Boss()->Children.size() == 4; }, 600));
    Photo("slime_mother_children");
    for (const Ref<Em025>& child : Boss()->Children)
        EXPECT_EQ(child->AppearType, WaveUnitAppearType::Em025ChildOfEm028);
    const Ref<Em025> first = Boss()->Children.front();
    ASSERT_TRUE(Watch([first] { return TurnManager::Instance()->HeadUnit() == Ref<CharacterBase>(first); }, 12000));
}

TEST_F(SlimeMother, ItsEggsFanOutAheadAndStopAtTheWall)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em028> boss = Boss();
    boss->Position = {};
    // At the origin and unturned, an egg's x and z give its angle from straight ahead directly:
    // eggs 0 to 3 are expected at -67.5, -22.5, 22.5 and 67.5 degrees.
    boss->Rotation = Quat::Identity;
    for (int egg = 0; egg < boss->BirthNum; ++egg)
    {
        const Vec3 at = boss->GetBirthChildrenPos(egg);
        EXPECT_NEAR(engine::Distance(at, boss->Position), 5, 0.01f);
        EXPECT_NEAR(std::atan2(at.x, at.z) * engine::RadToDeg, -67.5f + 45 * static_cast<float>(egg), 0.1f);
    }
    boss->Position = {0, 0, 5};
    EXPECT_LT(boss->GetBirthChildrenPos(1).z, 10);
}

TEST_F(SlimeMother, OnlyABlowToItsFaceShakesIt)
{
    ASSERT_TRUE(Meet());
    support::RunFrames(2);
    const Ref<Em028> boss = Boss();
    boss->Rotation = Quat::Identity;
    HitInfo mine, attacker;
    mine.HitNormal = {0, 0, -1}; // pushed back: the blow came from ahead
    const int before = boss->KnockDownGauge;
    boss->AddKnockDownGauge(10, mine, attacker);
    const int fromAhead = boss->KnockDownGauge - before;
    mine.HitNormal = {1, 0, 0};
    boss->AddKnockDownGauge(10, mine, attacker);
    EXPECT_GT(fromAhead, 0);
    // Both blows are measured from the same start, so equality means the one from the side added
    // nothing. The check above rules out that neither did.
    EXPECT_EQ(boss->KnockDownGauge - before, fromAhead);
}

TEST_F(SlimeMother, RushesToTheWallAcrossAndIsShownFalling)
{
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(Watch([] { return Now() == "rush"; }, 6000));
    support::RunFrames(45);
    Photo("slime_mother_rush");
    ASSERT_TRUE(Watch([] { return Now() != "rush"; }, 600));
    EXPECT_GT(Boss()->Position.x, 3) << "from (0, 3) it runs along the x axis to the far wall";
    Boss()->OnKnockDown();
    Boss()->SetIsInDown(true);
    // The fall is set up by hand, without a blow; from here the state machine must reach down_fw
    // by itself.
    Boss()->Fsm->ShiftState("dm_blow_head");
    ASSERT_TRUE(Watch([] { return Now() == "down_fw"; }));
    support::RunFrames(20);
    Photo("slime_mother_down");
    const Ref<Em028> boss = Boss();
    boss->DamageCtrl->SetHP(0);
    boss->IsDead = true;
    boss->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    ASSERT_TRUE(Watch([boss] { return boss->Fsm->CurrentState().Name == "dead"; }));
    support::RunFrames(70);
    Photo("slime_mother_death");
}
} // namespace slime_mother_test
