#pragma once

#include "battle/shell/enemy/common/ShlActEmCommon.h"

class Em024;
class ShlEmCommon;

/// The light boss's plain shot: the common enemy shell that, unless its state turns it, sets off at the boss's target.
class ShlActEm024Common : public ShlActEmCommon
{
public:
    void Init() override;

protected:
    Ref<ShlEmCommon> shl;
    Ref<Em024> Em;
    Vec3 Dir{}; ///< Toward the boss's target; kept from the last use when the boss has none.
};

/// A homing shot from the light boss's mouth: one curve, bent along its launch, to where the target stood.
class ShlActEm024Sp01HomingMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    static constexpr float StartProgress = 0.025f;
    static constexpr float MiddleDistance = 10;
    static constexpr float Speed = 0.015f; ///< Of the curve, a frame at 60 a second.

    void Init() override;
    void Move() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

protected:
    void Em024InitSplineHoming(float initialProgress, float middleDistance);
    /// True once the curve's end is reached.
    bool Em024MoveSplineHoming(float speed);

private:
    void FollowCurve();

    RNO Rno = RNO::INIT;
    Ref<Em024> Em;
};

/// A shell whose state's record does all the work.
class ShlActEm024Sp01Move : public ShlActBase
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    void Init() override;

private:
    RNO Rno = RNO::MOVE;
};
