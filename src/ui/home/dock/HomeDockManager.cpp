/*
 * Drives the dock of the home screen: its header, tabs, badges, banners and the status panels of
 * the party. `RequestStart` must come first, since it stores the `_Resources` through which the
 * handlers reach the other menus. A tab's handler checks whether the tap counts, restarts the menu
 * if its tab is already selected, and records the tab in `_State`, from which the ribbons are lit.
 * `OnFrame` refreshes header, badges and banners at intervals, and `_TargetCharStatusID` remembers
 * which status panel is open.
 */
#include "ui/home/dock/HomeDockManager.h"
#include "ui/multi/MultiQuestMenu.h"

#include "app/SceneNames.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/animation/Animator.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/PlayerStatus.h"
#include "ui/character/cards/SkillStatus.h"
#include "ui/character/items/ItemMenu.h"
#include "ui/character/party/PartyMenu.h"
#include "ui/collection/mission/MissionMenu.h"
#include "ui/collection/mission/PanelMissionBannerStatus.h"
#include "ui/collection/mission/PanelMissionMenu.h"
#include "ui/collection/present/PresentMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/framework/widgets/BannerCells.h"
#include "ui/framework/widgets/BannerScrollRect.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/gacha/GachaMenu.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/DockActions.h"
#include "ui/home/dock/HomeSubMenu.h"
#include "ui/home/dock/HomeSubMenuButton.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/QuestScreens.h"
#include "ui/shop/exchange/ChangeItemMenu.h"
#include "ui/shop/sapphire/SapphireMenu.h"
#include "ui/shop/vip/VipCourseBannerButton.h"
#include "userdata/UserDataUser.h"

REFLECT(HomeDockManager, HudManagerBase,
        FIELDS(HeaderPlayerStatus, ButtonBannerPrefab, BannerContentRoot, BannerScrollRect, PointScrollImage,
               HomeVipCourseBannerStatusRoot, VipCourseBannerPrefabButton, commonPanelMissionBanner,
               eventPanelMissionBanner, panelMissionBannerFrame, SubMenuButton, MissionButton, PresentButton, Ribbons,
               CharacterStatus, AnotherNameBG, SkillListBG, SkillListP1, SkillListP2, SkillListP3, SkillListP4),
        METHODS(OnHome, OnQuest, OnMultiQuest, OnParty, OnGacha, OnSubMenu, OnMission, OnItem, OnChangeShop, OnPresent,
                OnBuySapphire));

namespace home_dock
{
constexpr float SecondsBetweenTaps = 1;
constexpr float VoiceFadeOut = 0.3f;

// The panel's backgrounds grow with the number of skills and of stars.
constexpr float OneSkillWidth = 280;
constexpr float WidthPerSkill = 110;
constexpr int FullRarity = 5;
constexpr float FullTitleWidth = 940;
constexpr float WidthPerStar = 40;
} // namespace home_dock

void HomeDockManager::RequestStart(Ref<HomeRootResources> resources)
{
    _Resources = std::move(resources);
    // The header and ribbons are filled before their canvases are asked to open, so they do not
    // appear with old contents.
    _UpdateHeader();
    HutterSelect();
    _RequestStart({CanvasType::ROOT, CanvasType::HEADER, CanvasType::FOOTER});
}

// The root goes last here and comes first in `UnhideMenu`, as the header and footer are opened
// within it.
void HomeDockManager::HideMenu()
{
    _RequestEnd({CanvasType::HEADER, CanvasType::FOOTER});
    _RequestEnd(CanvasType::ROOT);
}

void HomeDockManager::UnhideMenu()
{
    _RequestStart(CanvasType::ROOT);
    _RequestStart({CanvasType::HEADER, CanvasType::FOOTER});
}

void HomeDockManager::CancelHomeMenu()
{
    // Comes first, because clearing after the next line would drop the end requests as well.
    _ClearRequests();
    _RequestEnd({CanvasType::RIGHT_SIDE, CanvasType::LEFT_SIDE, CanvasType::CHARACTER_STATUS});
}

// Can be called repeatedly: a canvas that is already busy gets no second start request.
// `CloseIfBusy` is the counterpart.
void HomeDockManager::OpenUnlessBusy(CanvasType canvas)
{
    if (!CanvasOf(canvas)->IsBusy())
        _RequestStart(canvas);
}

void HomeDockManager::CloseIfBusy(CanvasType canvas)
{
    if (CanvasOf(canvas)->IsBusy())
        _RequestEnd(canvas);
}

