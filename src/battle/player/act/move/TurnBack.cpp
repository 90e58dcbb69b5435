/*
 * Keeps a remembered side that flips with each turn; both ways are probed for walls just when no
 * side is remembered.
 */
#include "battle/player/act/move/TurnBack.h"

#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/UnitBase.h"

namespace turn_back
{
constexpr float ProbeLength = 100;
constexpr float ProbeRadius = 0.1f;
} // namespace turn_back

Vec3 TurnBack::Next(Vec3 from, Vec3 flick, float angle, const Ref<UnitBase>& mover)
{
    using namespace turn_back;
    const Vec3 back = -flick;
    const Vec3 left = Quat::AngleAxis(-angle, Vec3::Up) * back;
    const Vec3 right = Quat::AngleAxis(angle, Vec3::Up) * back;
    const auto room = [&](Vec3 way) {
        BgHitInfo wall;
        if (!BgCollision::Instance()->IsHit(from, from + way * ProbeLength, ProbeRadius, wall, mover))
            return ProbeLength;
        return (wall.HitPos - from).Length();
    };
    // Equal room goes left. If the left meets a wall at 40 and the right meets none, which counts
    // as 100, the turns run right, left, right.
    if (_Next == SIDE::NONE)
        _Next = room(left) >= room(right) ? SIDE::LEFT : SIDE::RIGHT;
    const bool goesLeft = _Next == SIDE::LEFT;
    _Next = goesLeft ? SIDE::RIGHT : SIDE::LEFT;
    return goesLeft ? left : right;
}
