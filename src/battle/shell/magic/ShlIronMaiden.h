#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class MsgIronMaidenSync;

/// The cage round the caught unit, which follows it, strikes it and goes idle after its twentieth blow.
class ShlIronMaiden : public ShlBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        IDLE,
    };

    static constexpr int ATTACK_COUNT = 20;

    ShlIronMaiden();

    RNO Rno = RNO::INIT;
    Shared<MsgIronMaidenSync> msgIronMaidenSync;
    int Count = 0;
    VfxHandle Effect;
    VfxHandle AuraEffect;
    Ref<engine::Node> HipTrans;
    float HipHeight = 0;
    void Init() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;
    /// Blows on a unit in the air do not land and do not count.
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    void OverrideMyAttach() override;
    void EffectPlay();
    void EffectStop();
    void OnIdle();
    void OnRessurrect();
    void OnAttach(Ref<UnitBase> unit);
    void SendUnitTurnSyncIronMaiden();
    void RecvUnitTurnSyncIronMaiden();

private:
    void TakeHip();
};
