/*
 * Shows where the boss's attacks will land and settles the places they use. Rock and laser markers
 * go into VfxTargetList, those for bolts, areas and ice posts into VfxTargetListArea, and each
 * list has its own clearing method. The setters only append markers, so old ones must be cleared
 * first. Marking a storm also rebuilds Strikes, which keeps the bolts and their markers in step.
 * fixedPosInit fills the layouts and the post places, so it has to run before they are used.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/enemy/boss/em023/Em023.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

namespace em023_markers
{
constexpr float RockMarkerSize = 1.9f;
constexpr float BoltMarkerSize = 1.7f;
constexpr float PostMarkerSize = 1.5f;

/// A marker that is drawn behind whoever stands on it.
VfxHandle PlaySunk(const std::string& name, Vec3 disppos, Quat rotation, Vec3 scale)
{
    const VfxHandle marker = VfxSystem::Instance()->Play(name, UnitUtil::ToDispPosition(disppos), rotation, scale);
    marker->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
    marker->BillboardOffset = -15;
    return marker;
}

VfxHandle PlayPoint(Vec3 disppos, float size)
{
    const VfxHandle marker = PlaySunk("efp_attackrange_00", disppos, Quat::Identity, {size, 1, size});
    marker->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
    return marker;
}

void StopAll(std::vector<VfxHandle>& markers)
{
    // The list is emptied before the first marker stops, and the loop runs over the old contents.
    // A second call finds nothing and does nothing.
    for (const VfxHandle& marker : std::exchange(markers, {}))
        marker->Stop();
}
} // namespace em023_markers

void Em023::ClearVfxTarget()
{
    // The circle isn't part of the list, so it is hidden on its own by a range of 0.
    VfxTarget.SetRange(0);
    em023_markers::StopAll(VfxTargetList);
}

void Em023::ClearVfxTargetSp2()
{
    em023_markers::StopAll(VfxTargetListArea);
}

void Em023::SetVfxTargetCircle(float range)
{
    VfxTarget.InitCircle(this, {}, true, true);
    VfxTarget.SetRange(range);
}

void Em023::SetVfxTargetSp1()
{
    for (const Vec3 point : plPosList)
        VfxTargetList.push_back(em023_markers::PlayPoint(point, em023_markers::RockMarkerSize));
}

Vec3 Em023::getLightningPos(const LightningInfo& bolt)
{
    // Takes the player's place at the moment of the call. The index isn't checked here;
    // SetVfxTargetSp2 drops bolts for players who aren't there.
    if (bolt.target >= 0)
        return GameMain::Instance()->Players[bolt.target]->Position;
    const Vec3 reach = (TargetUnitPos() - Position).Normalized() * bolt.len;
    return Position + Rotation * (Quat::Euler(0, static_cast<float>(bolt.angle), 0) * reach);
}

void Em023::SetVfxTargetSp2(const Em023Lightning::Pattern& pattern)
{
    Strikes.clear();
    for (const LightningInfo& bolt : pattern)
    {
        // With two players, bolts for targets 2 and 3 are left out. The signed size matters:
        // against an unsigned one, -1 would turn into a huge number and the untargeted bolts would
        // be skipped too.
        if (bolt.target >= std::ssize(GameMain::Instance()->Players))
            continue;
        // The place is fixed now, together with the marker, so a targeted player can still walk
        // away from the bolt.
        Strikes.push_back({getLightningPos(bolt), bolt.delay});
        VfxTargetListArea.push_back(em023_markers::PlayPoint(Strikes.back().Position, em023_markers::BoltMarkerSize));
    }
}

void Em023::SetVfxTargetSp2Area(Vec3 targetpos, bool isVertical)
{
    Strikes.clear();
    // The whole layout gets a single rectangle as its marker, while each bolt still has its own
    // strike.
    for (const fixedLightningInfo& bolt : fixedlightning)
        Strikes.push_back({getFixedLightningPos(bolt), bolt.delay});

    Quat rotation = Quat::Identity;
    Vec3 scale = Vec3::One;
    // Other arena types keep the unit scale and no rotation.
    if (BgCollision::Instance()->BgCollisionAsset->BgCollisionType == BgCollisionAsset::TYPE::SQUARE)
    {
        const Vec2 size = ArenaSize();
        const float narrowing = AppearType == WaveUnitAppearType::Em023SelfLightning_3Lines ? 3 : 1;
        // In an arena of 20 by 20 the vertical marker is scaled to 10 by 5 and the other to 5 by
        // 10. With three lines the last number is divided by 3.
        scale = isVertical ? Vec3{size.x / 2, 1, size.y / 4 / narrowing} : Vec3{size.x / 4, 1, size.y / 2 / narrowing};
        rotation = Quat::Euler(0, isVertical ? 90 : 0, 0);
    }
    VfxTargetListArea.push_back(em023_markers::PlaySunk("efp_squarerange_01", targetpos, rotation, scale));
}

void Em023::SetVfxTargetIcePost()
{
    // These share the list of the storm markers, so ClearVfxTargetSp2 removes them.
    for (const Vec3 place : IcePosList1)
        VfxTargetListArea.push_back(em023_markers::PlayPoint(place, em023_markers::PostMarkerSize));
}

Vec3 Em023::FindLaserEnd(Vec3 direction) const
{
    constexpr float SampleStep = 0.2f;
    const BgCollisionAsset& arena = *BgCollision::Instance()->BgCollisionAsset;
    // A polygon arena has no size to test against here, so the result is the origin.
    if (arena.BgCollisionType == BgCollisionAsset::TYPE::POLYGON)
        return {};

    const bool isRound = arena.BgCollisionType == BgCollisionAsset::TYPE::CIRCLE;
    const auto isOutside = [&](Vec3 point) {
        return isRound ? point.Length() > arena.CircleRadius
                       : std::abs(point.x) > arena.SquareSize.x / 2 || std::abs(point.z) > arena.SquareSize.y / 2;
    };
    const float extent = isRound ? arena.CircleRadius * 1.2f : arena.SquareSize.Length();
    Vec3 end = Position;
    // Each pass tests the last point before taking the next, so the end lies just past the wall,
    // by no more than about one step. A boss already outside gets its own position back.
    for (float length = 0; length < extent && !isOutside(end); length += SampleStep)
        end = Position + direction * length;
    return end;
}

void Em023::SetlaserVfxTarget(Quat rotation)
{
    constexpr float SinkDepth = 12;
    // The effect is this long at scale 1, so a beam of 7 units is stretched to 2.
    constexpr float AuthoredLength = 3.5f;
    const Vec3 view = engine::Camera::Main()->GetNode()->Rotation() * Vec3::Forward;
    const Vec3 start = UnitUtil::ToGamePlane(Position);
    const Vec3 end = UnitUtil::ToGamePlane(FindLaserEnd(rotation * Forward()));
    // The effect is placed by its middle, hence the midpoint of the beam. It is then pushed along
    // the camera's view, away from the camera.
    VfxTargetList.push_back(VfxSystem::Instance()->Play("efp_squarerange_00", (start + end) / 2 + view * SinkDepth,
                                                        MathExt::LookAtYX(Quat::Identity, view, end - start),
                                                        {engine::Distance(start, end) / AuthoredLength, 1, 1}));
}

std::vector<fixedLightningInfo> Em023::square(bool vertical, bool upOrRight) const
{
    constexpr float FirstFrame = 20;
    // With three lines the side plays no part: both values of upOrRight give the same layout.
    const std::vector<float> lines = AppearType == WaveUnitAppearType::Em023SelfLightning_3Lines
                                         ? std::vector{-5.85f, 0.0f, 5.85f}
                                     : upOrRight ? std::vector{2.0f, 5.0f}
                                                 : std::vector{-5.0f, -2.0f};
    std::vector<fixedLightningInfo> bolts;
    for (const float along : {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f})
    {
        for (const float line : lines)
        {
            const float spread = vertical ? std::abs(8 * along) : std::abs(10 * along) - std::abs(5 * line);
            const int delay = static_cast<int>(std::floor(spread + FirstFrame));
            bolts.push_back(vertical ? fixedLightningInfo{line, along, delay} : fixedLightningInfo{along, line, delay});
        }
    }
    // Places on either side of the middle share a delay; the stable sort leaves them in the order
    // they were built.
    std::ranges::stable_sort(bolts, {}, &fixedLightningInfo::delay);
    return bolts;
}

void Em023::fixedPosInit()
{
    // square() reads AppearType, so that must be set before this runs.
    lightning_up = square(false, true);
    lightning_down = square(false, false);
    lightning_right = square(true, true);
    lightning_left = square(true, false);
    area = false;

    const BgCollisionAsset& arena = *BgCollision::Instance()->BgCollisionAsset;
    // A radius of 10 puts the posts 6 units from the centre along the axes. A square arena of 20
    // by 12 puts them at 5 and 3 each way, the middle of each quarter.
    const float reach = 0.6f * arena.CircleRadius;
    const Vec2 quarter = arena.SquareSize / 4;
    switch (arena.BgCollisionType)
    {
    case BgCollisionAsset::TYPE::CIRCLE:
        IcePosList1 = {{reach, 0, 0}, {-reach, 0, 0}, {0, 0, reach}, {0, 0, -reach}};
        break;
    case BgCollisionAsset::TYPE::SQUARE:
        IcePosList1 = {{quarter.x, 0, quarter.y},
                       {-quarter.x, 0, quarter.y},
                       {quarter.x, 0, -quarter.y},
                       {-quarter.x, 0, -quarter.y}};
        break;
    // Drops places from an earlier call, so SetVfxTargetIcePost marks nothing in such an arena.
    default: IcePosList1.clear(); break;
    }
}
