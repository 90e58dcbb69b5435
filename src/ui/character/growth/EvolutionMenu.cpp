/*
 * Takes a character from the evolution page through the confirm page and the cut-scene to the
 * result. The current id is kept, while the character and its form are looked up afresh at each
 * step, because evolving changes the character_id behind that id. The material chosen in
 * EvolutionStatus is read again on confirming and on evolving. OnEvolutionEvolution applies the
 * edit and leaves the rest to _WaitEvolutionResult, which holds the button mask until the result
 * page is up. Going back from the result fills the first page again.
 */
#include "ui/character/growth/EvolutionMenu.h"

#include "app/bridge/GameKitComponent.h"
#include "app/overlay/AllButtonMasking.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/growth/EvolutionStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/home/view/demo/HomeDemoManager.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistProgress.h"

REFLECT(EvolutionMenu, HudManagerBase,
        FIELDS(EvolutionResultStars, EvolutionResultDesc, EvolutionStatus, EvolutionStatusConfirm, EvolveConfirmButton,
               EvolveConfirmDisableButton),
        METHODS(OnEvolutionBack, OnEvoloveMaterial, OnConfirmEvolution, OnCancelConfirmEvolve, OnEvolutionEvolution,
                OnEvolutionResultBack));

namespace evolution_menu
{
Shared<UserDataCharacter> Character(const std::string& id)
{
    return UserDataSystem::Instance()->GetUserData()->GetCharacter(id);
}

Shared<MasterDataCharacterRow> Form(int characterId)
{
    return MasterDataSystem::Instance()->CharacterData().GetData(characterId);
}

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

void PlayCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
}
} // namespace evolution_menu

void EvolutionMenu::RequestStart(const std::string& characterId, Ref<HomeRootResources> resources,
                                 std::function<void()> onClose)
{
    _CurrentDetailCharacterId = characterId;
    // The parameter has been moved from here, so the lines below go through the field.
    _Resources = std::move(resources);
    _HomeDemo = _Resources->HomeDemoManager();
    _HomeDock = _Resources->HomeDock();
    _OnClose = std::move(onClose);

    PersistProgress::Progress& progress = PersistProgress::progress.Data();
    // Shown once: the flag is written out before the tutorial is requested, so the next start
    // skips it.
    if (!progress.DoneTutorialEvolve)
    {
        progress.DoneTutorialEvolve = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(TutorialEvolve);
    }
    _Resources->HomeBg()->RequestStart(HomeBgManager::CanvasType::PROFILE);
    _RequestStart({CanvasType::ROOT, CanvasType::EVOLUTION});
    _CharacterDetailEvolution();
}

void EvolutionMenu::RequestEnd()
{
    EvolutionStatus->ClearDownloadEvolutionData();
    _RequestEndAllCanvases();
}

// Shows the status of a character that can still evolve. For one at its last form it hides the
// frame and both buttons that toggle it, where they exist.
void EvolutionMenu::_CharacterDetailEvolution()
{
    if (_IsCurrentCharacterHasEvolutionTarget())
    {
        StartTask(_EvolutionStatusSetStatus(), "_EvolutionStatusSetStatus");
        EvolutionStatus->UnHideFrame();
        return;
    }
    EvolutionStatus->HideFrame();
    if (EvolutionStatus->HideFrameButton)
        EvolutionStatus->HideFrameButton->SetActive(false);
    if (EvolutionStatus->UnHideFrameButton)
        EvolutionStatus->UnHideFrameButton->SetActive(false);
}

engine::Task EvolutionMenu::_EvolutionStatusSetStatus()
{
    const Shared<UserDataCharacter> character = evolution_menu::Character(_CurrentDetailCharacterId);
    // The status is set only once its node is active, which may be some frames after the canvases
    // were requested. The character is the one found when the task began.
    co_await engine::Until([this] { return EvolutionStatus->GetNode()->IsActive(); });
    EvolutionStatus->SetStatus(character, false);
}

