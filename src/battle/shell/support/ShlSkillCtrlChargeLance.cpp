#include "battle/shell/support/ShlSkillCtrlChargeLance.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

void ShlSkillCtrlChargeLance::Init()
{
    ShlSkillCtrl::Init();
    const OnStageEventHandlerDelegate release(this, &ShlSkillCtrlChargeLance::OnPlayerTurnEndEvent);
    if (Player()->IsPlayer)
        StageCtrl::Instance()->EntryOnPlayerTurnEndEvent(release, ParentUnit, 0);
    else
        StageCtrl::Instance()->EntryOnNpcTurnEndEvent(release, ParentUnit, 0);
    for (const Ref<PlayerBase>& member : Player()->SideMembers())
        member->OnMyTurnEnter.Add(this, &ShlSkillCtrlChargeLance::OnMyTurnEnterPlayerBase);
}

void ShlSkillCtrlChargeLance::Final()
{
    ShlSkillCtrl::Final();
    const auto stage = StageCtrl::Instance();
    if (!stage || !Player())
        return;
    const OnStageEventHandlerDelegate release(this, &ShlSkillCtrlChargeLance::OnPlayerTurnEndEvent);
    stage->RemoveOnPlayerTurnEndEvent(release);
    stage->RemoveOnNpcTurnEndEvent(release);
    for (const Ref<PlayerBase>& member : Player()->SideMembers())
    {
        if (member)
            member->OnMyTurnEnter.RemoveAll(this);
    }
}

bool ShlSkillCtrlChargeLance::OnDamageCharacterBase(HitInfo&, HitInfo&)
{
    if (ParentUnit->DamageCtrl->DamageReactionReq)
        OnIdle(false);
    return true;
}

void ShlSkillCtrlChargeLance::OnPlayerTurnEndEvent()
{
    ShlSkillCtrl::OnPlayerTurnEndEvent();
    if (SkillFsm && !IsDead)
        SkillFsm->SetParameter("IsActionEnd", true);
}

REFLECT(ShlSkillCtrlChargeLance, ShlSkillCtrl);
