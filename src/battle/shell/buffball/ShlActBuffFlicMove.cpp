/*
 * Flies a ball along a quadratic curve from the shell's position to just above its target's head.
 * Init fixes the ends, control point and speed once, so a target that moves later is not followed;
 * Move then advances t from 0 to 1 and ends the action.
 */
#include "battle/shell/buffball/ShlActBuffFlicMove.h"

#include "battle/presentation/effect/VfxSystem.h"

REFLECT(ShlActBuffFlicMove, ShlActBuff);

namespace buff_flic_move
{
constexpr float BaseHeight = 5;
constexpr float BaseSpeed = 1.4f;
constexpr float AboveHead = 0.3f;

// Between these distances a longer throw is slower; beyond the first it is also higher.
constexpr float NearDistance = 4;
constexpr float FarDistance = 12;
constexpr float HeightPerDistance = 0.7f;
constexpr float SlowingDistance = 40;
} // namespace buff_flic_move

void ShlActBuffFlicMove::Init()
{
    using namespace buff_flic_move;
    ShlActBuff::Init();
    Rno = RNO::MOVE;
    spos = Unit->Position;
    // Without a target both ends coincide, and the ball rises and drops back in place.
    epos = spos;
    if (const Ref<UnitBase> target = Unit->TargetUnit())
    {
        const Ref<engine::Node> head = target->FindTransform("Head");
        epos = {target->Position.x, head ? head->Position().y + AboveHead : spos.y, target->Position.z};
    }
    // At distance 9 the excess is 5: height is 5 + 3.5 = 8.5 and speed 1.4 * (1 - 5 / 40) = 1.225.
    const float excess = std::max(engine::Distance(spos, epos) - NearDistance, 0.0f);
    height = BaseHeight + excess * HeightPerDistance;
    speed = BaseSpeed * (1 - std::min(excess, FarDistance - NearDistance) / SlowingDistance);
    mpos = (spos + epos) / 2 + Vec3::Up * height;
    t = 0;
}

void ShlActBuffFlicMove::Move()
{
    ShlActBuff::Move();
    if (Rno != RNO::MOVE)
    {
        return;
    }
    t += Unit->DeltaTimeSec() * speed;
    if (t >= 1)
    {
        // Clamped so that the last step lands exactly on epos.
        t = 1;
        EndAction();
    }
    const float left = 1 - t;
    Unit->Position = spos * (left * left) + mpos * (2 * t * left) + epos * (t * t);
}

VfxHandle ShlActBuffFlicMove::PlayBallVfx(const std::string& name, std::span<const float> levelSize) const
{
    if (name.empty())
    {
        return {};
    }
    const VfxHandle vfx = VfxSystem::Instance()->Play(name, Unit->GetNode(), Unit->DeltaTimeCtrl);
    if (!vfx)
    {
        return vfx;
    }
    vfx->SetConstraintTarget(Unit->GetNode());
    if (!levelSize.empty())
    {
        // Level 0 or less takes the first row; the check above spares clamp an upper bound of 0.
        const int row = std::clamp(Shl()->Level, 1, static_cast<int>(levelSize.size())) - 1;
        vfx->ScaleOffset = Vec3{1, 1, 1} * levelSize[row];
    }
    return vfx;
}
