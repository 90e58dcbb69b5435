#include "battle/character/motion/MotionCtrl.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "engine/particles/ParticleAtlas.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "support/DrawnBody.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/widgets/BattleHudBossHp.h"

namespace boss_footprint_test
{
using support::DrawnBody;

/// A boss, and the poses that it holds long enough to be seen against the wall besides standing and lying down: its
/// signs held over the players' turns, its runs along the wall and its long blows.
struct Boss
{
    std::string Model;
    std::vector<std::string> Poses;
};

void PrintTo(const Boss& boss, std::ostream* out)
{
    *out << boss.Model;
}

/// The eight bosses that the story and the events put in front of players, and the others of their kind.
class BossFootprint : public EnemyFixture, public testing::WithParamInterface<Boss>
{
protected:
    [[nodiscard]] Outcome MeetAt(Vec2 at)
    {
        return Meet({{.Model = GetParam().Model, .At = at, .Hp = 3000000, .FirstWait = 9, .IsBoss = true}});
    }

    /// The largest reach, over every facing, in some frames of a pose.
    static float WatchReach(const std::string& pose, int frames)
    {
        Enemy()->MotionCtrl->SetMotion(pose, 0, 0);
        float reach = 0;
        for (int frame = 1; frame <= frames; ++frame)
        {
            support::RunFrames(1);
            if (frame % 4 == 0)
                reach = std::max(reach, support::DrawnReach(Enemy()));
        }
        return reach;
    }
};

// The circle that keeps a boss off the wall holds all of its drawn body, standing, lying down and in its long poses,
// whichever way it faces, so that nothing of it is ever drawn over the wall.
TEST_P(BossFootprint, TheWallCircleHoldsTheDrawnBodyInEveryPoseAndFacing)
{
    ASSERT_TRUE(MeetAt({0, 2}));
    const float wall = Enemy()->UnitSetup->BgCollisionSize;
    std::vector<std::string> poses{"fw", "down_fw"};
    poses.insert(poses.end(), GetParam().Poses.begin(), GetParam().Poses.end());
    for (const std::string& pose : poses)
        EXPECT_LE(WatchReach(pose, 48), wall) << pose;
}

// Driven hard into a side wall facing along it and across it, and lying down into a corner, the boss stops with all
// of its body inside.
TEST_P(BossFootprint, KnockedIntoTheWallItStaysInside)
{
    ASSERT_TRUE(MeetAt({3, 2}));
    const auto knock = [](Vec3 velocity, int frames, std::optional<Vec3> facing = std::nullopt) {
        for (int frame = 0; frame < frames; ++frame)
        {
            Enemy()->Velocity = velocity;
            if (facing)
                Enemy()->Rotation = Enemy()->DispRotation = Quat::LookRotation(*facing);
            support::RunFrames(1);
        }
    };
    const auto outside = [] { return support::DrawnOutsideArena(Enemy()); };
    for (const Vec3 facing : {Vec3::Back, Vec3::Right, Vec3::Forward})
    {
        knock({0.4f, 0, 0}, 30, facing);
        EXPECT_EQ(outside(), 0) << "against the side wall at x " << Enemy()->Position.x << " facing " << facing.x
                                << ", " << facing.z;
    }
    Enemy()->MotionCtrl->SetMotion("down_fw");
    knock({0.3f, 0, 0.3f}, 60);
    EXPECT_EQ(outside(), 0) << "down in the corner at " << Enemy()->Position.x << ", " << Enemy()->Position.z;
}

// Killed against each wall, whichever way it faces, a boss falls and lies dead with all of its body inside: its death
// fall may reach further than it stretches alive, and then its body eases off the wall as it falls.
TEST_P(BossFootprint, KilledByTheWallItFallsAndLiesInside)
{
    for (const Vec3 toward : {Vec3::Right, Vec3::Forward, Vec3::Back})
    {
        for (const Vec3 facing : {Vec3::Back, Vec3::Right, Vec3::Forward, Vec3::Left})
        {
            ASSERT_TRUE(MeetAt({0, 2}));
            for (int frame = 0; frame < 40; ++frame)
            {
                Enemy()->Velocity = toward * 0.5f;
                Enemy()->Rotation = Enemy()->DispRotation = Quat::LookRotation(facing);
                support::RunFrames(1);
            }
            Enemy()->DamageCtrl->SetHP(0);
            Enemy()->IsDead = true;
            Enemy()->DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
            int most = 0;
            int frames = 0;
            bool hasFallen = false;
            std::string worst;
            ASSERT_TRUE(Watch([&] {
                const std::string& motion = Enemy()->MotionCtrl->AnimatorStateName;
                hasFallen = hasFallen || motion == "boss_die";
                if (const int outside = support::DrawnOutsideArena(Enemy()); outside > most)
                {
                    most = outside;
                    worst = engine::Format("{} points in '{}' at {}, {}", outside, motion, Enemy()->Position.x,
                                           Enemy()->Position.z);
                }
                return ++frames > 200;
            }));
            const std::string where =
                engine::Format("toward {}, {} facing {}, {}", toward.x, toward.z, facing.x, facing.z);
            EXPECT_TRUE(hasFallen) << where;
            EXPECT_EQ(most, 0) << where << ": " << worst;
        }
    }
}

/// Where an angry boss's mark and its drawn body stand on the screen.
struct MarkOnScreen
{
    Vec2 Centre;
    Vec2 Low{engine::Ui::Width, engine::Ui::Height};
    Vec2 High{0, 0};