// Compares each ribbon's index with the number of the current state, so the order of `Ribbons` has
// to follow the order of `StateType`.
void HomeDockManager::HutterSelect()
{
    for (int tab = 0; const Ref<engine::Image>& ribbon : Ribbons)
        ribbon->SetEnabled(tab++ == static_cast<int>(_State));
}

void HomeDockManager::OnFrame()
{
    // Time adds up only while the dock is busy, because the first test skips the addition
    // otherwise.
    if (!IsBusy() || (_UpdateWiatTimer += engine::Time::Delta()) < _UpdateWaitTime)
        return;
    _UpdateWiatTimer = 0;
    if (CanvasOf(CanvasType::HEADER)->IsBusy())
        _UpdateHeader();
    // Badges and panel mission banners rest while a character's status is shown; the VIP banner
    // below is refreshed either way.
    if (!CanvasOf(CanvasType::CHARACTER_STATUS)->IsBusy())
    {
        UpdateMissionBadge();
        UpdatePresentBadge();
        UpdatePanelMissionBanners();
    }
    _UpdateHomeVipBanner();
}

void HomeDockManager::_UpdateHeader()
{
    // Without user data the header keeps what it last showed.
    if (const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData())
        HeaderPlayerStatus->SetPlayer(user->player);
}

void HomeDockManager::UpdateMissionBadge()
{
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    MissionButton->SetBadge(user->GetMissionCountNormalClear() + user->GetMissionCountDailyClear());
}

void HomeDockManager::UpdatePresentBadge()
{
    if (const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData())
        PresentButton->SetBadge(user->player->unreceived_present_count);
}

// The handlers that call this share one timestamp, so a tap on one button also holds back the
// others. A refused tap does not move the time: of taps at 10.0, 10.6 and 11.1 seconds, the first
// and third count. Asking has an effect, so call it once per tap.
bool HomeDockManager::_IsClickOK()
{
    if (engine::Time::Now() - _LastClickDateTime < home_dock::SecondsBetweenTaps)
        return false;
    _LastClickDateTime = engine::Time::Now();
    return true;
}

// Once the date has changed, every tab leads back through the title, where the new day's bonus is handed out.
bool HomeDockManager::AcceptTab()
{
    // The sound plays even when the date dialog follows. Callers therefore ask `AcceptTab` last,
    // after the checks that refuse a tap silently.
    dock::PlayDecide();
    if (!UserDataSystem::Instance()->HasUnreceivedLoginBonus())
        return true;
    _CreateHasLoginBonusDialog();
    return false;
}

void HomeDockManager::_CreateHasLoginBonusDialog()
{
    // The return to the title runs as a task of this dock, started only when the dialog calls
    // back.
    const auto relaunch = [self = Ref<HomeDockManager>(this)] { self->StartTask(quest_screens::Relaunch()); };
    CommonHudManager::Instance()->Dialog()->RequestStart("日付更新のため一度タイトルに戻ります。", "OK", "", false,
                                                         relaunch, {}, "確認");
}

void HomeDockManager::SelectTab(StateType tab)
{
    // Set first, since `HutterSelect` reads it.
    _State = tab;
    HutterSelect();
}

void HomeDockManager::OnHome()
{
    if (!_IsClickOK() || !AcceptTab())
        return;
    // Fresh data is requested only when coming from another tab; tapping Home while on it just
    // plays the sound. The old state is needed here, so `SelectTab` has to come afterwards.
    if (_State != StateType::HOME)
    {
        UpdatePresentBadge();
        const Ref<UserDataSystem> user = UserDataSystem::Instance();
        user->RequestUpdateUserPartialData();
        user->RequestUpdateMissionCheck();
        user->RequestUpdateDailyMissionCheck();
        user->RequestUpdatePlayerRealTimeInfo();
        _Resources->PanelMissionMenu()->UpdatePanelMission();
    }
    SelectTab(StateType::HOME);
}

void HomeDockManager::OnQuest()
{
    const Ref<QuestMenu> menu = _Resources->QuestMenu();
    if (!_IsClickOK() || menu->CanvasOf(QuestMenu::CanvasType::TOP)->IsBusy() || !AcceptTab())
        return;
    // A second tap on the open tab fetches the story worlds and restarts the menu, but only while
    // it shows quests. Otherwise the tap ends here, with the sound already played.
    if (_State == StateType::QUEST)
    {
        if (!menu->IsShowingQuests())
            return;
        StartTask(QuestMenu::_GetStoryWorld());
        menu->RequestRestart();
    }
    SelectTab(StateType::QUEST);
}

