/*
 * Two controllers hold their owner in a stance until the player turn ends, each tied to a shell:
 * one takes it over from the owner's TargetShl, the other searches the shell lines for it. Init
 * signs up for the turn end; that event tells the skill's state machine how the stance ended and
 * requests the controller's own end. Final then signs off, takes the owner out of the skill
 * footwork and ends the shell.
 */
#include "battle/shell/support/BreakControllers.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitManager.h"
#include "battle/shell/arrow/ShlThunderBreak.h"
#include "battle/shell/fencer/ShlSoulBreak.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlSkillCtrlSoulBreak, ShlSkillCtrl);
REFLECT(ShlSkillCtrlThunderBreak, ShlSkillCtrl);

namespace break_controllers
{
/// Whether the unit is of the named shell class, or derives from it.
bool IsShellOf(const Ref<UnitBase>& unit, const char* className)
{
    // A class name that is not found matches no unit.
    const engine::ClassInfo* shell = engine::FindClass(className);
    return unit && shell && engine::ClassOf(*unit).IsA(*shell);
}

void LeaveSkillFootwork(const Ref<UnitBase>& owner)
{
    if (owner && owner->Fsm)
        owner->Fsm->SetParameter("ToSkillFootwork", false);
}
} // namespace break_controllers

// Soul break
// ------------------------------------------------------------------------------------------------------------

void ShlSkillCtrlSoulBreak::Init()
{
    ShlSkillCtrl::Init();
    EntryTurnEndEvent();
    ShlSoulBreak = nullptr;
    if (ParentUnit)
    {
        // The shell is handed over: the owner's reference is cleared so that only this controller
        // goes on using it.
        ShlSoulBreak = ParentUnit->TargetShl.As<::ShlSoulBreak>();
        ParentUnit->TargetShl = nullptr;
    }
}

void ShlSkillCtrlSoulBreak::Attack()
{
    if (ShlSoulBreak)
        ShlSoulBreak->ToAttack = true;
}

void ShlSkillCtrlSoulBreak::OnPlayerTurnEndEvent()
{
    ShlSkillCtrl::OnPlayerTurnEndEvent();
    // A mark on nobody, or on an enemy already dead, aborts the skill instead of completing it.
    const bool hasMarkedEnemy = ShlSoulBreak && ShlSoulBreak->StickCharacter && !ShlSoulBreak->StickCharacter->IsDead;
    if (SkillFsm)
        SkillFsm->SetParameter(hasMarkedEnemy ? "IsActionEnd" : "IsActionAbort", true);
    KillRequest();
}

void ShlSkillCtrlSoulBreak::Final()
{
    ShlSkillCtrl::Final();
    break_controllers::LeaveSkillFootwork(ParentUnit);
    RemoveTurnEndEvent();
    if (ShlSoulBreak)
        ShlSoulBreak->KillRequest();
}

// Thunder break
// ---------------------------------------------------------------------------------------------------------

void ShlSkillCtrlThunderBreak::Init()
{
    ShlSkillCtrl::Init();
    EntryTurnEndEvent();
    TargetShl = nullptr;
    const Ref<PlayerBase> player = Player();
    // An NPC's shells move in a line of their own, so the search must pick the line by owner.
    const auto line =
        player && player->IsNpc ? UnitManager::MOVE_LINE::NPC_SHELL : UnitManager::MOVE_LINE::PLAYER_SHELL;
    for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
    {
        const Ref<ShlBase> shell = unit.As<ShlBase>();
        // The loop does not stop at a match, so with several bolts of this owner the last in the
        // line is kept.
        if (shell && shell->ParentUnit == ParentUnit && break_controllers::IsShellOf(unit, "ShlThunderBreak"))
            TargetShl = shell;
    }
}

void ShlSkillCtrlThunderBreak::Move()
{
    ShlSkillCtrl::Move();
    // Without a bolt the controller stays where the base put it.
    if (TargetShl)
        Position = TargetShl->Position;
}

void ShlSkillCtrlThunderBreak::OnPlayerTurnEndEvent()
{
    ShlSkillCtrl::OnPlayerTurnEndEvent();
    if (const Ref<PlayerBase> player = Player())
        player->IsSmashDone = false;
    if (SkillFsm)
        SkillFsm->SetParameter("IsActionEnd", true);
    if (const Ref<ShlThunderBreak> bolt = TargetShl.As<ShlThunderBreak>())
        bolt->GoDrop = true;
    KillRequest();
}

void ShlSkillCtrlThunderBreak::Final()
{
    ShlSkillCtrl::Final();
    RemoveTurnEndEvent();
    if (TargetShl)
        TargetShl->Kill();
    break_controllers::LeaveSkillFootwork(ParentUnit);
}