bool EvolutionMenu::_IsCurrentCharacterHasEvolutionTarget() const
{
    const auto character = evolution_menu::Character(_CurrentDetailCharacterId);
    // An evolve_character_id of 0 marks a last form. An unknown character answers false as well,
    // which the two checks below rely on.
    return character && evolution_menu::Form(character->character_id)->evolve_character_id != 0;
}

bool EvolutionMenu::_IsCurrentCharacterEvolutionEnableOnLevel() const
{
    const auto character = evolution_menu::Character(_CurrentDetailCharacterId);
    // The target test comes first because it also rules out a null character before its level is
    // read. With a maximum level of 60, level 59 fails and 60 passes.
    return _IsCurrentCharacterHasEvolutionTarget() &&
           character->level >=
               MasterDataSystem::Instance()->GetCharacterLevelMaxLevelFromCharacterId(character->character_id);
}

bool EvolutionMenu::_IsCurrentCharacterEvolutionEnableOnMaterial(int materialId) const
{
    const auto character = evolution_menu::Character(_CurrentDetailCharacterId);
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const Shared<UserDataUser> live = UserDataSystem::Instance()->GetUserData();
    // As above, the target test must stay ahead of the gold test, which reads the character. Gold
    // equal to the price is enough.
    if (!_IsCurrentCharacterHasEvolutionTarget() ||
        live->player->gold < master.GetCharacterEvolveRequiredGold(character->character_id))
        return false;
    // Looks at the chosen material alone; entries for other materials count as met. If the chosen
    // one needs 3, holding 2 fails and holding 3 passes, whatever is held of the rest.
    return std::ranges::all_of(
        master.GetCharacterEvolveRequiredMaterials(character->character_id), [&](const auto& orb) {
            return orb->material_id != materialId || live->GetItemCount(orb->material_id) >= orb->count;
        });
}

void EvolutionMenu::OnEvoloveMaterial(int index)
{
    evolution_menu::PlayDecide();
    EvolutionStatus->MaterialSelectFrame(index);
}

void EvolutionMenu::OnConfirmEvolution()
{
    evolution_menu::PlayDecide();
    // The confirm page has a status of its own, so the choice is carried over before that status
    // is filled.
    EvolutionStatusConfirm->SetEvolutionMaterialID(EvolutionStatus->EvolutionMaterialID());
    EvolutionStatusConfirm->SetStatus(evolution_menu::Character(_CurrentDetailCharacterId), true);
    const bool isLevelReady = _IsCurrentCharacterEvolutionEnableOnLevel();
    const bool isPayable = _IsCurrentCharacterEvolutionEnableOnMaterial(EvolutionStatus->EvolutionMaterialID());
    // Exactly one of the two buttons is active. A character at full level whose cost cannot be met
    // still gets the confirm page, with the disabled button; one below full level gets the dialog
    // instead.
    EvolveConfirmButton->SetActive(isLevelReady && isPayable);
    EvolveConfirmDisableButton->SetActive(!(isLevelReady && isPayable));
    if (isLevelReady)
        _RequestStart({CanvasType::EVOLUTION_BG, CanvasType::EVOLUTION_CONFIRM});
    else
        CommonHudManager::Instance()->Dialog()->RequestStart("レベルが最大でないため\n進化できません。", "OK", "",
                                                             false, nullptr, nullptr, "進化");
}

void EvolutionMenu::OnCancelConfirmEvolve()
{
    evolution_menu::PlayCancel();
    _RequestEnd({CanvasType::EVOLUTION_BG, CanvasType::EVOLUTION_CONFIRM});
}

