/*
 * Runs a dance until the stage announces the next turn of the dancer's side. Init books
 * OnPlayerTurnBeforeEvent, which raises IsActionEnd on the skill's machine; before that,
 * OnDamageCharacterBase breaks the dance off when CancelSkill finds that a blow calls for it. The
 * named dances share this behaviour, and Sunrise Step adds a flag for its smash that is cleared
 * when a friend it listens to leaves a turn.
 */
#include "battle/shell/support/ShlSkillCtrlMai.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlSkillCtrlMai, ShlSkillCtrl);
REFLECT(ShlSkillCtrlSenjinNoMai, ShlSkillCtrlMai);
REFLECT(ShlSkillCtrlHoujouNoMai, ShlSkillCtrlMai);
REFLECT(ShlSkillCtrlMoonLightStep, ShlSkillCtrlMai);
REFLECT(ShlSkillCtrlSunRiseStep, ShlSkillCtrlMai);

namespace shl_skill_ctrl_mai
{
constexpr int TurnBeforePriority = 1000;
} // namespace shl_skill_ctrl_mai

bool ShlSkillCtrlMai::IsForNpc() const
{
    // An owner that is no PlayerBase gives false and is booked with the player side.
    const Ref<PlayerBase> player = Player();
    return player && !player->IsPlayer;
}

void ShlSkillCtrlMai::Init()
{
    ShlSkillCtrl::Init();
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    if (!stage)
        return;
    const OnStageEventHandlerDelegate handler(this, &ShlSkillCtrlMai::OnPlayerTurnBeforeEvent);
    if (IsForNpc())
        stage->EntryOnNpcTurnBeforeEvent(handler, ParentUnit, shl_skill_ctrl_mai::TurnBeforePriority);
    else
        stage->EntryOnPlayerTurnBeforeEvent(handler, ParentUnit, shl_skill_ctrl_mai::TurnBeforePriority);
}

void ShlSkillCtrlMai::Final()
{
    ShlSkillCtrl::Final();
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
    {
        const OnStageEventHandlerDelegate handler(this, &ShlSkillCtrlMai::OnPlayerTurnBeforeEvent);
        // Both lists are cleared, so removal doesn't depend on which side Init chose.
        stage->RemoveOnPlayerTurnBeforeEvent(handler);
        stage->RemoveOnNpcTurnBeforeEvent(handler);
    }
}

void ShlSkillCtrlMai::OnPlayerTurnBeforeEvent()
{
    if (!IsDead && SkillFsm)
        SkillFsm->SetParameter("IsActionEnd", true);
}

bool ShlSkillCtrlMai::CancelSkill(const HitInfo& /*mine*/, const HitInfo& other) const
{
    const Ref<ShlBase> shell = other.Unit.As<ShlBase>();
    // A shell's blow is charged to the unit that owns the shell; a shell without an owner stands
    // for itself.
    const Ref<UnitBase> attacker = shell && shell->ParentUnit ? shell->ParentUnit : other.Unit;
    const Ref<PlayerBase> attacking = attacker.As<PlayerBase>();
    const Ref<PlayerBase> owner = Player();
    // Sides are compared only when both are PlayerBase; other attackers count as foes.
    if (attacking && owner && attacking->IsNpc == owner->IsNpc)
        return false;
    return ParentUnit && ParentUnit->DamageCtrl && ParentUnit->DamageCtrl->DamageReactionReq;
}

bool ShlSkillCtrlMai::OnDamageCharacterBase(HitInfo& mine, HitInfo& other)
{
    if (IsDead || !ParentUnit || ParentUnit->DamageCtrl->IsSuperArmor() || !CancelSkill(mine, other))
        return true;
    ParentUnit->Fsm->SetParameter("ToSkillFootwork", false);
    // EndSubFsm resets this only for an exclusive controller, so it is done here for the others
    // too.
    if (Fsm && Fsm->IsIntParameterExist("SkillPhase"))
        Fsm->SetParameter("SkillPhase", 0);
    ActIdle();
    return true;
}

void ShlSkillCtrlSunRiseStep::Init()
{
    ShlSkillCtrlMai::Init();
    if (!ParentUnit)
        return;
    for (const Ref<UnitBase>& friendUnit : ParentUnit->FriendUnits())
    {
        if (friendUnit && !friendUnit->IsDead)
            friendUnit->OnMyTurnLeave.Add(this, &ShlSkillCtrlSunRiseStep::OnMyTurnLeaveEvent);
    }
}

void ShlSkillCtrlSunRiseStep::Final()
{
    ShlSkillCtrlMai::Final();
    if (!ParentUnit)
        return;
    for (const Ref<UnitBase>& friendUnit : ParentUnit->FriendUnits())
    {
        // Friends that died since Init are unhooked as well, so Init's test of IsDead isn't
        // repeated.
        if (friendUnit)
            friendUnit->OnMyTurnLeave.RemoveAll(this);
    }
}

void ShlSkillCtrlSunRiseStep::OnMyTurnLeaveEvent()
{
    isSmashDone = false;
}
