#pragma once

#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em036/Em036.h"

using Em036Act = BossAct<Em036>;

/// An act of the fire boss that raises its flame barrier once its motion reaches the barrier frame, then makes rocks
/// and brings them onto the arena one every ten frames, and ends once none of them is busy.
class Em036BarrierRockAct : public Em036Act
{
protected:
    static constexpr float BarrierFrame = 130;
    static constexpr float RockInterval = 10;

    enum class RNO
    {
        INIT,
        WAIT,
        CREATE,
        APPEAR,
        END,
    };

    /// Each frame before the barrier rises.
    virtual void WhileWaiting() {}
    /// Makes the rocks once the barrier's motion has ended; `index` is where the new ones begin. False if there are
    /// none to bring out.
    virtual bool MakeRocks() = 0;

    void Init() override
    {
        Em036Act::Init();
        rno = RNO::INIT;
        timer = 0;
        index = 0;
    }

    void Advance() override
    {
        switch (rno)
        {
        case RNO::INIT: rno = RNO::WAIT; break;
        case RNO::WAIT:
            WhileWaiting();
            if (Em->MotionFrame() >= BarrierFrame)
            {
                if (!Em->isBarrier)
                    Em->SetFlameBarrier();
                rno = RNO::CREATE;
            }
            break;
        case RNO::CREATE:
            if (!Em->IsMotionEnd())
                break;
            ContinuousMotionPlaySet();
            timer = 0;
            index = Em->GetBomberRockNum();
            rno = MakeRocks() ? RNO::APPEAR : RNO::END;
            break;
        case RNO::APPEAR:
            timer += DeltaTime60;
            if (timer >= RockInterval)
            {
                Em->SetBomberRockAppearByIndex(index);
                timer = 0;
                ++index;
            }
            if (index >= Em->GetBomberRockNum())
                rno = RNO::END;
            break;
        case RNO::END:
            if (!Em->IsBomberRockBusy())
                EndAction();
            break;
        }
    }

    RNO rno = RNO::INIT;
    float timer = 0;
    int index = 0;
};
