/*
 * Carries a shell through a launch upwards, a climb to RiseHeight, an accelerating flight at its
 * target and a rest, taking at most one of these steps per Move. Subclasses supply the end: Arrive
 * runs once on landing, and Rest on each Move after it. Nothing here ends the action, so Rest has
 * to.
 */
#pragma once

#include "battle/shell/framework/ShlActBase.h"

/// The flight of the life that an ivy drains: up, then gathering speed towards its target, where it lands.
class IvyDrainFlight : public ShlActBase
{
public:
    static constexpr float RiseSpeed = 0.05f;
    static constexpr float RiseHeight = 1;
    static constexpr float HomeAcceleration = 0.005f;

    void Init() override
    {
        ShlActBase::Init();
        Rno = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<UnitBase> target = Unit->TargetUnit();
        switch (Rno)
        {
        case 0:
            Unit->Velocity = Vec3::Up * RiseSpeed;
            Rno = 1;
            break;
        case 1:
            if (Unit->Position.y >= RiseHeight)
            {
                Unit->Velocity = Vec3::Zero;
                // Set once, so the flight keeps this direction even if the target moves.
                Unit->Acceleration =
                    target ? (target->Position - Unit->Position).Normalized() * HomeAcceleration : Vec3::Zero;
                Rno = 2;
            }
            break;
        case 2: {
            const Vec3 next = Unit->Position + Unit->Velocity * DeltaTime60;
            // Looks one step ahead and lands before the shell would pass the target: 0.3 away with
            // a step of 0.5, the product is negative. A lost target ends the flight on the spot,
            // so Arrive must accept null.
            if (!target || engine::Dot(Unit->Velocity, target->Position - next) <= 0)
            {
                Unit->Velocity = Unit->Acceleration = Vec3::Zero;
                if (target)
                    Unit->Position = target->Position;
                Rno = 3;
                Arrive(target);
            }
            break;
        }
        default: Rest(); break;
        }
    }

    int Rno = 0; ///< 0 rise, 1 climbing, 2 homing, 3 arrived.

protected:
    virtual void Arrive(const Ref<UnitBase>& target) = 0;
    virtual void Rest() = 0;
};
