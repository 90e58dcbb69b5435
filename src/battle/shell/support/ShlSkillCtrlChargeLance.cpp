/*
 * Keeps a lance charge going until the turns of the owner's side end, counts the turns its members
 * begin meanwhile, and drops the charge through OnIdle when a blow calls for a reaction.
 */
#include "battle/shell/support/ShlSkillCtrlChargeLance.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "core/fsm/Fsm.h"

void ShlSkillCtrlChargeLance::Init()
{
    ShlSkillCtrl::Init();
    EntryTurnEndEvent();
    ChargeTurn = 0;
    for (const Ref<PlayerBase>& member : Player()->SideMembers())
        member->OnMyTurnEnter.Add(this, &ShlSkillCtrlChargeLance::OnMyTurnEnterPlayerBase);
}

void ShlSkillCtrlChargeLance::Final()
{
    ShlSkillCtrl::Final();
    RemoveTurnEndEvent();
    if (!Player())
        return;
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
    // Only IsActionEnd is raised here, with no KillRequest, and a controller with IsDead set no
    // longer drives the machine.
    if (SkillFsm && !IsDead)
        SkillFsm->SetParameter("IsActionEnd", true);
}

REFLECT(ShlSkillCtrlChargeLance, ShlSkillCtrl);
