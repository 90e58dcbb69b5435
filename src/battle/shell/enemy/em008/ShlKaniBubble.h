#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class Em008;
class MsgShlKaniBubbleSync;

/// A prison bubble of the water crab. It swallows a player who touches it (only its target, when it has one); the
/// prisoner cannot act and takes half again as much damage, and the bubble bursts when the prisoner is hurt or the
/// bubble itself is struck.
class ShlKaniBubble : public ShlBase
{
public:
    static constexpr float PrisonerDamageRate = 1.5f;
    static constexpr float PushWeight = 1000;
    static constexpr float ModelScale = 1.2f;

    Ref<Em008> Em;
    VfxHandle Vfx;
    Ref<PlayerBase> Prisoner;
    bool ToMove = false;
    int BreakerIdx = -1;
    Shared<MsgShlKaniBubbleSync> msgShlKaniBubbleSync;

    ActionParam::PUSH_TYPE PushType() const override { return ActionParam::PUSH_TYPE::STRAIGHT; }
    void Init() override;
    void Move() override;
    void MoveSecond() override;
    void MoveAfter() override;
    void Final() override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnPush(HitInfo& mine, HitInfo& other) override;
    bool OnScrPush(const BgHitInfo& wall) override;

    void PlayVfx();
    void Release();
    /// Bursts the bubble.
    void ActIdle();
    void Catch(Ref<PlayerBase> player);
    bool OnDamagePlayerBase(HitInfo& mine, HitInfo& other);
    bool OnPreDamagePlayerBase(HitInfo& mine, HitInfo& other);
    void SendUnitTurnSyncBubble();
    void RecvUnitTurnSyncBubble();

private:
    void CouplePrisoner();
    void CatchByTouch(const HitInfo& other);
};
