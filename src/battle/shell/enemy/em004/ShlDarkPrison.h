#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class Em004;
class MsgShlKaniBubbleSync;

/// A floating prison that the dark dragon drops on a player its roll hits. The prisoner cannot act and takes half
/// again as much damage; the prison bursts when the prisoner is hurt or the prison is broken, and at the dragon's
/// punishment its prisoner takes a blow of its whole life.
class ShlDarkPrison : public ShlBase
{
public:
    static constexpr Vec3 BubbleOfsY{0, 1, 0}; ///< Over the prisoner's feet.
    static constexpr const char* PunishmentAttackName = "em004_punishment";
    static constexpr float PrisonerDamageRate = 1.5f;
    static constexpr float PushWeight = 1000;
    static constexpr float ModelScale = 1.2f;

    Ref<Em004> Em;
    VfxHandle Vfx;
    Ref<PlayerBase> Prisoner;
    int BreakerIdx = -1;
    Shared<MsgShlKaniBubbleSync> msgShlKaniBubbleSync;

    ActionParam::PUSH_TYPE PushType() const override { return ActionParam::PUSH_TYPE::STRAIGHT; }
    void Init() override;
    void Move() override;
    void MoveSecond() override;
    void MoveAfter() override;
    void Final() override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;

    void PlayVfx();
    void Release();
    /// Bursts the prison.
    void ActIdle();
    void Catch(Ref<PlayerBase> player);
    /// Lets the prisoner go to be struck by the punishment, which it alone can be hit by.
    void ToPunish();
    bool OnDamagePlayerBase(HitInfo& mine, HitInfo& other);
    bool OnPreDamagePlayerBase(HitInfo& mine, HitInfo& other);
    void SendUnitTurnSyncPrison();
    void RecvUnitTurnSyncPrison();

private:
    void CouplePrisoner();
    void UnhookPreDamage();
    void LeaveList();

    /// Whom the pre-damage hook still sits on: the prisoner, or after a punishment the one it was.
    Ref<PlayerBase> hooked;
};
