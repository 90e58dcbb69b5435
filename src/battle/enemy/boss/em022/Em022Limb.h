#pragma once

#include "battle/enemy/boss/em022/Em022States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxHandle.h"

#include <array>

class Em022;
class Em022AdjustParam;

/// One of the golem's four limbs. While it is on the body its unit hides, parked in the turn queue; when the golem is
/// knocked down it flies off, takes turns of its own and can be beaten, and when the golem re-unites it hides again.
class Em022Limb : public EnemyBase
{
public:
    using EmStateIndex = Em022LimbState;

    void Resurrect(int64_t hp, RESURRECT_TYPE shiftState, bool playSe) override;
    void CreateComponent() override { EnemyBase::CreateComponent(); }
    void Init() override;
    void Move() override { EnemyBase::Move(); }
    void Final() override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override { return EnemyBase::OnDamage(mine, other); }
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnWeak(HitInfo& mine, HitInfo& other) override { return DefaultWeak(mine, other); }
    bool OnWeakElement(HitInfo& mine, HitInfo& other) override { return DefaultWeakElement(mine, other); }
    bool OnKnockDownDamage(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    void OnDie(HitInfo& mine, HitInfo& other) override;
    void OnSyncDie() override;
    void OnStun(int turnNum) override;
    void OnBigchef() override { EnemyBase::OnBigchef(); }
    void SetDamageReaction() override;
    bool ToTrap() override { return EnemyBase::ToTrap(); }
    bool ToBigchef() override;
    void OnAnger() override { EnemyBase::OnAnger(); }
    void OnAngerEnd() override { EnemyBase::OnAngerEnd(); }
    bool CheckKnockDown() override;

    /// Launches the limb from its joint; in a forced final mode it flies off and breaks.
    void Appear(Vec3 position, Quat rotation, Vec3 velocity, float friction, int waitingTime, bool previousMove,
                bool forceFinalMode);
    void HideUnit();
    bool IsRightArm() const;
    bool IsLeftArm() const;
    bool IsRightLeg() const;
    bool IsLeftLeg() const;
    void PlayDeadSparkVfx();
    void StopDeadSparkVfx();
    EmStateIndex State() const;
    void Shift(EmStateIndex state);

    bool toShrink = false;
    bool toBlown = false;
    bool toStun = false;
    bool toDown = false;
    float ShrinkSpeed = 0.05f;
    float ShrinkFriction = 0.01f;
    float ShrinkTimeout = 30;
    float BlowSpeed = 0.05f;
    float BlowFriction = 0.01f;
    float BlowTimeout = 50;
    ::EmState EmState;
    Ref<Em022> BodyUnit;
    Vec3 AppearVelocity;
    float AppearFriction = 0;
    int AppearWaitingTime = 1;
    bool PreviousMove = false;
    Shared<Em022AdjustParam> AdjustParam;
    bool EraseReqEm022Limb = false;
    int LimbType = 0;
    std::array<VfxHandle, 2> DeadSparkVfx;
    std::array<std::string, 2> DeadSparkVfxName;
    std::string CenterTransName;

private:
    void SetupShrinkEm022Limb(HitInfo& mine, HitInfo& other);
    void SetupBlownEm022Limb(HitInfo& mine, HitInfo& other);
    char LimbLetter() const;
};
