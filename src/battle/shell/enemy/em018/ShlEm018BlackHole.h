#pragma once

#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class Em018;

/// The black hole that rides on the gravity boss from its pull to its strike, with its effects and its reach.
class ShlEm018BlackHole : public ShlBase
{
public:
    enum class PROGRESS
    {
        WAIT,
        ATTACK,
        END,
    };

    float DefaultSize = 6; ///< The marker's radius at scale 1.
    Ref<::Em018> Em;
    PROGRESS Progress = PROGRESS::WAIT;
    std::vector<VfxHandle> VfxObjList;
    VfxAttackrangeCtrl VfxTarget;

    void CreateComponent() override { ShlBase::CreateComponent(); }
    void Init() override;
    void Move() override;
    void MoveAfter() override { ShlBase::MoveAfter(); }
    void Final() override;

    void SetProgress(PROGRESS progress) { Progress = progress; }
    PROGRESS GetProgress() const { return Progress; }
    void SetVfxVacuum();
    void SetVfxAttack();
    void ClearVfx();
    void SetVfxRange(float scale) { VfxTarget.SetRange(DefaultSize * scale, 0); }
    float GetVfxDispRange() const { return VfxTarget.GetDispRange(); }

private:
    /// Plays an effect under the shell, held to one of the boss's joints.
    void PlayOnJoint(const std::string& vfxName, Ref<engine::Node> joint);
};

/// The holder of the effects of the gravity boss's blast around itself.
class ShlEm018Abaddon : public ShlBase
{
public:
    Ref<::Em018> Em;
    std::vector<VfxHandle> VfxObjList;

    void CreateComponent() override { ShlBase::CreateComponent(); }
    void Init() override;
    void Move() override { ShlBase::Move(); }
    void MoveAfter() override { ShlBase::MoveAfter(); }
    void Final() override;
    void SetVfxAttack();
};

/// A barrier on the gravity boss with hit points of its own, a share of the boss's life. Every blow on the boss wears
/// it down; the blow that uses it up shakes the boss's knock-down gauge by half.
class ShlEm018ChoJyuBarrier : public ShlBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;
    bool IsEnd = false;
    float HitPoint = 0;
    Ref<::Em018> parent;

    void Init() override;
    void Move() override;
    void Final() override;
    /// Sits on the boss's pre-damage handlers; always lets the damage through.
    bool ParentOnPreDamage(HitInfo& mine, HitInfo& other);

private:
    Ref<::Em018> hooked; ///< The boss whose handlers hold ours.
};
