/*
 * Connects the battle to the HUD's menus: requests go to the skill, pause, continue, stamp and
 * tutorial widgets, and the battle polls the same widgets for busy state and results. The widgets
 * hold the selections, so the queries read them afresh. The exception is the reaction offer, whose
 * state lives in the manager: CallEasyReactionStamp offers stamps at once or holds the request,
 * and _StepHeldReaction counts the wait down and makes the offer when the view allows it.
 */
#include "ui/battle/BattleHudManager.h"

#include "engine/scene/Time.h"
#include "ui/battle/hud/widgets/BattleHudCommunicationMenu.h"
#include "ui/battle/hud/widgets/BattleHudContinueMenu.h"
#include "ui/battle/hud/widgets/BattleHudDamagePanel.h"
#include "ui/battle/hud/widgets/BattleHudPauseMenu.h"
#include "ui/battle/hud/widgets/BattleHudSkillMenu.h"
#include "ui/battle/hud/widgets/BattleHudTopMenu.h"
#include "ui/battle/hud/widgets/BattleHudTotalDamage.h"
#include "ui/battle/hud/widgets/BattleHudTutorialPrompts.h"

namespace battle_hud_manager_menus
{
// How long an offer made during a close-up may wait for the camera to draw back: a flick's close-up lasts until the
// hero has stopped, and the reaction is still fresh when the next turn frames the arena.
constexpr float HeldReactionSeconds = 10.0f;
} // namespace battle_hud_manager_menus

// This and the following TopMenu methods keep no copy of the state in the manager, so a getter
// reflects what the menu itself holds, including changes made there.
void BattleHudManager::ChangeSelectIcon(int index)
{
    TopMenu->ChangeSelectIcon(index);
}

void BattleHudManager::SetIsAlreadyUsedCharacter(int charNumber, bool isAlreadyUsed)
{
    TopMenu->SetIsAlreadyUsedCharacter(charNumber, isAlreadyUsed);
}

void BattleHudManager::AllResetIsAlreadyUsedCharacter()
{
    TopMenu->AllResetIsAlreadyUsedCharacter();
}

void BattleHudManager::SetSpeedClearCountNum(int count)
{
    TopMenu->SetSpeedClearCountNum(count);
}

bool BattleHudManager::IsAutomaticButtonActive() const
{
    return TopMenu->IsAutomaticButtonActive();
}

void BattleHudManager::SetIsAutomaticButtonActive(bool active)
{
    TopMenu->SetIsAutomaticButtonActive(active);
}

bool BattleHudManager::IsAutomatic() const
{
    return TopMenu->IsAutomatic();
}

void BattleHudManager::SetIsAutomatic(bool automatic)
{
    TopMenu->SetIsAutomatic(automatic);
}

void BattleHudManager::MultiControlInActive(int seconds, int order, bool isStayUser, int colorIndex)
{
    TopMenu->MultiControlInActive(seconds, order, isStayUser, colorIndex);
}

void BattleHudManager::MultiControlActive()
{
    TopMenu->MultiControlActive();
}

void BattleHudManager::CallSkillMenu(const Character& character, const std::vector<int>& passiveId,
                                     const std::vector<Shared<SkillParam>>& skillParam)
{
    _BringUp();
    // The plate is closed before the skill menu is requested, so the two do not stand on screen
    // together.
    _CloseStampPlate();
    SkillMenu->RequestMenu(character, passiveId, skillParam);
}

void BattleHudManager::CallSkillMenuOnButton(int index)
{
    SkillMenu->OnButton(index);
}

int BattleHudManager::GetSelectSkillId() const
{
    return SkillMenu->SelectSkillId();
}

int BattleHudManager::GetSelectSkillIndex() const
{
    return SkillMenu->SelectIndex();
}

void BattleHudManager::CancelSkillMenu(int useButtonIndex)
{
    SkillMenu->CancelMenu(useButtonIndex);
    // The tutorial panel is aimed at an icon handed to StartTutorialWayToUseMagic, so it must not
    // outlive the skill menu.
    TutorialWayToUseMagicPanel->ResetTutorial();
}

void BattleHudManager::CallSkillMenuUpdateButton(bool isCharacterChanging)
{
    SkillMenu->UpdateButton(isCharacterChanging);
}

void BattleHudManager::CallSkillMenuOpenSlillName(const std::string& skillName, bool isNotSkillNameAutoUpdate)
{
    SkillMenu->OpenSlillName(skillName, isNotSkillNameAutoUpdate);
}

void BattleHudManager::CallSkillMenuCloseSkillName()
{
    SkillMenu->CloseSkillName();
}

void BattleHudManager::StartTutorialWayToUseMagic(Ref<engine::UiRect> targetSkillIcon, const std::string& skillName)
{
    TutorialWayToUseMagicPanel->StartTutorial(targetSkillIcon, skillName);
}

void BattleHudManager::CancelPauseMenu()
{
    PauseMenu->Cancel();
}

bool BattleHudManager::IsPauseMenuBusy() const
{
    return PauseMenu->IsBusy();
}

