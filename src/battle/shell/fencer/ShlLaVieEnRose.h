#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"

/// A rose left on an enemy that La Vie en Rose has struck: it waits until the move hands it the move's hit count and
/// then bursts on that enemy alone, the harder the more hits there were.
class ShlLaVieEnRose : public ShlBase
{
public:
    /// Beyond this count the burst grows no stronger.
    static constexpr int MostCountedHits = 20;
    static constexpr float RatePerHit = 0.1f;

    void Init() override;
    void Move() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

    void Trigger(int hitcnt);

    bool IsTriggered = false;
    int HitCnt = 0;
};

/// The rose's wait: from frame 40 a rose shows over the enemy's head, until the mark is triggered.
class ShlActLaVieEnRose : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    static constexpr float ShowFrame = 40;

    void Init() override;
    void Move() override;
    void Final() override;

    RNO Rno = RNO::INIT;
    VfxHandle Vfx;
};
