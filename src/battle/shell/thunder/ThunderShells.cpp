// The thunder ball, whose lightning jumps on from the unit it struck last, and the tesla's swinging sparks.
#include "battle/collision/shape/CollisionManager.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "core/math/MathExt.h"

#include <cmath>

namespace thunder_shells
{
/// Puts each new ball on the unit that `ball` struck last, and keeps it from striking that unit again.
void JumpOn(const ShlBase& ball, const ShlClipList& clips, bool isLevelHandedOn)
{
    for (const auto& clip : clips)
    {
        const Ref<ShlBase> spark = clip->ShlBase;
        if (!spark)
            continue;
        if (ball.HitUnit)
        {
            spark->CollisionManager->IgnoreList.push_back(ball.HitUnit);
            spark->Position = ball.HitUnit->Position;
        }
        if (isLevelHandedOn)
            spark->Level = ball.Level;
    }
}
} // namespace thunder_shells

/// The first thunder ball: the balls it sets off go at its own level.
class ShlThunderBall : public ShlBase
{
public:
    void OnCreateShl(const ShlClipList& clips) override
    {
        ShlBase::OnCreateShl(clips);
        thunder_shells::JumpOn(*this, clips, true);
    }
};

/// A ball of the chain, which keeps the level that it was made with.
class ShlThunderBallSub : public ShlBase
{
public:
    void OnCreateShl(const ShlClipList& clips) override
    {
        ShlBase::OnCreateShl(clips);
        thunder_shells::JumpOn(*this, clips, false);
    }
};

/// A tesla spark swinging to and fro through its parent shell, along the parent's angle from its own facing.
class ShlActTeslaChildMove : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Timer = 0;
        const Ref<ShlBase> parent = Shl()->ParentShl;
        const float degrees = parent && !parent->IntParam.empty() ? static_cast<float>(parent->IntParam.front()) : 0;
        moveVec =
            Quat::AngleAxis(degrees, Vec3::Up) * (SorvaneLibrary::MathExt::GetAxisZ(Unit->Rotation) * ActParam->float0);
    }

    void Move() override
    {
        ShlActBase::Move();
        Timer += DeltaTime60;
        if (const Ref<ShlBase> parent = Shl()->ParentShl)
            Unit->Position = parent->Position + moveVec * std::sin(Timer * ActParam->float1);
    }

    float Timer = 0; ///< Frames.
    Vec3 moveVec{};
};

REFLECT(ShlThunderBall, ShlBase);
REFLECT(ShlThunderBallSub, ShlBase);
REFLECT(ShlActTeslaChildMove, ShlActBase);