bool BattleHudManager::IsPauseMenuRetire() const
{
    return PauseMenu->IsRetire();
}

// Puts the pause menu away and switches the menu off before asking whether to continue. Nothing
// here switches it on again; CallResurrectionDemo does that.
void BattleHudManager::CallContinueMenu(const Game& game)
{
    _BringUp();
    CancelPauseMenu();
    SetMenuActive(false);
    ContinueMenu->Request(game);
}

// Resends what the continue menu has saved and passes on its answer. Unlike CallContinueMenu, it
// leaves the pause menu and the battle menu as they are.
bool BattleHudManager::CallContinueResend(const Game& game)
{
    _BringUp();
    return ContinueMenu->ResendSaved(game);
}

bool BattleHudManager::IsContinueMenuIsResult() const
{
    return ContinueMenu->IsResult();
}

bool BattleHudManager::IsContinueMenuIsContinue() const
{
    return ContinueMenu->IsContinue();
}

bool BattleHudManager::IsContinueMenuBusy() const
{
    return ContinueMenu->IsBusy();
}

void BattleHudManager::CallContinueWaitMenu(const Game& game)
{
    _BringUp();
    ContinueWaitMenu->Request(game);
}

void BattleHudManager::CancelContinueWaitMenu()
{
    _BringUp();
    ContinueWaitMenu->Cancel();
}

void BattleHudManager::CallDestructionDemo()
{
    _CloseStampPlate();
    TotalDestruction->CallDestructionDemo();
}

void BattleHudManager::CallResurrectionDemo()
{
    TotalDestruction->CallResurrectionDemo();
    // Undoes the SetMenuActive(false) of CallContinueMenu, so that the player has the menu again
    // after being revived.
    SetMenuActive(true);
}

void BattleHudManager::CallCommunicationMenu(const Game& game)
{
    _BringUp();
    CommunicationMenu->Request(*game, StampKind::NORMAL);
}

// An offer made while the pause menu is open is dropped, not held. During a close-up it is held
// instead, and only one can be held at a time.
void BattleHudManager::CallEasyReactionStamp(int stampListType)
{
    // The pause menu puts the plate away when it opens; a reaction offered while it stays open would come up beneath
    // it.
    if (PauseMenu->IsBusy())
        return;
    // The offered stamps stand at the foot of the screen, which lies below the arena only while the camera frames all
    // of it: an offer made in a close-up waits a while for the camera to draw back.
    if (_Game && !_Game->IsArenaFramed)
    {
        // A newer request replaces the one already waiting and starts the full ten seconds again.
        _HeldReaction = stampListType;
        _HeldReactionLeft = battle_hud_manager_menus::HeldReactionSeconds;
        return;
    }
    _OfferReaction(stampListType);
}

// Makes the offer without checking the view, so callers must first see that the arena is framed
// and the pause menu closed. The plate is activated before the request because it may have been
// put away earlier.
void BattleHudManager::_OfferReaction(int stampListType)
{
    CommunicationMenu->ResetTimerToWait();
    CommunicationMenu->CommunicaitonPlate->SetActive(true);
    CommunicationMenu->Request(*_Game, stampListType);
}

// Has to run once per frame, since it subtracts one frame's time; a second call in the same frame
// would shorten the wait.
void BattleHudManager::_StepHeldReaction()
{
    if (!_Game)
        return;
    // Offered stamps that the camera closes in on would lie over the field.
    if (!_Game->IsArenaFramed && CommunicationMenu->IsBusy() && !CommunicationMenu->IsShowingAllStamps() &&
        CommunicationMenu->CommunicaitonPlate->IsActive())
        CommunicationMenu->OnCancel();
    // The remaining time doubles as the flag: zero or less means that nothing is held.
    if (_HeldReactionLeft <= 0)
        return;
    // Time is taken off before the view is checked, so waiting behind the pause menu uses it up
    // too. With 0.02 seconds left and a frame of 0.03, the rest is -0.01: the offer is still made
    // if this frame qualifies, otherwise the next call drops it.
    _HeldReactionLeft -= engine::Time::Delta();
    if (!_Game->IsArenaFramed || PauseMenu->IsBusy())
        return;
    // Cleared first, so that a held offer is made once.
    _HeldReactionLeft = 0;
    _OfferReaction(_HeldReaction);
}

bool BattleHudManager::IsCommunicationMenuIsResult() const
{
    return CommunicationMenu->IsResult();
}

int BattleHudManager::GetCommunicationMenuStampId() const
{
    return CommunicationMenu->StampId();
}

bool BattleHudManager::IsCommunicationMenuBusy() const
{
    return CommunicationMenu->IsBusy();
}

// The result queries are const and leave the result standing, so whoever has handled it clears it
// here; otherwise the next poll would find it again.
void BattleHudManager::ClearCommunicationMenuResult()
{
    CommunicationMenu->ClearResult();
}

void BattleHudManager::CallCommunicationMenuStamp(const Character& character, int stampId)
{
    _BringUp();
    // The chosen stamp appears on the damage panel, at the character's place in the party, not in
    // the communication menu.
    DamagePanel->CallStamp(stampId, character->PartyIndex);
}
