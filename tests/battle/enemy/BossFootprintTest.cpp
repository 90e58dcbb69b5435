#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/EnemyFixture.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "engine/particles/ParticleAtlas.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/widgets/BattleHudBossHp.h"

namespace boss_footprint_test
{
/// Every vertex of a unit's drawn body, where it is drawn.
std::vector<Vec3> DrawnBody(const Ref<UnitBase>& unit)
{
    std::vector<Vec3> points;
    std::vector<engine::Mat4> joints;
    for (const Ref<engine::MeshRendererBase>& renderer :
         unit->GetNode()->GetComponentsInChildren<engine::MeshRendererBase>())
    {
        if (!renderer->Mesh)
            continue;
        renderer->GetJointMatrices(joints);
        for (const engine::MeshVertex& vertex : renderer->Mesh->Geometry(40).Vertices)
            points.push_back(joints.at(vertex.Joint).TransformPoint(vertex.Position));
    }
    return points;
}

/// Every vertex of a unit's drawn body, flattened onto the game plane.
std::vector<Vec3> DrawnFootprint(const Ref<UnitBase>& unit)
{
    std::vector<Vec3> points;
    std::vector<engine::Mat4> joints;
    for (const Ref<engine::MeshRendererBase>& renderer :
         unit->GetNode()->GetComponentsInChildren<engine::MeshRendererBase>())
    {
        if (!renderer->Mesh)
            continue;
        renderer->GetJointMatrices(joints);
        for (const engine::MeshVertex& vertex : renderer->Mesh->Geometry(40).Vertices)
        {
            const Vec3 shown = UnitUtil::FromDispPositionBug(joints.at(vertex.Joint).TransformPoint(vertex.Position));
            points.push_back({shown.x, 0, shown.z});
        }
    }
    return points;
}

/// How far the drawn body stretches from the unit's feet.
float DrawnReach(const Ref<UnitBase>& unit)
{
    float reach = 0;
    for (const Vec3& point : DrawnFootprint(unit))
        reach = std::max(reach, Vec2{point.x - unit->Position.x, point.z - unit->Position.z}.Length());
    return reach;
}

/// The eight bosses that the story and the events put in front of players, and the others of their kind.
class BossFootprint : public EnemyFixture, public testing::WithParamInterface<std::string>
{
protected:
    [[nodiscard]] Outcome MeetAt(Vec2 at)
    {
        return Meet({{.Model = GetParam(), .At = at, .Hp = 3000000, .FirstWait = 9, .IsBoss = true}});
    }

    /// The largest reach over some frames of the motion that plays now.
    static float WatchReach(int frames)
    {
        float reach = 0;
        for (int frame = 0; frame < frames; ++frame)
        {
            support::RunFrames(1);
            reach = std::max(reach, DrawnReach(Enemy()));
        }
        return reach;
    }
};

// The circle that keeps a boss off the wall holds all of its drawn body, standing and lying down, so that nothing of
// it is ever drawn over the wall.
TEST_P(BossFootprint, TheWallCircleHoldsTheDrawnBodyStandingAndDown)
{
    ASSERT_TRUE(MeetAt({0, 2}));
    const float wall = Enemy()->UnitSetup->BgCollisionSize;
    EXPECT_LE(WatchReach(120), wall) << "standing";
    Enemy()->MotionCtrl->SetMotion("down_fw");
    EXPECT_LE(WatchReach(60), wall) << "down";
}

// Driven hard into a side wall and a corner, standing and then lying down, the boss stops with all of its body inside.
TEST_P(BossFootprint, KnockedIntoTheWallItStaysInside)
{
    ASSERT_TRUE(MeetAt({3, 2}));
    const auto knock = [](Vec3 velocity, int frames) {
        for (int frame = 0; frame < frames; ++frame)
        {
            Enemy()->Velocity = velocity;
            support::RunFrames(1);
        }
    };
    const auto outside = [] {
        int count = 0;
        for (const Vec3& point : DrawnFootprint(Enemy()))
            count += BgCollision::Instance()->isOutsidePoint(point, 0) ? 1 : 0;
        return count;
    };
    knock({0.4f, 0, 0}, 30);
    EXPECT_EQ(outside(), 0) << "against the side wall at x " << Enemy()->Position.x;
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

INSTANTIATE_TEST_SUITE_P(Bosses, BossFootprint,
                         testing::Values("em003_01", "em004_02", "em007_04", "em008_01", "em016_01", "em018_04",
                                         "em019_02", "em021_01", "em022_01", "em023_01", "em024_04", "em028_03",
                                         "em036_03", "em046_01"));
} // namespace boss_footprint_test