    [[nodiscard]] std::string Where() const
    {
        return engine::Format("the mark at {}, {}; the body over {}..{}, {}..{}", Centre.x, Centre.y, Low.x, High.x,
                              Low.y, High.y);
    }
    /// The mark, some 80 units across, overlaps the body.
    [[nodiscard]] bool OnTheBody() const
    {
        constexpr float Overlap = 40;
        return Centre.x > Low.x - Overlap && Centre.x < High.x + Overlap && Centre.y > Low.y - Overlap &&
               Centre.y < High.y + Overlap;
    }
};

MarkOnScreen WatchMark(const Ref<EnemyBase>& enemy)
{
    const engine::Camera& camera = *engine::Camera::Main();
    const auto onScreen = [&camera](Vec3 point) {
        const Vec3 viewport = camera.WorldToViewportPoint(point);
        return Vec2{viewport.x * engine::Ui::Width, viewport.y * engine::Ui::Height};
    };
    MarkOnScreen seen;
    for (const Vec3& point : DrawnBody(enemy))
    {
        const Vec2 shown = onScreen(point);
        seen.Low = {std::min(seen.Low.x, shown.x), std::min(seen.Low.y, shown.y)};
        seen.High = {std::max(seen.High.x, shown.x), std::max(seen.High.y, shown.y)};
    }
    Ref<engine::Node> mark;
    for (const Ref<engine::ParticleRenderer>& renderer :
         enemy->AngerVfx->GetNode()->GetComponentsInChildren<engine::ParticleRenderer>())
    {
        if (renderer->Sprite == engine::ParticleSprite::Anger)
            mark = renderer->GetNode();
    }
    EXPECT_TRUE(mark);
    if (mark)
        seen.Centre = onScreen(mark->Position());
    return seen;
}

// An angry boss wears its mark on its own drawn body, where it reads and cannot be taken for the wall's stones behind
// it, and under the boss's gauge at the top of the screen, also standing well up the arena.
TEST_P(BossFootprint, AnAngryBossWearsItsMarkOnItselfUnderItsGauge)
{
    for (const Vec2 at : {Vec2{0, 2}, Vec2{0, 4}})
    {
        ASSERT_TRUE(MeetAt(at));
        Enemy()->OnAnger();
        support::RunFrames(20);
        const MarkOnScreen seen = WatchMark(Enemy());
        const std::string where = engine::Format("standing at {}: {}", at.y, seen.Where());
        EXPECT_TRUE(seen.OnTheBody()) << where;
        const Ref<engine::UiRect> gauge = BattleHudManager::Instance()->BossHp->HpGauge;
        EXPECT_LT(seen.Centre.y, gauge->ScreenCenter().y - gauge->Height() * 0.5f) << where;
    }
}

// Knocked down, with its head turned over or tucked under, an angry boss still wears its mark upright on its body's
// upper half, never below it, whichever way it lies.
TEST_P(BossFootprint, AKnockedDownBossWearsItsMarkOverItsBody)
{
    ASSERT_TRUE(MeetAt({0, 2}));
    Enemy()->OnAnger();
    for (const Vec3 facing : {Vec3::Back, Vec3::Right, Vec3::Forward, Vec3::Left})
    {
        Enemy()->Rotation = Enemy()->DispRotation = Quat::LookRotation(facing);
        Enemy()->MotionCtrl->SetMotion("down_fw", 0, 0);
        support::RunFrames(40);
        const MarkOnScreen seen = WatchMark(Enemy());
        const std::string where = engine::Format("facing {}, {}: {}", facing.x, facing.z, seen.Where());
        EXPECT_TRUE(seen.OnTheBody()) << where;
        // Viewport rows run up from the foot of the screen: the mark stands clear of the body's lower part.
        EXPECT_GT(seen.Centre.y, seen.Low.y + (seen.High.y - seen.Low.y) * 0.4f) << where;
        const Vec3 up = Enemy()->AngerVfx->GetNode()->Up();
        EXPECT_GT(up.y, 0.99f) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossFootprint,
    testing::Values(Boss{"em003_01", {"fw_fly", "sign_l"}}, Boss{"em004_02", {"gallop"}},
                    Boss{"em007_04", {"sign_l", "guard_hold"}}, Boss{"em008_01", {"roll_l", "missile_l"}},
                    Boss{"em016_01", {"breath_l", "glide"}}, Boss{"em018_04", {"dash_run"}},
                    Boss{"em019_02", {"run", "punch", "snap", "throw_bomb", "lay_eggs"}},
                    Boss{"em021_01", {"run", "hold"}}, Boss{"em022_01", {"sign_l", "spin_l", "run"}},
                    Boss{"em023_01", {"gallop", "sleep"}}, Boss{"em024_04", {"glide"}}, Boss{"em028_03", {"rush_l"}},
                    Boss{"em036_03", {"crawl", "coil"}}, Boss{"em046_01", {"roll_l", "head_l"}},
                    Boss{"em046_22", {"roll_l", "head_l"}}));
} // namespace boss_footprint_test