void EvolutionMenu::OnEvolutionEvolution()
{
    // Taken from the first page's status, the same source that the confirm page was filled from.
    const int materialId = EvolutionStatus->EvolutionMaterialID();
    evolution_menu::PlayDecide();
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // Leaving here is harmless to the screen, since neither the mask nor the wipe has been
    // started.
    if (!users->StartUserDataEdit(UserDataTag::CHARACTER_EVOLVE))
        return;
    CommonHudManager::Instance()->AllButtonMasking()->RequestStart();
    // Kept from before the edit, because the live character may carry its new form once the update
    // is done, while the cut-scene starts from the old one.
    const int formBefore = evolution_menu::Character(_CurrentDetailCharacterId)->character_id;
    users->GetUserData(UserDataTag::CHARACTER_EVOLVE)->SetEvolve(_CurrentDetailCharacterId, materialId);
    users->ApplyEdit();
    StartTask(_WaitEvolutionResult(formBefore), "_WaitEvolutionResult");
    _RequestStartAndEnd({CanvasType::DEMOWIPE},
                        {CanvasType::EVOLUTION, CanvasType::EVOLUTION_BG, CanvasType::EVOLUTION_CONFIRM});
}

engine::Task EvolutionMenu::_WaitEvolutionResult(int formBefore)
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // Each wait guards the next step: the wipe covers the screen, the update finishes, and the
    // cut-scene runs before the wipe is taken away.
    co_await engine::Until([this] { return CanvasOf(CanvasType::DEMOWIPE)->IsRunning(); });
    co_await engine::While([users] { return users->IsUpdating(); });
    _HomeDock->HideMenu();
    _HomeDemo->StartDemoEvolution(formBefore);
    co_await engine::Until([this] { return _HomeDemo->IsEvolutionDemoRunning(); });
    _RequestEnd(CanvasType::DEMOWIPE);
    // Holds the result back until the cut-scene has played out. The wait for its start above keeps
    // this from passing too early.
    co_await engine::While([this] { return _HomeDemo->IsEvolutionDemoBusy(); });

    // The new form is reached through the old one: if form 101 names 102 as its
    // evolve_character_id, the voice comes from row 102.
    const auto evolved = evolution_menu::Form(evolution_menu::Form(formBefore)->evolve_character_id);
    AudioSystem::Instance()->Play(evolved->voice_evolve_id);
    // Reads the live character, so it has to come after the update has ended, and before the
    // result page is shown.
    _UpdateEvolutionResult();
    _RequestStart(CanvasType::EVOLUTION_RESULT);
    AudioSystem::Instance()->Play("bgm_00001");
    GameKitComponent::Instance()->DoneEvolution();
    // Ends the mask that OnEvolutionEvolution started; until here no button can start a second
    // evolution.
    CommonHudManager::Instance()->AllButtonMasking()->RequestEnd();
}

void EvolutionMenu::_UpdateEvolutionResult()
{
    const auto form = evolution_menu::Form(evolution_menu::Character(_CurrentDetailCharacterId)->character_id);
    const int stars = static_cast<int>(EvolutionResultStars.size());
    // Turns the rarity into an index: two above FirstStarRarity gives 2, and a rarity below it is
    // held at 0. The entry at that index is switched on and the others off.
    const int shown = std::clamp(form->rare - FirstStarRarity, 0, stars);
    for (int star = 0; star < stars; ++star)
        EvolutionResultStars[static_cast<size_t>(star)]->SetActive(star == shown);
    EvolutionResultDesc->SetText(form->evolve_comment());
}

void EvolutionMenu::OnEvolutionResultBack()
{
    evolution_menu::PlayDecide();
    _HomeDemo->EndDemoEvolution();
    _HomeDock->UnhideMenu();
    _RequestStartAndEnd({CanvasType::EVOLUTION}, {CanvasType::EVOLUTION_RESULT});
    // The new form may have no further evolution, so the page is chosen again rather than just
    // reopened.
    _CharacterDetailEvolution();
}

void EvolutionMenu::OnEvolutionBack()
{
    evolution_menu::PlayCancel();
    // The callback may be empty; when set, it runs before this menu's canvases are ended.
    if (_OnClose)
        _OnClose();
    RequestEnd();
}
