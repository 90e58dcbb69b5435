#pragma once

#include "battle/framework/act/ActionManagerBase.h"
#include "battle/shell/framework/ShlActParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"

/// The base of the shells' acts: applies the state's motion, presentation, shapes and spawns, and raises "IsHit" and
/// "IsHitScr". It never ends by itself.
class ShlActBase : public ActionBaseOf<ShlActParam>
{
public:
    Ref<ShlBase> Shl() const { return Unit.As<ShlBase>(); }
    Shared<::SkillParam> SkillParam() const { return Shl()->SkillParam; }

    void Init() override;
    void Move() override;
    void Final() override;
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;
    bool OnBuff(HitInfo& mine, HitInfo& other) override;
    bool OnDebuff(HitInfo& mine, HitInfo& other) override;
    /// True when the contact was not turned into a slide.
    bool OnScrPush(const BgHitInfo& wall) override;
    void OnCreateVfx(const VfxClipList& clips) override;

    // Steering (ShlActBaseSteering.cpp).
    /// Turns a grazing wall contact into a slide at full speed; false when it does not.
    virtual bool DoAlongWall(const BgHitInfo& wall);
    /// Lays a curve from the parent to the target, bent along the launch direction. A negative distance is half way.
    void InitSplineHoming(float initialProgress, float middleDistance);
    /// Advances along the curve by `speed` per frame; true once its end is reached.
    bool MoveSplineHoming(float speed, bool moveY);
    /// Turns toward the target by at most float0 degrees per frame, keeping the speed.
    void MoveSpeedHoming();

protected:
    Vec3 SplinePos0{}; ///< The end.
    Vec3 SplinePos1{}; ///< The control point.
    Vec3 SplinePos2{}; ///< The start.
    float SplineProgress = 0;

private:
    bool IsMainFlow() const;
    Ref<VfxSequenceCtrl> ActionVfxCtrl() const;
    Ref<SeSequenceCtrl> ActionSeCtrl() const;
    Ref<QuakeSequenceCtrl> QuakeCtrl() const;
    void ApplyPhysics(const PhysicsParam& physics) const;
    void StartSequences() const;
    void StartCollision() const;
    void QueueShells(ShlSequence::CREATE_TYPE type, Ref<UnitBase> attachUnit) const;
    void NoteHit(const HitInfo& other) const;
    void FollowAttachUnit() const;
    void Turn() const;
    void ChaseSplinePoint(bool moveY) const;
    Vec3 FindSplineEnd() const;
};

/// Runs a shell's acts.
class ShlActionManager : public ActionManagerBase<ShlActBase, ShlActParam>
{
};
