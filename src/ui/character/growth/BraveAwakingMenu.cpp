/*
 * Shows a character's awakening page, sends the awakening to the server data and plays the
 * cut-scene before the result. RequestStart keeps the character's id, and the page is filled from
 * it by a task that waits for the picture. After a yes in the dialog, DoAwaken applies the edit
 * and WaitAwakeningResult leads from the wipe through the cut-scene to the result page. The button
 * mask is on during both tasks, so each way out of them has to end it.
 */
#include "ui/character/growth/BraveAwakingMenu.h"

#include "app/overlay/AllButtonMasking.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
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

REFLECT(BraveAwakingMenu, HudManagerBase, FIELDS(characterStatus, characterImage, awakeningButton),
        METHODS(OnBackButtonClick, OnAwakenButtonClick, OnAwakeningResultClick));

namespace brave_awaking_menu
{
constexpr int TutorialPage = 31;
constexpr float PercentScale = 100.0f;

Ref<AllButtonMasking> Mask()
{
    return CommonHudManager::Instance()->AllButtonMasking();
}

Ref<IconHolderCharacterPlXL> Portraits()
{
    return IconHolderSystem::Instance()->CharacterPlXL;
}
} // namespace brave_awaking_menu

void BraveAwakingMenu::RequestStart(const std::string& characterId, Ref<HomeRootResources> resources,
                                    std::function<void()> onClose)
{
    _CurrentDetailCharacterId = characterId;
    _Resources = resources;
    _HomeDemo = resources->HomeDemoManager();
    _HomeDock = resources->HomeDock();
    _OnClose = std::move(onClose);

    PersistProgress::Progress& progress = PersistProgress::progress.Data();
    // The tutorial is asked for once: the flag is set and written out before the page opens, so
    // later starts pass this by.
    if (!progress.DoneBraveAwakening)
    {
        progress.DoneBraveAwakening = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(brave_awaking_menu::TutorialPage);
    }
    resources->HomeBg()->RequestStart(HomeBgManager::CanvasType::PROFILE);
    _RequestStart({CanvasType::ROOT, CanvasType::AWAKENING});
    InitializAwakeningPage();
}

void BraveAwakingMenu::RequestEnd()
{
    ClearLoadedCharacterIcon();
    characterImage->GetNode()->SetActive(false);
    _RequestEndAllCanvases();
}

void BraveAwakingMenu::ClearLoadedCharacterIcon()
{
    // The list is emptied as it is taken, so a second call finds nothing to unload.
    for (const std::string& id : std::exchange(_LoadedImageIds, {}))
        brave_awaking_menu::Portraits()->UnloadIcon(id);
}

void BraveAwakingMenu::OnBackButtonClick()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // The opener's callback may be empty. It runs before this menu closes its own canvases.
    if (_OnClose)
        _OnClose();
    RequestEnd();
}

void BraveAwakingMenu::OnAwakenButtonClick()
{
    AudioSystem::Instance()->Play("system_decide_01");
    // The answer comes later, so the callback tests self again and does nothing if the menu is
    // gone.
    const Ref<BraveAwakingMenu> self = this;
    CommonHudManager::Instance()->Dialog()->RequestStart(
        "勇者覚醒を実行しますか？", "はい", "いいえ", true,
        [self] {
            if (self)
                self->DoAwaken();
        },
        nullptr, "勇者覚醒確認");
}

void BraveAwakingMenu::OnAwakeningResultClick()
{
    AudioSystem::Instance()->Play("system_decide_01");
    // Undoes what WaitAwakeningResult set up, the cut-scene and the hidden dock, before the page
    // is filled again from the character as it now stands.
    _HomeDemo->EndDemoAwakening();
    _HomeDock->UnhideMenu();
    _RequestStartAndEnd(CanvasType::AWAKENING, CanvasType::AWAKENING_RESULT);
    InitializAwakeningPage();
}

void BraveAwakingMenu::InitializAwakeningPage()
{
    // Hidden until the task has a sprite ready, so the former picture does not show at the wrong
    // place or size.
    characterImage->GetNode()->SetActive(false);
    StartTask(_FillAwakeningPage(), "_FillAwakeningPage");
}

