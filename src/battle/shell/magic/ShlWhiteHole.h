/*
 * Declares a shell that keeps its progress in plain public members: a step that begins at INIT, a
 * count that begins at zero, a shared message and the handle of a single effect.
 */
#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class MsgWhiteHoleSync;

/// The hole's count of waits, its swirl and its channel.
class ShlWhiteHole : public ShlBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        START,
        STAY,
        DIE,
    };

    static constexpr int STAY_COUNT = 3;

    ShlWhiteHole();

    void Init() override;
    void Move() override;
    void Final() override;
    void EffectPlay();
    void EffectStop();
    void SendUnitTurnSyncWhiteHole();
    void RecvUnitTurnSyncWhiteHole();

    int StayCount = 0;
    Shared<MsgWhiteHoleSync> Msg;
    RNO Rno = RNO::INIT;
    VfxHandle Effect;
};
