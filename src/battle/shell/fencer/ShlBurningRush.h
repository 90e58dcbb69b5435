#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class MsgBurningRushSync;

/// One fire of the trail that a burning rush leaves: lit by the fire before it, it burns until something touches it
/// or its owner's next turn begins.
class ShlBurningRush : public ShlBase
{
public:
    enum class RNO
    {
        INIT,
        NON_ACTIVE,
        ACTIVE,
        WAIT,
        IDLE,
        END,
    };

    static constexpr int MaxLiveFires = 10;

    void Init() override;
    void Move() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    void KillRequestSendMsg() override { ActIdle(); }

    /// Lights the fire at `position`, and tells the guests so.
    void ActActive(Vec3 position);
    void OnActivate(Vec3 position);
    /// Puts the fire out, and tells the guests so.
    void ActIdle();
    void OnKillRequest();
    void OnRessurrect();
    void EfectPlay();
    void EfectStop();

    VfxHandle Efect;
    int Number = 0;
    RNO Rno = RNO::INIT;
    bool IsActive = false;
    Ref<ShlBurningRush> NextShl;
    Shared<MsgBurningRushSync> Msg;
    bool TrueActive = false;
    float Intarval = 1.3f;

private:
    /// Beyond this the mover has outrun the trail, which stops there.
    static constexpr float ReachLimit = 3;
    static constexpr int PositionShift = 8;

    int Index() const { return IntParam.empty() ? 0 : IntParam.front(); }
    void CheckActivateNextShl();
    /// The move has stopped, or the skill is over.
    bool HasMoverStopped() const;
    void OnTurnEnter() { Kill(); }
    void RecvUnitTurnSyncBurningRush();
    void RecvActive();
};
