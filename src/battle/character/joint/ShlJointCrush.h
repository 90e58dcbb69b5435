#pragma once

#include "battle/shell/framework/ShlBase.h"

/// Carries one torn-off bone of a model: it flies, bounces, tumbles and shrinks away.
class ShlJointCrush : public ShlBase
{
public:
    enum class RNO
    {
        MOVE,
        FADE,
        END,
    };

    void Init() override;
    void Move() override;
    void MoveExit() override;
    void MoveAfter() override;
    bool OnScrPush(const BgHitInfo& wall) override;

    RNO Rno = RNO::MOVE;
    Ref<engine::Node> Joint;
    Ref<engine::Node> OrgParentJoint;
    Vec3 Offset;
    Vec3 OrgOffset;
    Vec3 CrushVelocity;
    Vec3 OrgScale = Vec3::One;
    float AngVel = 0;
    float Timer = 0;

private:
    void Tumble();
    void Fade();
};
