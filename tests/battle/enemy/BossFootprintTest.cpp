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

// An angry boss wears its mark on its own drawn body, where it reads and cannot be taken for the wall's stones behind
// it, and under the boss's gauge at the top of the screen, also standing well up the arena.
TEST_P(BossFootprint, AnAngryBossWearsItsMarkOnItselfUnderItsGauge)
{
    for (const Vec2 at : {Vec2{0, 2}, Vec2{0, 4}})
    {
        ASSERT_TRUE(MeetAt(at));
        Enemy()->OnAnger();
        support::RunFrames(20);
        const engine::Camera& camera = *engine::Camera::Main();
        const auto onScreen = [&camera](Vec3 point) {
            const Vec3 viewport = camera.WorldToViewportPoint(point);
            return Vec2{viewport.x * engine::Ui::Width, viewport.y * engine::Ui::Height};
        };
        Vec2 low{engine::Ui::Width, engine::Ui::Height};
        Vec2 high{0, 0};
        for (const Vec3& point : DrawnBody(Enemy()))
        {
            const Vec2 shown = onScreen(point);
            low = {std::min(low.x, shown.x), std::min(low.y, shown.y)};
            high = {std::max(high.x, shown.x), std::max(high.y, shown.y)};
        }
        Ref<engine::Node> mark;
        for (const Ref<engine::ParticleRenderer>& renderer :
             Enemy()->AngerVfx->GetNode()->GetComponentsInChildren<engine::ParticleRenderer>())
        {
            if (renderer->Sprite == engine::ParticleSprite::Anger)
                mark = renderer->GetNode();
        }
        ASSERT_TRUE(mark);
        const Vec2 centre = onScreen(mark->Position());
        const std::string where = engine::Format("standing at {}: the mark at {}, {}; the body over {}..{}, {}..{}",
                                                 at.y, centre.x, centre.y, low.x, high.x, low.y, high.y);
        // The mark, some 80 units across, overlaps the body.
        constexpr float Overlap = 40;
        EXPECT_TRUE(centre.x > low.x - Overlap && centre.x < high.x + Overlap && centre.y > low.y - Overlap &&
                    centre.y < high.y + Overlap)
            << where;
        const Ref<engine::UiRect> gauge = BattleHudManager::Instance()->BossHp->HpGauge;
        EXPECT_LT(centre.y, gauge->ScreenCenter().y - gauge->Height() * 0.5f) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossFootprint,
    testing::Values(Boss{"em003_01", {"fw_fly", "sign_l"}}, Boss{"em004_02", {"gallop"}},
                    Boss{"em007_04", {"sign_l", "guard_hold"}}, Boss{"em008_01", {"roll_l", "missile_l"}},
                    Boss{"em016_01", {"breath_l", "glide"}}, Boss{"em018_04", {"dash_run"}}, Boss{"em019_02", {"run"}},
                    Boss{"em021_01", {"run", "hold"}}, Boss{"em022_01", {"sign_l", "spin_l", "run"}},
                    Boss{"em023_01", {"gallop", "sleep"}}, Boss{"em024_04", {"glide"}}, Boss{"em028_03", {"rush_l"}},
                    Boss{"em036_03", {"crawl", "coil"}}, Boss{"em046_01", {"roll_l", "head_l"}},
                    Boss{"em046_22", {"roll_l", "head_l"}}));
} // namespace boss_footprint_test
