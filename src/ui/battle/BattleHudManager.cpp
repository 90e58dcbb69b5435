/*
 * Runs the battle HUD as a whole and passes unit records to its widgets. Adding a unit first
 * brings up the root canvas if it is down, then gives the same shared record to the hover plates,
 * the top menu and the damage panel; later updates and removals follow that path without bringing
 * anything up. The pause and stamp buttons share one overlay rule: the stamp plate is closed
 * before the pause menu opens. Call leaves the menu switched off, so SetMenuActive(true) has to
 * follow before the pause button answers.
 */
#include "ui/battle/BattleHudManager.h"

#include "battle/presentation/screen/SubEffectSystem.h"
#include "battle/stage/BattleContext.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/ui/Canvas.h"
#include "ui/battle/hud/BattleHudDemos.h"
#include "ui/battle/hud/BattleHudMessages.h"
#include "ui/battle/hud/BattleHudWipe.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/hud/widgets/BattleHudBossHp.h"
#include "ui/battle/hud/widgets/BattleHudComboPanel.h"
#include "ui/battle/hud/widgets/BattleHudCommunicationMenu.h"
#include "ui/battle/hud/widgets/BattleHudContinueMenu.h"
#include "ui/battle/hud/widgets/BattleHudCounters.h"
#include "ui/battle/hud/widgets/BattleHudDamagePanel.h"
#include "ui/battle/hud/widgets/BattleHudEventWidgets.h"
#include "ui/battle/hud/widgets/BattleHudHoverPlate.h"
#include "ui/battle/hud/widgets/BattleHudPauseMenu.h"
#include "ui/battle/hud/widgets/BattleHudSkillMenu.h"
#include "ui/battle/hud/widgets/BattleHudTopMenu.h"
#include "ui/battle/hud/widgets/BattleHudTotalDamage.h"
#include "ui/battle/hud/widgets/BattleHudTutorialPrompts.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "userdata/persist/PersistSetting.h"

// These names must match the members in the header, so renaming one means changing both places.
// MenuActive is public but stays off the list; SetMenuActive writes it while the battle runs.
REFLECT(BattleHudManager, engine::Component,
        FIELDS(AvoidEffectCanvas, RootCanvas, HoverPlate, TopMenu, SkillMenu, PauseMenu, ContinueMenu, ContinueWaitMenu,
               CommunicationMenu, CutinDemo, PlTurnDemo, PlTurnMultiDemo, EmTurnDemo, NpcTurnDemo, QuestTitleDemo,
               QuestStartDemo, GameOverDemo, GameOverDemoPvP, StageStartDemo, PvpStartDemo, WarningDemo,
               LittleInKnockDownDemo, QuestClearTermsDemo, WarningFinalModeCountDemo, RetreatDemo, Wipe, DamagePanel,
               ComboPanel, TotalDamagePanel, TutorialWayToUseMagicPanel, BossHp, OptionalGauge, RaidPoint,
               RankingBonusOrder, BonusOrder, BonusOrderAchieve, BossTotalDamage, QuestClearCount, GolemFinalModeCount,
               ArenaRemainingTurn, ArenaDamageBonus, PvPTrendGauge, ArenaFlyingLogo, BossMessage, TutorialMessage,
               TutorialArrow, TutorialHidePanel, TotalDestruction, GameoverBlackout, HideCanvas),
        METHODS(OnBottomMenuPauseMenu, OnBottomMenuMessageMenu, CancelMenuMessageMenu));

namespace battle_hud_manager
{
// The player's settings turn the automatic button of whichever HUD is up.
[[maybe_unused]] const bool ServesSettings = [] {
    // The hook is installed during static initialisation, before any HUD need exist. It therefore
    // looks the instance up on each call and holds no pointer that could outlive a battle.
    PersistSetting::Setting::ApplyAutomatic = [](bool automatic) {
        // With no HUD up the change goes no further than this hook.
        if (const auto hud = BattleHudManager::Instance())
            hud->SetIsAutomatic(automatic);
    };
    return true;
}();
} // namespace battle_hud_manager

// Runs from _BringUp as well as from direct callers, so the first widget to show something may
// trigger it.
void BattleHudManager::Call()
{
    RootCanvas->RequestStart();
    TopMenu->SetAutomaButton();
    // Without a battle the menu and auto buttons are left as they were.
    if (const Ref<BattleContext> battle = BattleContext::Instance())
    {
        TopMenu->SetMenuButton(battle->IsSuddenMulti);
        TopMenu->SetBattleAutoButton();
    }
    // Any path that brings the HUD up also switches the menu off, even if SetMenuActive(true) was
    // called while the HUD was down.
    SetMenuActive(false);
}

// Takes the units off the widgets too, so a later Call starts without icons. _Game is kept.
void BattleHudManager::Cancel()
{
    RootCanvas->RequestEnd();
    RemoveAllCharacter();
}

void BattleHudManager::SetMenuActive(bool active)
{
    // OnBottomMenuPauseMenu tests this flag itself, apart from whatever the top menu does with its
    // own switch.
    MenuActive = active;
    TopMenu->SetEnable(active);
}

void BattleHudManager::Hide(bool hide)
{
    // Only the opacity changes. The root canvas stays active, so _IsHudUp answers as before and
    // hiding does not cause a second Call.
    for (const Ref<engine::CanvasGroup>& group : HideCanvas)
        group->Alpha = hide ? 0.0f : 1.0f;
    // Runs when showing again as well as when hiding.
    if (const Ref<SubEffectSystem> effects = SubEffectSystem::Instance())
        effects->StopGetEffect();
}

