/*
 * Keeps the turret's list of locked targets and the effects that mark them. A target can leave the
 * lock list while its mark stays, so the two lists don't match index by index; ClearList empties
 * both together.
 */
#include "battle/object/turntable/Om0909.h"

#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxSystem.h"

REFLECT(Om0909AdjustParam, AdjustParam, FIELDS(Angle));
REFLECT(Om0909, OmBase);

void Om0909::Init()
{
    constexpr int Hp = 99999;
    OmBase::Init();
    DamageCtrl->SetHPMax(Hp);
    DamageCtrl->FillHP();
    UnitParam->Hp = Hp;
    UnitParam->TypeId = 0;
}

void Om0909::Final()
{
    ClearList();
    OmBase::Final();
    msgTaruSync->releaseNetworkId();
}

// A target already locked is ignored, which keeps it from getting a second mark.
void Om0909::AddList(Ref<UnitBase> target)
{
    if (std::ranges::find(lockon, target) != lockon.end())
        return;
    lockon.push_back(target);
    vfxList.push_back(VfxSystem::Instance()->Play("efp_axe01_04", target->FindTransform("Head"), DeltaTimeCtrl));
}

// Also stops the marks of targets that RemoveList has already dropped.
void Om0909::ClearList()
{
    for (const VfxHandle& mark : vfxList)
    {
        if (mark)
            mark->StopForce();
    }
    vfxList.clear();
    lockon.clear();
}

void Om0909::ActBreak()
{
    if (GameMain::Instance()->IsMulti)
    {
        if (!GameMain::Instance()->IsMaster)
            return;
        msgTaruSync->action = MsgTaruSync::BREAK;
        msgTaruSync->send();
    }
    DieReq = true;
}
