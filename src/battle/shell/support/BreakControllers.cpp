#include "battle/shell/support/BreakControllers.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitManager.h"
#include "battle/shell/arrow/ShlThunderBreak.h"
#include "core/fsm/Fsm.h"

REFLECT(ShlSkillCtrlSoulBreak, ShlSkillCtrl);
REFLECT(ShlSkillCtrlThunderBreak, ShlSkillCtrl);

namespace break_controllers
{
/// Whether the unit is of the named shell class, or derives from it.
bool IsShellOf(const Ref<UnitBase>& unit, const char* className)
{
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
        if (break_controllers::IsShellOf(ParentUnit->TargetShl, "ShlSoulBreak"))
            ShlSoulBreak = ParentUnit->TargetShl;
        ParentUnit->TargetShl = nullptr;
    }
}

void ShlSkillCtrlSoulBreak::Attack()
{
    if (ShlSoulBreak)
    {
        // TODO(ShlSoulBreak): raise its ToAttack flag, so that it strikes the enemy that it marks.
    }
}

void ShlSkillCtrlSoulBreak::OnPlayerTurnEndEvent()
{
    ShlSkillCtrl::OnPlayerTurnEndEvent();
    // TODO(ShlSoulBreak): abort too when its StickCharacter is none or dead.
    const bool hasMarkedEnemy = static_cast<bool>(ShlSoulBreak);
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
    const auto line =
        player && player->IsNpc ? UnitManager::MOVE_LINE::NPC_SHELL : UnitManager::MOVE_LINE::PLAYER_SHELL;
    for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
    {
        const Ref<ShlBase> shell = unit.As<ShlBase>();
        if (shell && shell->ParentUnit == ParentUnit && break_controllers::IsShellOf(unit, "ShlThunderBreak"))
            TargetShl = shell;
    }
}

void ShlSkillCtrlThunderBreak::Move()
{
    ShlSkillCtrl::Move();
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
