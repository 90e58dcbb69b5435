/*
 * Sends a shell off on the first Move after Init, lets friction slow it, and ends the action once
 * its speed falls below StopSpeed or if it already stands at the target.
 */
#pragma once

#include "battle/shell/framework/ShlActBase.h"
#include "core/math/MathExt.h"

/// Glides to the shell's target point, with the friction at which its start speed runs out exactly there.
class ShlActMoveTo : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (Rno == RNO::INIT)
        {
            Launch();
        }
        else if (Rno == RNO::MOVE && Unit->Velocity.Length() < StopSpeed)
        {
            Arrive();
        }
    }

protected:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    static constexpr float StopSpeed = 0.001f;

    void Launch()
    {
        const Vec3 way = Unit->TargetPos - Unit->Position;
        // Also keeps the division by the distance below from meeting zero.
        if (way.Length() <= SorvaneLibrary::MathExt::Epsilon)
        {
            Arrive();
            return;
        }
        const float speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
        Unit->Velocity = way.Normalized() * speed;
        // Stopping from speed v over distance d takes v * v / (2 * d): speed 0.5 over 5 units
        // gives 0.025.
        Unit->Friction = speed * speed / (2 * way.Length());
        Rno = RNO::MOVE;
    }

    void Arrive()
    {
        Unit->Velocity = Vec3::Zero;
        EndAction();
        Rno = RNO::END;
    }

    RNO Rno = RNO::INIT;
};
