/*
 * Holds an axe charge until the turns of the owner's side end, counting in ChargeTurn the turns
 * that the side's members begin. Init books the turn-end event and listens to the members; the
 * event then raises IsActionEnd on the skill's machine and requests the kill. A blow that calls
 * for a reaction ends the charge earlier through OnIdle. Final gives up the event, the listeners
 * and the aura.
 */
#include "battle/shell/support/ShlSkillCtrlChargeAxe.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

REFLECT(ShlSkillCtrlChargeAxe, ShlSkillCtrl);

void ShlSkillCtrlChargeAxe::Init()
{
    ShlSkillCtrl::Init();
    EntryTurnEndEvent();
    ChargeTurn = 0;
    if (const Ref<PlayerBase> player = Player())
    {
        for (const Ref<PlayerBase>& member : player->SideMembers())
            member->OnMyTurnEnter.Add(this, &ShlSkillCtrlChargeAxe::OnMyTurnEnterPlayerBase);
    }
}

void ShlSkillCtrlChargeAxe::Final()
{
    // OnFootwork may have left this request on the owner's machine; it is withdrawn so that it
    // doesn't outlast the charge.
    if (ParentUnit && ParentUnit->Fsm)
        ParentUnit->Fsm->SetParameter("ToSkillFootwork", false);
    ShlSkillCtrl::Final();
    RemoveTurnEndEvent();
    StopVfx();
    if (const Ref<PlayerBase> player = Player())
    {
        for (const Ref<PlayerBase>& member : player->SideMembers())
        {
            if (member)
                member->OnMyTurnEnter.RemoveAll(this);
        }
    }
}

bool ShlSkillCtrlChargeAxe::OnDamageCharacterBase(HitInfo&, HitInfo&)
{
    if (ParentUnit->DamageCtrl->DamageReactionReq)
        OnIdle(false);
    return true;
}

void ShlSkillCtrlChargeAxe::OnPlayerTurnEndEvent()
{
    ShlSkillCtrl::OnPlayerTurnEndEvent();
    if (SkillFsm)
        SkillFsm->SetParameter("IsActionEnd", true);
    KillRequest();
}

void ShlSkillCtrlChargeAxe::OnEnableSkillCtrl()
{
    ShlSkillCtrl::OnEnableSkillCtrl();
    if (!ParentUnit)
        return;
    // The aura of an earlier enabling is let go first, since FirstVfx holds only one.
    StopVfx();
    FirstVfx = VfxSystem::Instance()->Play("efp_excution_05", ParentUnit->GetNode(), DeltaTimeCtrl);
    FirstVfx->GetNode()->SetPosition(UnitUtil::ToDispPosition(ParentUnit->Position));
    const Quat upright = SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, Vec3::Up, Vec3::Forward);
    FirstVfx->GetNode()->SetRotation(UnitUtil::ToDispRotation(upright, 1));
}

void ShlSkillCtrlChargeAxe::StopVfx()
{
    std::exchange(FirstVfx, nullptr)->Stop();
}
