#include "battle/shell/enemy/common/ShlActEmCommon.h"

#include "battle/collision/arena/DamageWallCtrl.h"
#include "battle/enemy/boss/em016/Em016.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/wall/Om0700.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/enemy/common/ShlEmCommon.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlActEmCommon, ShlActBase);
REFLECT(ShlActEm016Common, ShlActEmCommon);
REFLECT(ShlActEm016Fire, ShlActBase);

void ShlActEmCommon::Init()
{
    ShlActBase::Init();
    // The flow steps before the act moves, so a hit stays flagged until the next state's act starts.
    for (const char* flag : {"IsHit", "IsHitScr"})
    {
        if (Fsm && Fsm->IsBoolParameterExist(flag))
            Fsm->SetParameter(flag, false);
    }
    if (IsInState(DieState))
        PlayDeathEffects();
}

void ShlActEmCommon::Move()
{
    ShlActBase::Move();
    if (IsInState(DieState) || (IsInState(MoveState) && toDieCheck()))
        EndAction();
}

void ShlActEmCommon::Final()
{
    ShlActBase::Final();
    // The act of "Move" gives way as the flow enters "Die", so the kill lands in the pass in which "Die" starts.
    if (IsInState(DieState))
        Unit->Kill();
}

bool ShlActEmCommon::toDieCheck() const
{
    const auto raised = [this](const char* flag) {
        return Fsm->IsBoolParameterExist(flag) && Fsm->GetBoolParameter(flag);
    };
    return raised("IsHit") || raised("IsActionEnd") || raised("IsActionAbort");
}

bool ShlActEmCommon::IsInState(std::string_view name) const
{
    return Fsm && Fsm->CurrentState().Name == name;
}

void ShlActEmCommon::PlayDeathEffects() const
{
    const Vec3 shown = Unit->GetNode()->Position();
    for (const auto& row : ActParam->BodyVfx)
    {
        if (row && row->CreateType == VfxSequence::CREATE_TYPE::NEVER)
            VfxSystem::Instance()->Play(row->VfxName, shown);
    }
}

void ShlActEm016Common::Init()
{
    ShlActEmCommon::Init();
    shl = Unit.As<ShlEmCommon>();
    Em = shl ? shl->ParentUnit : nullptr;
}

bool ShlActEm016Common::OnScrPush(const BgHitInfo& wall)
{
    const Ref<Em016> boss = Em.As<Em016>();
    if (boss && boss->UseDamageWall && !IsDamageWall())
    {
        if (const Ref<Om0700> fireWall = Om0700::CreateDamageWall(ElementID::ELEMENT::FIRE, Unit->Position))
        {
            const float powerRate = boss->AdjustParam ? boss->AdjustParam->DamageWallPowerRate : 1;
            const float magicRate = boss->AdjustParam ? boss->AdjustParam->DamageWallMagicRate : 1;
            const int power = static_cast<int>(static_cast<float>(boss->UnitParam->Power) * powerRate);
            const int magic = static_cast<int>(static_cast<float>(boss->UnitParam->MagicPower) * magicRate);
            fireWall->ParentUnit = boss;
            fireWall->RemainingTurn = Em016::DamagewallRemainingTurn;
            fireWall->ReplaceUnitParam = Om0700::DamageWallUnitParam{power, power, magic, magic};
        }
    }
    return ShlActEmCommon::OnScrPush(wall);
}

bool ShlActEm016Common::IsDamageWall() const
{
    const Ref<DamageWallCtrl> walls = DamageWallCtrl::Instance();
    if (!walls)
        return false;
    switch (DamageWallCtrl::CheckSide(Unit->Position))
    {
    case DamageWallCtrl::SIDE::BACK: return walls->BackInfo.IsDamageWall;
    case DamageWallCtrl::SIDE::LEFT: return walls->LeftInfo.IsDamageWall;
    case DamageWallCtrl::SIDE::FRONT: return walls->FrontInfo.IsDamageWall;
    case DamageWallCtrl::SIDE::RIGHT: return walls->RightInfo.IsDamageWall;
    default: return false; // Off every side counts as a side without a wall.
    }
}

void ShlActEm016Fire::Init()
{
    ShlActBase::Init();
    Rno = RNO::INIT;
}

void ShlActEm016Fire::Move()
{
    ShlActBase::Move();
    switch (Rno)
    {
    case RNO::INIT: Rno = RNO::MOVE; break;
    case RNO::MOVE:
        VfxSystem::Instance()->Play("efp_emwnd01_06", Unit->GetNode(), Unit->DeltaTimeCtrl);
        Rno = RNO::END;
        break;
    case RNO::END: EndAction(); break;
    }
}

void ShlActEm016Fire::Final()
{
    ShlActBase::Final();
}