void BattleHudManager::UpdateGame(const Game& game)
{
    // The shared record is kept for the pause button, which has no argument of its own. It must
    // not be null, as the next line dereferences it.
    _Game = game;
    TopMenu->UpdateGame(*game);
    _StepHeldReaction();
}

void BattleHudManager::AddCharacter(const Character& character)
{
    _BringUp();
    HoverPlate->AddIcon(character);
    TopMenu->AddIcon(character);
    DamagePanel->AddUnit(character);
    const Ref<IconHolderCharacterPlXL> portraits = IconHolderSystem::Instance()->CharacterPlXL;
    // Enemies and OM units get no large portrait here, apart from the model tested below.
    if (character->Type == BattleHudCharacterContext::CharacterType::PLAYER)
        portraits->LoadIcon(character->ModelId);
    // This boss's cut-in shows a hero's portrait.
    if (character->ModelId == "em050_04")
        portraits->LoadIcon("pl0069b");
}

// Differs from AddCharacter in two ways: the hover plate uses its NPC icon, and the portrait is
// loaded whatever the record's Type.
void BattleHudManager::AddNpc(const Character& character)
{
    _BringUp();
    HoverPlate->AddIconNpc(character);
    TopMenu->AddIcon(character);
    DamagePanel->AddUnit(character);
    IconHolderSystem::Instance()->CharacterPlXL->LoadIcon(character->ModelId);
}

// The damage panel is not told, since it was handed the shared record when the unit was added.
void BattleHudManager::UpdateCharacter(const Character& character)
{
    HoverPlate->UpdateIcon(character);
    TopMenu->UpdateIcon(character);
}

void BattleHudManager::UpdateCharacterInstant(const Character& character)
{
    HoverPlate->UpdateIconInstant(character);
    TopMenu->UpdateIconInstant(character);
}

// The portrait stays loaded; OnDestroyed unloads the portraits.
void BattleHudManager::RemoveCharacter(const Character& character)
{
    HoverPlate->RemoveIcon(character);
    TopMenu->RemoveIcon(character);
    DamagePanel->RemoveUnit(character);
}

void BattleHudManager::RemoveAllCharacter()
{
    HoverPlate->RemoveAllIcon();
    TopMenu->RemoveAllIcon();
    DamagePanel->RemoveAllUnits();
}

void BattleHudManager::OnBottomMenuPauseMenu()
{
    if (!MenuActive || PauseMenu->IsRetire())
        return;
    hud::Play("system_decide_01");
    _CloseStampPlate();
    _BringUpAvoidEffectCanvas();
    // Passes the record from the latest UpdateGame, so that must have run before the button is
    // used.
    PauseMenu->Request(_Game);
}

// Works as a toggle: an open plate is closed, a closed one is opened with the normal stamps.
void BattleHudManager::OnBottomMenuMessageMenu()
{
    if (!CommunicationMenu->IsPossibleToPpenOrClose())
        return;
    hud::Play("system_decide_01");
    if (CommunicationMenu->CommunicaitonPlate->IsActive())
        CancelMenuMessageMenu();
    else
        CallEasyReactionStamp(StampKind::NORMAL);
}

void BattleHudManager::CancelMenuMessageMenu()
{
    if (!CommunicationMenu->IsPossibleToPpenOrClose())
        return;
    // The timer is reset here and not in _CloseStampPlate, so opening the pause menu closes the
    // plate without touching it.
    CommunicationMenu->ResetTimerToWait();
    _CloseStampPlate();
}

void BattleHudManager::CallPauseMenu(const Game& game)
{
    const Ref<BattleContext> battle = BattleContext::Instance();
    // The test reads the running battle, not the game argument. Story quest 0 of world 0 is
    // refused, while quest 1 of world 0 opens the menu; with no battle the result is false and the
    // menu opens as well.
    const bool isTutorial =
        battle && battle->QuestCategory == QUEST_CATEGORY::STORY && battle->WorldId == 0 && battle->QuestId == 0;
    if (isTutorial)
        return;
    _BringUpAvoidEffectCanvas();
    PauseMenu->Request(game);
}

// Does nothing while the HUD is up, so repeated damage numbers do not run Call again and switch
// the menu off.
void BattleHudManager::_BringUp()
{
    if (!_IsHudUp())
        Call();
}

void BattleHudManager::_BringUpAvoidEffectCanvas()
{
    // This canvas is started apart from the root one, and only while its own node is inactive, so
    // reopening a menu does not restart it.
    if (!AvoidEffectCanvas->GetNode()->IsActiveSelf())
        AvoidEffectCanvas->RequestStart();
}

bool BattleHudManager::_IsHudUp() const
{
    return RootCanvas->GetNode()->IsActiveSelf();
}

// Harmless with the plate closed, so callers need not check first.
void BattleHudManager::_CloseStampPlate()
{
    if (CommunicationMenu->CommunicaitonPlate->IsActive())
        CommunicationMenu->OnCancel();
}

void BattleHudManager::OnDestroyed()
{
    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    // At shutdown the other singletons may already be gone, so the holder, its portrait set and
    // the bundle system are each checked before unloading.
    if (icons && icons->CharacterPlXL && AssetBundleSystem::Instance())
        icons->CharacterPlXL->UnloadIcon();
}
