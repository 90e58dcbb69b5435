#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/stage/StageCtrl.h"
#include "support/BattleFixture.h"
#include "support/DrawnBody.h"

namespace hero_footprint_test
{
/// One job, by the bearer whose drawn body reaches furthest and the job's longest weapon.
struct Bearer
{
    const char* Job;
    const char* Model;
    int Weapon; ///< The top grade of the job's weapon.
};

void PrintTo(const Bearer& bearer, std::ostream* out)
{
    *out << bearer.Job;
}

/// A hero met alone with an enemy that is out of the way and does not act.
class HeroFootprint : public support::BattleFixture, public testing::WithParamInterface<Bearer>
{
protected:
    static constexpr float HardFlick = 150;

    [[nodiscard]] Outcome StartAlone()
    {
        return Start({.Party = {{.Model = GetParam().Model, .At = {0, -2}, .Hp = 900000, .Weapon = GetParam().Weapon}},
                      .Stages = {{.Enemies = {{.At = {-4, -5}, .FirstWait = 99}}}}});
    }

    static float Wall() { return Hero()->UnitSetup->BgCollisionSize; }

    /// The largest reach over some frames of a motion (the one that plays now when none is named).
    static float WatchReach(int frames, const char* motion = nullptr)
    {
        if (motion)
            Hero()->MotionCtrl->SetMotion(motion);
        float reach = 0;
        for (int frame = 0; frame < frames; ++frame)
        {
            support::RunFrames(1);
            reach = std::max(reach, support::DrawnReach(Hero()));
        }
        return reach;
    }

    /// Flicks the hero hard and follows it until its turn is over; the most of its drawn vertices outside the arena
    /// in any frame on the way.
    [[nodiscard]] static int FlickAndWatch(Vec2 direction, Outcome& ended)
    {
        int outside = 0;
        if (ended = AwaitPlayerTurn(); !ended)
            return outside;
        Flick(direction, HardFlick);
        ended = Await([&] {
            outside = std::max(outside, support::DrawnOutsideArena(Hero()));
            return !StageCtrl::Instance() || !StageCtrl::Instance()->IsBattle;
        });
        return outside;
    }
};

// The job's circle against the wall holds the drawn body with the weapon in hand, whichever way it faces, standing and
// waiting with a skill chosen.
TEST_P(HeroFootprint, TheWallCircleHoldsTheDrawnBodyStanding)
{
    ASSERT_TRUE(StartAlone());
    EXPECT_LE(WatchReach(120), Wall()) << "standing";
    EXPECT_LE(WatchReach(40, "standby"), Wall()) << "waiting with a skill";
}

// Flicked hard at the top wall and then into a corner, the hero is drawn inside the arena all along the way.
TEST_P(HeroFootprint, FlickedIntoTheWallAndACornerItStaysInside)
{
    ASSERT_TRUE(StartAlone());
    Outcome ended = testing::AssertionSuccess();
    EXPECT_EQ(FlickAndWatch({0, 1}, ended), 0) << "flicked at the top wall";
    ASSERT_TRUE(ended);
    EXPECT_EQ(FlickAndWatch({1, 1}, ended), 0) << "flicked into the top right corner";
    ASSERT_TRUE(ended);
}

INSTANTIATE_TEST_SUITE_P(EveryJob, HeroFootprint,
                         testing::Values(Bearer{"fencer", "pl0054", 103}, Bearer{"knight", "pl0043", 203},
                                         Bearer{"warrior", "pl0005", 303}, Bearer{"magician", "pl0007", 403},
                                         Bearer{"monk", "pl0045", 503}, Bearer{"archer", "pl0026", 603},
                                         Bearer{"thief", "pl0013", 703}, Bearer{"hero", "pl0015", 803}),
                         [](const testing::TestParamInfo<Bearer>& info) { return std::string(info.param.Job); });
} // namespace hero_footprint_test