void HomeDockManager::OnMultiQuest()
{
    const Ref<MultiQuestMenu> menu = _Resources->MultiQuestMenu();
    if (!_IsClickOK() || menu->CanvasOf(MultiQuestMenu::CanvasType::TOP)->IsBusy() || !AcceptTab())
        return;
    // Unlike the quest tab, the list is fetched on arrival from another tab. A repeated tap only
    // restarts the menu, provided that its root canvas is busy.
    if (_State == StateType::MULTIQUEST)
    {
        if (menu->CanvasOf(MultiQuestMenu::CanvasType::ROOT)->IsBusy())
            menu->RequestRestart();
    }
    else
        StartTask(MultiQuestMenu::_GetMultiQuestList());
    SelectTab(StateType::MULTIQUEST);
}

void HomeDockManager::OnParty()
{
    const Ref<PartyMenu> menu = _Resources->PartyMenu();
    if (!_IsClickOK() || menu->CanvasOf(PartyMenu::CanvasType::TOP)->IsStartingOrRunning() || !AcceptTab())
        return;
    if (_State == StateType::PARTY)
        menu->RequestRestart();
    SelectTab(StateType::PARTY);
}

void HomeDockManager::OnGacha()
{
    // Also refuses the tap while user data is updating or the gacha banners are loading.
    if (!_IsClickOK() || UserDataSystem::Instance()->IsUpdating() ||
        IconHolderSystem::Instance()->GachaBanner->IsLoading())
        return;
    // On its own top list the gacha's tab does nothing; from any other of its pages it goes back to the top list.
    const bool isMenuMade = _Resources->IsGachaMenuExist();
    // Whether the menu exists is asked first, so that its state is read only from a menu that has
    // been made.
    if ((isMenuMade && _Resources->GachaMenu()->State() == GachaMenu::StateType::PROMOTE) || !AcceptTab())
        return;
    if (_State == StateType::GACHA && isMenuMade)
        _Resources->GachaMenu()->RequestRestart();
    SelectTab(StateType::GACHA);
}

void HomeDockManager::OnSubMenu()
{
    if (!_IsClickOK())
        return;
    dock::PlayDecide();
    _Resources->HomeSubMenu()->RequestStart();
}

void HomeDockManager::OnItem()
{
    if (!_IsClickOK())
        return;
    dock::PlayDecide();
    _Resources->ItemMenu()->RequestStart();
}

void HomeDockManager::OnChangeShop()
{
    if (!_IsClickOK())
        return;
    dock::PlayDecide();
    // A local copy for the callbacks to hold, which lets them look the dock up when they run.
    const Ref<HomeRootResources> resources = _Resources;
    // The first callback hides the footer for the shop. The second brings it back and refreshes
    // the present badge, so the two have to stay a pair.
    _Resources->ChangeItemMenu()->RequestStart([resources] { resources->HomeDock()->HideFooterMenu(); },
                                               [resources] {
                                                   const Ref<HomeDockManager> dock = resources->HomeDock();
                                                   dock->UnhideFooterMenu();
                                                   dock->UpdatePresentBadge();
                                               });
}

void HomeDockManager::OnBuySapphire()
{
    dock::PlayDecide();
    CommonHudManager::Instance()->SapphireMenu()->RequestStart();
}

void HomeDockManager::OnPresent()
{
    if (!_IsClickOK())
        return;
    dock::PlayDecide();
    // Runs later than the tap, when the dock may be gone, hence the test of `self` before anything
    // is touched.
    _Resources->PresentMenu()->RequestStart([self = Ref<HomeDockManager>(this)] {
        if (!self)
            return;
        self->UpdatePresentBadge();
        // What the box paid may have cleared a mission (today's gold, say): ask for the missions again so that the
        // badge, refreshed each second from them, counts the new reward without waiting for another tab.
        const Ref<UserDataSystem> user = UserDataSystem::Instance();
        user->RequestUpdateMissionCheck();
        user->RequestUpdateDailyMissionCheck();
        self->_Resources->PanelMissionMenu()->UpdatePanelMission();
    });
}

void HomeDockManager::OnMission()
{
    if (!_IsClickOK())
        return;
    dock::PlayDecide();
    // Updates the badge alone, while `onClose` also refreshes the panel missions. Both test
    // `self`, as they run after this handler has returned.
    const auto onBadge = [self = Ref<HomeDockManager>(this)] {
        if (self)
            self->UpdateMissionBadge();
    };
    const auto onClose = [self = Ref<HomeDockManager>(this)] {
        if (!self)
            return;
        self->UpdateMissionBadge();
        self->_Resources->PanelMissionMenu()->UpdatePanelMission();
    };
    _Resources->MissionMenu()->RequestStart(onBadge, onClose);
}

