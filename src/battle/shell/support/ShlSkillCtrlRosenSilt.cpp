/*
 * Cuts blows on the owner's friends to a quarter. Init hooks CutDamage to the friends' collision
 * managers and books the turn-before event of the owner's side, which raises IsActionEnd on the
 * skill's machine. Shields of several owners work together through alreadyCutDamage, which one
 * shield sets on the rest and Move clears. The shield's effect is spawned and stopped by separate
 * calls, and Final drops what remains.
 */
#include "battle/shell/support/ShlSkillCtrlRosenSilt.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlSkillCtrlRosenSilt, ShlSkillCtrl);

namespace shl_skill_ctrl_rosen_silt
{
constexpr float LeftOfBlow = 0.25f;
constexpr int TurnBeforePriority = 1000;
constexpr auto ShieldVfx = "efp_rozenschild_02";
} // namespace shl_skill_ctrl_rosen_silt

void ShlSkillCtrlRosenSilt::Init()
{
    ShlSkillCtrl::Init();
    // A controller refused by the base Init must add no handlers.
    if (BeFlag == BE_FLAG::KILLED)
        return;
    OnPreDamagePriority = ON_PRE_DAMAGE_PRIORITY::ROSEN_SILT;
    const Ref<PlayerBase> owner = Player();
    if (owner)
    {
        for (const Ref<UnitBase>& friendUnit : owner->FriendUnits())
        {
            if (friendUnit)
                friendUnit->CollisionManager->OnPreDamage.Add(this, &ShlSkillCtrlRosenSilt::CutDamage);
        }
    }
    if (const Ref<StageCtrl> stage = StageCtrl::Instance(); stage && owner)
    {
        const StageCtrl::OnStageEventHandlerDelegate handler{this, &ShlSkillCtrlRosenSilt::OnPlayerTurnBeforeEvent};
        if (owner->IsPlayer)
            stage->EntryOnPlayerTurnBeforeEvent(handler, owner, shl_skill_ctrl_rosen_silt::TurnBeforePriority);
        else
            stage->EntryOnNpcTurnBeforeEvent(handler, owner, shl_skill_ctrl_rosen_silt::TurnBeforePriority);
        isRegistered = true;
    }
}

void ShlSkillCtrlRosenSilt::Move()
{
    ShlSkillCtrl::Move();
    // A mark set by another shield holds until this point; without the reset, a marked shield
    // would never cut again.
    alreadyCutDamage = false;
}

bool ShlSkillCtrlRosenSilt::CutDamage(HitInfo& mine, HitInfo&)
{
    if (alreadyCutDamage || !mine.Unit || !mine.Unit->DamageCtrl)
        return true;
    // The first shield to cut a blow marks the others, so that one blow is quartered once.
    if (const Ref<PlayerBase> owner = Player())
    {
        for (const Ref<UnitBase>& friendUnit : owner->FriendUnits())
        {
            const Ref<PlayerBase> other = friendUnit.As<PlayerBase>();
            if (!other || other == owner)
                continue;
            for (const Ref<ShlSkillCtrl>& slot : other->ShlSkillCtrlList)
            {
                // This shield's own flag stays clear, so it goes on to cut later blows in the same
                // frame while the marked shields stay out.
                if (const Ref<ShlSkillCtrlRosenSilt> shield = slot.As<ShlSkillCtrlRosenSilt>())
                    shield->alreadyCutDamage = true;
            }
        }
    }
    // A blow of 200 becomes 50; a second shield finds its mark set and leaves it there rather than
    // cutting it to 12.5.
    mine.Unit->DamageCtrl->EveryDamage *= shl_skill_ctrl_rosen_silt::LeftOfBlow;
    return true;
}

void ShlSkillCtrlRosenSilt::OnPlayerTurnBeforeEvent()
{
    if (SkillFsm)
        SkillFsm->SetParameter("IsActionEnd", true);
}

void ShlSkillCtrlRosenSilt::SpawnRozenChildVfx()
{
    const Ref<UnitBase> owner = ParentUnit;
    if (!owner || rozenChildVfx)
        return;
    rozenChildVfx = VfxSystem::Instance()->Play(shl_skill_ctrl_rosen_silt::ShieldVfx, owner->GetNode(), DeltaTimeCtrl);
    rozenChildVfx->SetConstraintTarget(owner->GetNode());
}

void ShlSkillCtrlRosenSilt::StopRozenChildVfx()
{
    std::exchange(rozenChildVfx, nullptr)->Stop();
}

void ShlSkillCtrlRosenSilt::Final()
{
    ShlSkillCtrl::Final();
    if (ParentUnit)
    {
        for (const Ref<UnitBase>& friendUnit : ParentUnit->FriendUnits())
        {
            if (friendUnit && friendUnit->CollisionManager)
                friendUnit->CollisionManager->OnPreDamage.RemoveAll(this);
        }
    }
    // The flag is cleared as it is read, so a repeated Final doesn't remove the handler again;
    // with no stage it stays set.
    if (const Ref<StageCtrl> stage = StageCtrl::Instance(); stage && std::exchange(isRegistered, false))
    {
        const StageCtrl::OnStageEventHandlerDelegate handler{this, &ShlSkillCtrlRosenSilt::OnPlayerTurnBeforeEvent};
        // The handler is taken off both sides' lists, so the owner's IsPlayer need not be looked
        // up again.
        stage->RemoveOnPlayerTurnBeforeEvent(handler);
        stage->RemoveOnNpcTurnBeforeEvent(handler);
    }
    std::exchange(rozenChildVfx, nullptr)->StopForce();
}