engine::Task BraveAwakingMenu::_FillAwakeningPage()
{
    using namespace brave_awaking_menu;
    Mask()->RequestStart();
    characterUserData = UserDataSystem::Instance()->GetUserData()->GetCharacter(_CurrentDetailCharacterId);
    // A missing character gives a null row as well, so the one test below covers both cases and
    // releases the mask.
    characterMasterData = characterUserData
                              ? MasterDataSystem::Instance()->CharacterData().GetData(characterUserData->character_id)
                              : nullptr;
    if (!characterMasterData)
    {
        Mask()->RequestEnd();
        co_return;
    }
    // Once is_break is set the character is already awakened, and the button goes away.
    awakeningButton->SetActive(!characterUserData->is_break);
    characterStatus->SetCharacter(characterMasterData, true);

    const std::string image = characterMasterData->brave_image_id();
    Portraits()->LoadIcon(image);
    // The page is filled again after a result, often with the same picture; its id is listed once,
    // for a single unload.
    if (std::ranges::count(_LoadedImageIds, image) == 0)
        _LoadedImageIds.push_back(image);
    co_await engine::Until([image] { return Portraits()->IsIconLoaded(image); });

    characterImage->Sprite = Portraits()->GetIcon(image);
    characterImage->SetNativeSize();
    characterImage->GetNode()->SetActive(true);
    // The scale is stored in percent: 120 becomes 1.2 for width and height alike.
    const float scale = static_cast<float>(characterMasterData->brave_image_scale()) / PercentScale;
    characterImage->GetNode()->SetLocalPosition({static_cast<float>(characterMasterData->brave_image_x()),
                                                 static_cast<float>(characterMasterData->brave_image_y()), 0.0f});
    characterImage->GetNode()->SetLocalScale({scale, scale, 1.0f});
    Mask()->RequestEnd();
}

void BraveAwakingMenu::DoAwaken()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // A refused edit leaves before the mask is taken, so there is nothing to undo.
    if (!users->StartUserDataEdit(UserDataTag::CHARACTER_BREAK_LIMIT))
        return;
    brave_awaking_menu::Mask()->RequestStart();
    const auto character = users->GetUserData()->GetCharacter(_CurrentDetailCharacterId);
    // Read before the edit is applied, because the cut-scene is started with the form from before;
    // 0 stands for no character.
    const int before = character ? character->character_id : 0;
    users->GetUserData(UserDataTag::CHARACTER_BREAK_LIMIT)->SetBreakLimit(_CurrentDetailCharacterId);
    users->ApplyEdit();
    // The mask taken above is handed on to this task, which ends it after the result page is
    // requested.
    StartTask(WaitAwakeningResult(before), "WaitAwakeningResult");
    _RequestStartAndEnd(CanvasType::DEMOWIPE, {CanvasType::AWAKENING, CanvasType::AWAKENING_BG});
}

engine::Task BraveAwakingMenu::WaitAwakeningResult(int characterMasterId)
{
    // The wipe must be running before anything behind it changes. The update is then waited out,
    // and the wipe goes only once the cut-scene runs, so the switch stays covered.
    co_await engine::Until([this] { return CanvasOf(CanvasType::DEMOWIPE)->IsRunning(); });
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
    _HomeDock->HideMenu();
    _HomeDemo->StartDemoAwakening(characterMasterId);
    const Ref<HomeDemoManager> demo = _HomeDemo;
    // Waiting for the start comes first, as a cut-scene that is not yet busy could let the wait
    // for its end pass at once.
    co_await engine::Until([demo] { return demo->IsAwakeningDemoRunning(); });
    _RequestEnd(CanvasType::DEMOWIPE);
    co_await engine::While([demo] { return demo->IsAwakeningDemoBusy(); });

    if (characterMasterData)
        AudioSystem::Instance()->Play(characterMasterData->voice_evolve_id);
    _RequestStart(CanvasType::AWAKENING_RESULT);
    // AwakeningDemoCtrl::startScene stops this music, so it is started again for the result page.
    AudioSystem::Instance()->Play("bgm_00001");
    brave_awaking_menu::Mask()->RequestEnd();
}
