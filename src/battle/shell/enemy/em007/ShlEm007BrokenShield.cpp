// The broken shield: its flight to the floor, and how it rests there.
#include "battle/shell/enemy/em007/ShlEm007BrokenShield.h"

#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "engine/math/Random.h"
#include "engine/scene/Template.h"

REFLECT(ShlEm007BrokenShield, ShlBase);

void ShlEm007BrokenShield::Init()
{
    ShlBase::Init();
    // The tumble is only shown, so it comes from the cosmetic random source and is never sent to the guests.
    const float degrees = 5 + 20 * engine::Random::Value();
    shlRotRot = Quat::AngleAxis(degrees, engine::Random::OnUnitSphere());
    if (Fsm && Fsm->IsIntParameterExist("DropType"))
        Fsm->SetParameter("DropType", static_cast<int>(Droptype));
    // What lies on the floor is a copy of the shield in the knight's hand.
    if (const Ref<engine::Node> shield = ParentUnit ? ParentUnit->FindTransform("ShieldMesh") : nullptr)
    {
        const Ref<engine::Node> copy = engine::Instantiate(shield, GetNode());
        copy->SetLocalPosition({0, 0.1f, 0});
        copy->SetLocalRotation(Quat::Euler(90, 0, 0));
        EnumMesh();
    }
    SetAllDisp(false);
}

std::optional<Vec3> ShlEm007BrokenShield::GetSpd(Vec3 from, Vec3 to)
{
    const std::vector<Vec3> launches = MathExt::ParabolicVecAuto(MIN_POW, to - from, GV);
    if (launches.empty())
        return std::nullopt;
    return launches.front();
}

void ShlEm007BrokenShield::UpdatePos()
{
    const float seconds = DeltaTimeSec();
    shlSpeed.y += GV * seconds;
    Position += shlSpeed * seconds;
    Rotation = Rotation * shlRotRot;
}

void ShlEm007BrokenShield::Disable()
{
    SetAllDisp(false);
    Fsm->ShiftState("NOTHING");
}

void ShlEm007BrokenShield::Show()
{
    SetAllDisp(true);
}

/// The broken shield's fall, until it has come down to the floor.
class ShlActEm007ShieldBrokenMove : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        ShieldShl = Unit.As<ShlEm007BrokenShield>();
        Unit->DispRotationBlendRate = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!ShieldShl)
            return;
        ShieldShl->UpdatePos();
        if (ShieldShl->GetSpd().y < 0 && Unit->Position.y < 0)
        {
            Unit->Position.y = 0;
            EndAction();
        }
    }

    Ref<ShlEm007BrokenShield> ShieldShl;
};

REFLECT(ShlActEm007ShieldBrokenMove, ShlActBase);
