#pragma once

#include "battle/shell/framework/ShlActBase.h"

#include <algorithm>

/// A wave's sweep across the arena: on its first frame the wave takes its direction, then its front runs from -20 to
/// +20 along it, a unit a frame, and the wave stands until its 210 frames are out. `Wave` has `CalcPos(pos, dir)`;
/// each wave says where it sweeps and how it turns to it.
template <class Wave>
class WaveSweepAct : public ShlActBase
{
public:
    static constexpr float Start = -20;
    static constexpr float End = 20;
    static constexpr float Timeout = 210;

    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;
    Vec3 MoveDir{};
    float WavePos = 0;

protected:
    /// The direction to sweep along, with the wave turned to it.
    virtual Vec3 Aim(Wave& wave) = 0;

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<Wave> wave = Unit.As<Wave>();
        if (!wave)
            return;
        if (Rno == RNO::INIT)
        {
            Rno = RNO::MOVE;
            MoveDir = Aim(*wave);
            WavePos = Start;
            wave->SetTimeout(Timeout);
        }
        else if (Rno == RNO::MOVE)
        {
            WavePos = std::min(WavePos + DeltaTime60, End);
            if (wave->IsTimeout)
            {
                Rno = RNO::END;
                EndAction();
            }
        }
        wave->CalcPos(WavePos, MoveDir);
    }
};
