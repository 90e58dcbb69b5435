#pragma once
// An ally's rush to a point: it sets off at a speed that friction brings to rest exactly there, trailing an effect
// that keeps pointing the way the rush set off.

#include "battle/character/CharacterActBase.h"
#include "battle/framework/UnitBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"

#include <utility>

/// The rush's steps and trail; what happens at each step is the rushing act's own.
class PlActAllyRush : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        MOVE,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Timer = 0;
        efc =
            VfxSystem::Instance()->Play("efp_goreirush_00", Vec3::Zero, Quat::Identity, Vec3::One, Unit->DeltaTimeCtrl);
        v0 = Vec3::Zero;
    }

    void Final() override
    {
        CharacterActBase::Final();
        std::exchange(efc, nullptr)->Stop();
    }

    RNO Rno = RNO::INIT;
    float Timer = 0;
    VfxHandle efc;
    Vec3 v0;

protected:
    /// Sends the unit at its target point so that it stops there after `frames`.
    void Launch(float frames)
    {
        Rno = RNO::START;
        const Vec3 toTarget = Unit->TargetPos - Unit->Position;
        const float distance = toTarget.Length();
        Unit->Velocity = toTarget.Normalized() * (2 * distance / frames);
        Unit->Friction = 2 * distance / (frames * frames);
    }

    /// Keeps the trail on the unit, pointing the way the rush set off, whichever way the unit faces afterwards.
    void FollowWithTrail()
    {
        if (v0 == Vec3::Zero)
            v0 = Unit->Velocity;
        if (!efc)
            return;
        efc->GetNode()->SetPosition(UnitUtil::ToDispPosition(Unit->Position));
        efc->GetNode()->SetRotation(
            UnitUtil::ToDispRotation(SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, Vec3::Up, v0.Normalized()), 1));
    }
};
