/*
 * Checks what bounds and blocks movement in the arena: the outer boundary, the damage walls on its
 * sides and the routes between units. MakeArena builds a boundary of a given shape, which is first
 * swept directly and then put under a running battle to see that flicked units stay inside. The
 * wall tests add and remove walls between single frames, because the controller takes up its list
 * as frames run. The route test compares a blocked way with a free one.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/arena/DamageWallCtrl.h"
#include "battle/collision/arena/PathManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "engine/scene/Frame.h"
#include "support/BattleFixture.h"

namespace arena_test
{
using support::IsNear;
using TYPE = BgCollisionAsset::TYPE;

/// An arena that reaches 6 from the origin, or nearly so.
Shared<BgCollisionAsset> MakeArena(TYPE type)
{
    const auto arena = New<BgCollisionAsset>();
    arena->BgCollisionType = type;
    arena->SquareSize = {12, 12};
    arena->CircleRadius = 6;
    constexpr int Corners = 5;
    const auto corner = [](int index) {
        // The corners lie 7 from the origin, which puts the middle of a side at 7 * cos 36°, about
        // 5.7.
        return Quat::Euler(0, 360.0f * static_cast<float>(index) / Corners, 0) * Vec3{0, 0, 7};
    };
    // Only the polygon needs edges. For the last one, corner(5) is a full turn and falls on
    // corner(0), which closes the ring. The normal is the negated sum of the two corners, so it
    // points inwards.
    for (int i = 0; type == TYPE::POLYGON && i < Corners; ++i)
    {
        const auto edge = New<BgCollisionAssetData>();
        edge->position = corner(i);
        edge->line_normal = (corner(i + 1) - corner(i)).Normalized();
        edge->normal = -(corner(i) + corner(i + 1)).Normalized();
        arena->List.push_back(edge);
    }
    return arena;
}

TEST(Boundary, ReportsWhereASweepTouchesIt)
{
    engine::Frame::Reset();
    const Ref<BgCollision> boundary = support::Spawn<BgCollision>();
    BgHitInfo wall;
    for (const TYPE type : {TYPE::SQUARE, TYPE::CIRCLE})
    {
        boundary->BgCollisionAsset = MakeArena(type);
        // The end point lies about 4.5 from the origin, so with the radius of 1 the body still
        // fits within 6. The sweep to x = 12 stops with its centre at 5 and touches the edge at 6.
        EXPECT_FALSE(boundary->IsHit({}, {4, 0, 2}, 1, wall));
        ASSERT_TRUE(boundary->IsHit({}, {12, 0, 0}, 1, wall));
        EXPECT_TRUE(IsNear(wall.HitPos, {5, 0, 0}));
        EXPECT_TRUE(IsNear(wall.HitEdgePos, {6, 0, 0}));
        EXPECT_TRUE(IsNear(wall.HitNormal, {-1, 0, 0}));
    }
}

TEST(DamageWall, TakesTheSideItStandsOn)
{
    using SIDE = DamageWallCtrl::SIDE;
    EXPECT_EQ(DamageWallCtrl::CheckSide({0, 0, 5}), SIDE::BACK);
    EXPECT_EQ(DamageWallCtrl::CheckSide({-5, 0, 0}), SIDE::LEFT);
    EXPECT_EQ(DamageWallCtrl::CheckSide({5, 0, 0}), SIDE::RIGHT);
    // A point as far along x as along z belongs to no side.
    EXPECT_EQ(DamageWallCtrl::CheckSide({5, 0, 5}), SIDE::INVALID);
}

class DamageWallTest : public support::BattleFixture
{
};

// The newest wall on a side holds it and hands it back when it goes; a wall that comes as another goes is not
// forgotten.
TEST_F(DamageWallTest, TheNewestWallHoldsItsSide)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.FirstWait = 99}, {.FirstWait = 99}}}}}));
    DamageWallCtrl& walls = *DamageWallCtrl::Instance();
    // Moves the unit and registers a wall on it; the wall's side is settled only once a frame has
    // run.
    const auto wallAt = [&](Ref<UnitBase> object, Vec3 position) {
        object->Position = position;
        const auto wall = New<DamageWallCtrl::DamageWall>();
        wall->Object = object;
        walls.OmDamageWallList.push_back(wall);
        return wall;
    };

    const auto older = wallAt(Enemy(0), {0, 0, 5});
    // A frame between the two walls lets the first take the back side, so that the second really
    // has to push it out.
    support::RunFrames(1);
    const auto newer = wallAt(Enemy(1), {1, 0, 5});
    support::RunFrames(1);
    EXPECT_EQ(walls.BackInfo.Om, newer);
    EXPECT_FALSE(older->IsUseDamageWall);

    // The wall leaves the list before it is killed, and the left one joins before the next frame,
    // so the going and the coming fall into the same update.
    std::erase(walls.OmDamageWallList, newer);
    walls.KillOmDamageWall(newer);
    const auto left = wallAt(Enemy(1), {-5, 0, 0});
    support::RunFrames(1);
    EXPECT_EQ(walls.BackInfo.Om, older);
    EXPECT_TRUE(older->IsUseDamageWall);
    EXPECT_EQ(walls.LeftInfo.Om, left);
    EXPECT_EQ(left->Side, DamageWallCtrl::SIDE::LEFT);

    std::erase(walls.OmDamageWallList, older);
    walls.KillOmDamageWall(older);
    // With no older wall to fall back on, the side is empty straight after the kill, without
    // another frame.
    EXPECT_FALSE(walls.BackInfo.IsDamageWall);
    EXPECT_EQ(walls.BackInfo.Om, nullptr);
}

class BoundaryTest : public support::BattleFixture, public testing::WithParamInterface<TYPE>
{
};

TEST_P(BoundaryTest, NobodyLeavesAtFullSpeed)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.Hp = 10000000, .FirstWait = 99}}}}}));
    const Ref<BgCollision> boundary = BgCollision::Instance();
    boundary->SetBgCollision(MakeArena(GetParam()), 1);
    const auto isOutside = [&](Ref<UnitBase> unit) { return boundary->isOutsidePoint(unit->Position, 0); };
    for (const Vec2 direction : {Vec2{0, 1}, Vec2{1, 1}, Vec2{-1, 0.2f}, Vec2{0.3f, -1}, Vec2{-1, -1}})
    {
        ASSERT_TRUE(AwaitPlayerTurn());
        Flick(direction);
        // The wait also ends as soon as somebody is outside, so that leaving and coming back
        // within the turn is still caught.
        ASSERT_TRUE(Await([&] { return !Hero()->IsMyTurn || isOutside(Hero()) || isOutside(Enemy()); }));
        EXPECT_FALSE(isOutside(Hero()) || isOutside(Enemy())) << Describe();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoundaryTest, testing::Values(TYPE::SQUARE, TYPE::CIRCLE, TYPE::POLYGON));

class RouteTest : public support::BattleFixture
{
};

TEST_F(RouteTest, LeadsRoundWhoeverStandsInTheWay)
{
    ASSERT_TRUE(Start({.Stages = {{.Enemies = {{.At = {0, 4}}, {.At = {0, 0}}}}}}));
    PathManager& paths = *PathManager::Instance();
    std::vector<Vec3> route;
    ASSERT_TRUE(paths.crateRouteAtOnePush(Enemy(0), Hero()));
    ASSERT_TRUE(paths.getRoute(route));
    // The route begins with its goal, the hero's place, and ends with the detour. A single point
    // would mean that the straight way was taken.
    ASSERT_GE(route.size(), 2);
    EXPECT_TRUE(IsNear(route.front(), Hero()->Position));
    EXPECT_GT(std::abs(route.back().x), 1);

    Enemy(1)->Position = {5, 0, 0};
    support::RunFrames(2);
    ASSERT_TRUE(paths.crateRouteAtOnePush(Enemy(0), Hero()));
    ASSERT_TRUE(paths.getRoute(route));
    // With the blocker 5 to the side, only the goal itself is left.
    EXPECT_EQ(route.size(), 1);
}
} // namespace arena_test