// Fills one panel per party place, four at most. An empty member is passed on too and leaves its
// panel without skills, but places beyond the end of a shorter party keep what they showed.
void HomeDockManager::SetCharacter(const UserDataCharacters& party)
{
    using namespace home_dock;
    const std::array skillRows{&SkillListP1, &SkillListP2, &SkillListP3, &SkillListP4};
    for (size_t slot = 0; slot < party.size() && slot < skillRows.size(); ++slot)
    {
        const Shared<UserDataCharacter>& member = party[slot];
        CharacterStatus.at(slot)->SetCharacter(member);

        const auto skills = member ? member->SortedActiveSkills() : std::vector<UserDataActiveSkill>();
        for (size_t index = 0; const Ref<SkillStatus>& row : *skillRows[slot])
        {
            // Rows past the last skill are hidden: with two skills, rows 0 and 1 are shown and
            // filled. `SetSkill` is reached only for an index that exists.
            parts::Show(row->Face, index < skills.size());
            if (index < skills.size())
                row->SetSkill(skills[index]);
            ++index;
        }
        // The signed size matters for an empty place: no skills gives -1 * 110 + 280 = 170, where
        // an unsigned count would wrap round. One skill gives 280, three give 500.
        SkillListBG.at(slot)->SetWidth((std::ssize(skills) - 1) * WidthPerSkill + OneSkillWidth);
        // Five stars give the full 940, three give 940 - 40 * 2 = 860, and an empty place counts
        // as none and gives 740.
        AnotherNameBG.at(slot)->SetWidth(FullTitleWidth - WidthPerStar * (FullRarity - (member ? member->rare() : 0)));
    }
}

void HomeDockManager::PlayPanelClosing(int slot)
{
    CharacterStatus.at(slot)->GetComponent<engine::Animator>()->SetTrigger("OnDisable");
}

// `charId` counts from 1 and `_TargetCharStatusID` from 0, with -1 for no open panel. Asking for
// the panel that is already open does nothing.
void HomeDockManager::CallCharacterStatusMenu(int charId)
{
    if (charId == _TargetCharStatusID + 1)
        return;
    // Relies on the old target, so it runs before the new one is stored. Going from panel 1 to
    // `charId` 2, slot 0 plays its closing animation, the other slots are hidden, and slot 1 is
    // then shown.
    for (int slot = 0; slot < std::ssize(CharacterStatus); ++slot)
    {
        if (slot == _TargetCharStatusID)
            PlayPanelClosing(slot);
        else
            parts::Hide(CharacterStatus[slot]);
    }
    _TargetCharStatusID = charId - 1;
    const Ref<::CharacterStatus> panel = CharacterStatus.at(_TargetCharStatusID);
    parts::Show(panel, true);
    _RequestStartAndEnd(CanvasType::CHARACTER_STATUS, {CanvasType::RIGHT_SIDE, CanvasType::LEFT_SIDE});

    // Fades out the previous character's voice before the new greeting starts; the other way
    // round, the stop would hit the greeting too.
    AudioSystem::Instance()->StopCategory(AudioCategoryType::PlVoice, home_dock::VoiceFadeOut);
    // A negative id marks a panel without a character, which has no master data to take a greeting
    // from.
    if (panel->CharacterIdNum() >= 0)
        AudioSystem::Instance()->Play(
            MasterDataSystem::Instance()->CharacterData().GetData(panel->CharacterIdNum())->voice_greeting_id);
}

void HomeDockManager::CancelCharacterStatusMenu()
{
    // With no panel open there is nothing to close, and -1 would not be a valid index for
    // `PlayPanelClosing`.
    if (_TargetCharStatusID == -1)
        return;
    // Also while it is still opening: otherwise a quick swipe back would leave the side panels closed.
    if (CanvasOf(CanvasType::CHARACTER_STATUS)->IsStartingOrRunning())
        _RequestStartAndEnd({CanvasType::RIGHT_SIDE, CanvasType::LEFT_SIDE}, CanvasType::CHARACTER_STATUS);
    // Resets the target and closes the old panel in one step: with slot 2 open, slot 2 plays its
    // animation and -1 remains, so the same panel can be called up again.
    PlayPanelClosing(std::exchange(_TargetCharStatusID, -1));
}
