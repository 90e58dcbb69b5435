/*
 * Runs the top of the party screen: the front member's card, the tabs and page ring that choose a
 * party, and the buttons into other menus. A tab or ring page only records the wanted party;
 * OnFrame then drives _StepPartyChange, which slides the old party out, writes the new number to
 * the user data and slides the new party in. ArrowPushButton locks the menu buttons when a switch
 * or a tap on the stage begins. The menus that replace the top are given _CallBackPartyTopBack,
 * which refills and reopens it. A start method must run first, since it stores the resources and
 * views used later.
 */
#include "ui/character/party/PartyMenu.h"

#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatusVariants.h"
#include "ui/character/cards/PartyMenuEditPartyPage.h"
#include "ui/character/detail/CharacterMenu.h"
#include "ui/character/equipment/EquipmentEditMenu.h"
#include "ui/character/list/CharacterListMenu.h"
#include "ui/character/party/PartyButtonBaseGroup.h"
#include "ui/character/party/PartyMenuEditCharacterPage.h"
#include "ui/character/smith/SmithMenu.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/FixedScrollRect.h"
#include "ui/framework/widgets/SnapScrollRects.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/home/view/HomeViewPartyManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistProgress.h"

REFLECT(PartyMenu, HudManagerBase,
        FIELDS(PlayerStatusWindow, PanelPartyRoot, PartyButton, ActivePartyTubButton, GrayOutPartyButton,
               PartyTopCharacterStatus, PartyPlateScrollRect, PartyPlate, EditPartyPageMaster, EditPartyButtonMaster,
               EditPartyScrollRect, EditPartyPageRoot, EditCharacterPageMaster, EditCharacterButtonMaster,
               EditCharacterScrollRect, EditCharacterPageRoot, PartyNumber, ActivePartyPointers, EditSortType,
               EditSortOrder, FocusCharacterStatus, SelectFaceButton, EditCharacterPageArrowL, EditCharacterPageArrowR,
               EditCharacterPageNoCharacter),
        METHODS(OnTopPartyChange, OnPartyMenuTopEquip, OnPartyMenuTopSmith, OnCharacterListMenu, OnCharacterDetailMenu,
                OnPartyMenuTopEdit, OnEditOk, OnEditBack, OnEditSort, OnEditCharacterArrow));

namespace party_menu
{
/// How far the status window and the 3D party slide out during a party switch, and how long each way takes.
constexpr float WindowSlide = 1480.0f;
constexpr float AnchorSlide = 4.2f;
// Both slides share this time, so the window is out of the way too when the party's slide reports
// its end.
constexpr float SlideSeconds = 0.2f;

void SetX(const Ref<engine::UiRect>& rect, float x)
{
    // A missing rect is skipped without stalling a switch, because the tween's end and not the
    // move sets _IsPartyMoved.
    if (rect)
        rect->AnchoredPosition.x = x;
}
} // namespace party_menu

void PartyMenu::OnCreated()
{
    PartyTopCharacterStatus->SetButtonCallback(
        CharacterStatus::Callback([this](const std::string& id) { OnCallbackPartyMenuTopFace(id); }));
    PartyPlateScrollRect->onChangeItem.Add(this,
                                           [this](int page, const Ref<engine::Node>&) { _OnPartyPlateChange(page); });
}

void PartyMenu::PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

Shared<UserDataUser> PartyMenu::PartyData()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    const Shared<UserDataUser> edit = users->GetUserData(UserDataTag::PARTY_SET);
    return edit ? edit : users->GetUserData();
}

void PartyMenu::_Setup()
{
    _RaidType = cards::RunningBonusEvent();
    // RequestEnd leaves this set, and OnFrame would then no longer update the top, so each start
    // through here clears it.
    _IsEnding = false;
    _IsEditOnly = false;
}

void PartyMenu::RequestStart(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> home_view_root_manager)
{
    _Setup();
    _Resources = resources;
    _HomeViewRootManager = home_view_root_manager;
    _ViewPartyManager = _HomeViewRootManager->GetView<HomeViewPartyManager>(HomeViewRootManager::ViewType::PARTY);
    _PartyAnchor = _ViewPartyManager->PartyAnchor;
    _RequestStart({CanvasType::ROOT, CanvasType::TOP});
    _UpdatePartyMenuTop();
    _ShowFirstVisitHelp(false);
}

void PartyMenu::RequestSmithStart(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> viewManager)
{
    _Setup();
    _Resources = resources;
    _HomeViewRootManager = viewManager;
    _ViewPartyManager = _HomeViewRootManager->GetView<HomeViewPartyManager>(HomeViewRootManager::ViewType::PARTY);
    _PartyAnchor = _ViewPartyManager->PartyAnchor;
    // No canvas of this menu is opened here; the top first appears when the smith calls
    // _CallBackPartyTopBack.
    _OpenSmith();
}

void PartyMenu::_OpenSmith()
{
    _Resources->SmithMenu()->RequestStart(
        _Resources, _HomeViewRootManager, [this] { _CallBackPartyTopBack(); },
        [this](const std::string& id) { CallbackOnListEquipmentLock(id); });
}

void PartyMenu::RequestEnd(Ref<HomeRootResources> resources)
{
    UserDataSystem::Instance()->CancelEdit();
    // Set before the canvases are asked to close, so that OnFrame stops refilling the 3D party
    // while they do.
    _IsEnding = true;
    _RequestEndAllCanvases();
    // Taken from the caller, so the steps below also work if this menu has not been started yet.
    _Resources = resources;
    _Resources->HomeDock()->UnhideHeaderMenu();
    InternalPrefabClose();
}

void PartyMenu::InternalPrefabClose()
{
    if (!_Resources)
        return;
    // The character and list menus pass the close on even when they are not open themselves, while
    // the smith and equipment menus are only closed if open.
    if (_Resources->IsCharacterMenuExist())
    {
        const Ref<CharacterMenu> menu = _Resources->CharacterMenu();
        if (menu->CanvasOf(CharacterMenu::CanvasType::ROOT)->IsBusy())
            menu->RequestEnd();
        else
            menu->InternalPrefabClose();
    }
    if (_Resources->IsCharacterListMenuExist())
    {
        const Ref<CharacterListMenu> list = _Resources->CharacterListMenu();
        if (list->CanvasOf(CharacterListMenu::CanvasType::ROOT)->IsBusy())
            list->RequestEnd();
        else
            list->InternalPrefabClose();
    }
    if (_Resources->IsSmithMenuExist())
    {
        const Ref<SmithMenu> smith = _Resources->SmithMenu();
        if (smith->CanvasOf(SmithMenu::CanvasType::ROOT)->IsBusy())
            smith->RequestEnd();
    }
    if (_Resources->IsEquipmentEditMenuExist())
    {
        const Ref<EquipmentEditMenu> edit = _Resources->EquipmentEditMenu();
        if (edit->CanvasOf(EquipmentEditMenu::CanvasType::ROOT)->IsBusy())
            edit->RequestEnd();
    }
}

void PartyMenu::RequestRestart()
{
    // Drops an open edit first, so that the top is refilled from the live data. The dock is
    // reached through _Resources, so an earlier start must have set it.
    UserDataSystem::Instance()->CancelEdit();
    _RequestEndAllCanvases();
    _Resources->HomeDock()->UnhideMenu();
    InternalPrefabClose();
    _RaidType = cards::RunningBonusEvent();
    _RequestStart({CanvasType::ROOT, CanvasType::TOP});
    _UpdatePartyMenuTop();
}

void PartyMenu::_ShowFirstVisitHelp(bool isEdit)
{
    PersistProgress::Progress& progress = PersistProgress::progress.Data();
    // A reference into the saved progress, so setting it below changes what Flush writes. The top
    // and the editor have a flag each.
    bool& isDone = isEdit ? progress.DoneTutorialPartyEdit : progress.DoneTutorialParty;
    if (isDone)
        return;
    // Marked and saved before the help opens, so closing the app while it shows does not bring it
    // up again.
    isDone = true;
    PersistProgress::progress.Flush();
    constexpr int PartyHelp = 6;
    constexpr int PartyEditHelp = 8;
    CommonHudManager::Instance()->TutorialMenu()->RequestCount(isEdit ? PartyEditHelp : PartyHelp);
}

void PartyMenu::_UpdatePartyMenuTop()
{
    _PartyChangeInit();
    _Resources->HomeDock()->UnhideHeaderMenu();
    _UpdatePartyMenuTopStatus();
    _Resources->HomeBg()->RequestStart(HomeBgManager::CanvasType::PARTY);
}

void PartyMenu::_PartyChangeInit()
{
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    PartyPlate->SetActive(user->IsMultiPartySet());
    // With a single party there is nothing to choose, so the tabs are hidden along with the ring.
    if (!user->IsMultiPartySet())
    {
        PanelPartyRoot->SetActive(false);
        return;
    }
    PanelPartyRoot->SetActive(true);
    _UpdatePartyPlate(*user);
    for (size_t i = 0; i < PartyButton.size(); ++i)
    {
        // Buttons count from 0 and parties from 1. Each selectable tab needs an entry in both mark
        // lists, as at() throws past their end.
        const int number = static_cast<int>(i) + 1;
        const bool isSelectable = user->IsPartySelectable(number);
        const bool isCurrent = user->player->party_number == number;
        PartyButton[i]->SetActive(isSelectable);
        if (!isSelectable)
            continue;
        ActivePartyTubButton.at(i)->SetActive(isCurrent);
        GrayOutPartyButton.at(i)->SetActive(!isCurrent);
    }
}

void PartyMenu::_UpdatePartyPlate(const UserDataUser& user)
{
    // Pages hold only the selectable parties, so page and party number can drift apart: with 1, 2
    // and 4 selectable, page 2, counted from 0, is party 4.
    std::vector<int> numbers;
    for (int number = 1; number <= DEFINES::PLAYER_MAX_PARTY; ++number)
        if (user.IsPartySelectable(number))
            numbers.push_back(number);
    // The scroll is rebuilt only when the set of parties changes; otherwise the pages are refilled
    // in place. The numbers are stored before the rebuild because _OnPartyPlateChange looks pages
    // up in them.
    if (numbers != _PlatePartyNumbers)
    {
        _PlatePartyNumbers = numbers;
        PartyPlateScrollRect->InitScroll(static_cast<int>(numbers.size()));
    }

    const auto& pages = PartyPlateScrollRect->ItemList();
    for (size_t page = 0; page < pages.size() && page < numbers.size(); ++page)
    {
        const int number = numbers[page];
        pages[page]
            ->FindDescendant("PlateNumber")
            ->GetComponent<engine::Text>()
            ->SetText(engine::Format("パーティ {}", number));
        const auto members = user.GetPartyCharacters(number);
        // Asking for the list makes missing copies at once, so the faces can be filled before the
        // group's first frame. The shorter of faces and members sets how many are filled.
        const auto& faces = pages[page]->GetComponentInChildren<PartyButtonBaseGroup>()->PartyButtonBaseGroupList();
        for (size_t position = 0; position < faces.size() && position < members.size(); ++position)
        {
            const Ref<engine::Image> picture =
                faces[position]->FindDescendant("Picture")->GetComponent<engine::Image>();
            const Shared<UserDataCharacter>& member = members[position];
            const auto row =
                member ? MasterDataSystem::Instance()->CharacterData().GetData(member->character_id) : nullptr;
            // An empty place or a character without a master row clears the picture, which may
            // still show an earlier member.
            picture->Sprite = row ? cards::FaceOf(*row, member->is_break) : nullptr;
        }
    }
    // The distance from the start is the page: party 4 in 1, 2, 4 gives 2. If the current party is
    // not among the pages, the ring stays where it is.
    const auto shown = std::ranges::find(numbers, user.player->party_number);
    if (shown != numbers.end() && PartyPlateScrollRect->CurrentItemNo() != shown - numbers.begin())
        PartyPlateScrollRect->ChangePage(static_cast<int>(shown - numbers.begin()));
}

void PartyMenu::_OnPartyPlateChange(int page)
{
    if (page < 0 || page >= std::ssize(_PlatePartyNumbers))
        return;
    const int number = _PlatePartyNumbers[static_cast<size_t>(page)];
    // During a switch the target counts as the party shown, since the stored number changes only
    // halfway through. A matching page is ignored, so turning the ring to the current party from
    // code starts no switch.
    const int shown = IsPartyChanged ? changePartyNum : UserDataSystem::Instance()->GetUserData()->player->party_number;
    if (number == shown)
        return;
    AudioSystem::Instance()->Play("system_swipe");
    _RequestPartyChange(number);
}

void PartyMenu::_RequestPartyChange(int partyNum)
{
    // A new request before the CHANGE step simply replaces the number, because that step is what
    // writes it to the user data.
    changePartyNum = partyNum;
    IsPartyChanged = true;
    ArrowPushButton = false;
}

void PartyMenu::_UpdatePartyMenuTopStatus()
{
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    const Shared<UserDataCharacter> member =
        user->GetPartyCharacters(user->player->party_number).at(static_cast<size_t>(_CurrentPositionIndex));
    PartyTopCharacterStatus->SetCharacter(member);
    // With nobody in the place, the bonus icons and _CurrentDetailCharacterId are not touched
    // here.
    if (member)
    {
        PartyTopCharacterStatus->SetBonusIcons(
            MasterDataSystem::Instance()->CharacterData().GetData(member->character_id), _RaidType);
        _CurrentDetailCharacterId = member->id;
    }
    // Ends the lock set by a tap that brought another member to the front.
    ArrowPushButton = true;
}

Shared<UserDataCharacter> PartyMenu::_GetCurrentCharacter() const
{
    const Shared<UserDataUser> data = PartyData();
    return data->GetPartyCharacters(data->player->party_number).at(static_cast<size_t>(_CurrentPositionIndex));
}

void PartyMenu::OnFrame()
{
    if (!IsBusy())
        return;
    if (CanvasOf(CanvasType::EDIT)->IsBusy())
        _UpdateEdit();
    // A top asked to close looks after the stage no more: the screen that replaced it has switched the stage off, and
    // the top's refill would bring it back behind that screen whenever the stage's fade ended before the top's close.
    if (_IsOpenAndStaying(CanvasType::TOP) && !_IsEnding)
        _UpdateParty();
}

void PartyMenu::_UpdateParty()
{
    // A tap on the stage locks the buttons until its outcome is known: the refresh below unlocks
    // them if the front member changed, and _ButtonLock if not.
    if (_ViewPartyManager->TapJudge())
    {
        ArrowPushButton = false;
        StartTask(_ButtonLock());
    }
    if (_ViewPartyManager->SelectCharacterIndex != _CurrentPositionIndex)
    {
        _CurrentPositionIndex = _ViewPartyManager->SelectCharacterIndex;
        _UpdatePartyMenuTopStatus();
    }
    // While a slide is awaited, the stage is left alone.
    if (IsPartyChanged && !_StepPartyChange())
        return;
    // Brings the 3D party back when its view is idle, as after a menu for which it was switched
    // off.
    if (!_ViewPartyManager->IsBusy())
        _UpdatePartyView();
}

void PartyMenu::PartyChangePlayerStatusAnimation(float from, float to)
{
    engine::Tween::Value(GetNode(), from, to, {.Time = party_menu::SlideSeconds},
                         [this](float x) { _CallBackPlayerStatusWindowMove(x); });
}

void PartyMenu::PartyChangeAnimation(float from, float to)
{
    engine::Tween::Value(GetNode(), from, to,
                         {.Time = party_menu::SlideSeconds, .OnComplete = [this] { _CallBackMoveComp(); }},
                         [this](float x) { _CallBackAnchrMove(x); });
}

void PartyMenu::_CallBackPlayerStatusWindowMove(float x)
{
    party_menu::SetX(PlayerStatusWindow, x);
}

void PartyMenu::_CallBackAnchrMove(float x)
{
    party_menu::SetX(_PartyAnchor, x);
}

void PartyMenu::_CallBackMoveComp()
{
    _IsPartyMoved = true;
}

bool PartyMenu::_StepPartyChange()
{
    using namespace party_menu;
    // Runs at most one step per frame. CHANGE is entered twice: first with _IsPartyMoved set, to
    // swap the party out of sight, then with it cleared, to start the slide in.
    switch (_PartyChangeState)
    {
    case PartyChange::START:
        PartyChangePlayerStatusAnimation(0, WindowSlide);
        PartyChangeAnimation(0, AnchorSlide);
        _PartyChangeState = PartyChange::OUT;
        return true;
    case PartyChange::OUT:
        if (!_IsPartyMoved)
            return false;
        _PartyChangeState = PartyChange::CHANGE;
        return true;
    case PartyChange::CHANGE:
        if (_IsPartyMoved)
        {
            const Ref<UserDataSystem> users = UserDataSystem::Instance();
            // The number is applied before the refill, because _UpdatePartyMenuTop reads the live
            // data.
            users->StartUserDataEdit(UserDataTag::PARTY_NUMBER_SET);
            users->GetUserData(UserDataTag::PARTY_NUMBER_SET)->player->party_number = changePartyNum;
            users->ApplyEdit();
            // Both jump to the other side while out of sight, the window from 1480 to -1480 and
            // the party from 4.2 to -4.2, so the new party enters from the side opposite to where
            // the old one left.
            SetX(PlayerStatusWindow, -WindowSlide);
            SetX(_PartyAnchor, -AnchorSlide);
            _UpdatePartyMenuTop();
            // Also clears _IsPartyMoved, which takes the next frame past this branch to the slide
            // in.
            _UpdatePartyView();
            return true;
        }
        PartyChangePlayerStatusAnimation(-WindowSlide, 0);
        PartyChangeAnimation(-AnchorSlide, 0);
        _PartyChangeState = PartyChange::IN;
        return true;
    case PartyChange::IN:
        if (!_IsPartyMoved)
            return false;
        _PartyChangeState = PartyChange::END;
        return true;
    case PartyChange::END:
        _IsPartyMoved = false;
        _PartyChangeState = PartyChange::START;
        // Cleared before the ring is refreshed, so that _OnPartyPlateChange compares with the
        // stored party and not with a dropped request.
        IsPartyChanged = false;
        ArrowPushButton = true;
        // A page turned while the new party slid in is dropped, as a tab tapped then is: the ring shows the party.
        _PartyChangeInit();
        return true;
    }
    return true;
}

void PartyMenu::_UpdatePartyView()
{
    const Shared<UserDataUser> data = PartyData();
    const auto members = data->GetPartyCharacters(data->player->party_number);
    for (int position = 1; position <= DEFINES::PLAYER_PARTY_MEMBER_COUNT; ++position)
    {
        // Positions count from 1 in the view and from 0 in the list; at() throws if the list has
        // fewer than PLAYER_PARTY_MEMBER_COUNT places.
        const Shared<UserDataCharacter>& member = members.at(static_cast<size_t>(position - 1));
        const auto row = member ? MasterDataSystem::Instance()->CharacterData().GetData(member->character_id) : nullptr;
        // Covers both an empty place and a missing master row; without the clearing, the previous
        // party's character could stay in that position.
        if (!row)
        {
            _ViewPartyManager->ClearCharacter(position);
            continue;
        }
        _ViewPartyManager->SetCharacter(row->model_id, position, row->gender() + row->personality(),
                                        row->party_personality(), false, row->is_big());
        _ViewPartyManager->SetCharacterMotion(position);
    }
    _HomeViewRootManager->SetView(HomeViewRootManager::ViewType::PARTY);
    _IsPartyMoved = false;
}

engine::Task PartyMenu::_ButtonLock()
{
    const Ref<HomeViewPartyManager> view = _ViewPartyManager;
    while (!view->IsMoved)
        co_await engine::NextFrame();
    // If the front member changed, _UpdatePartyMenuTopStatus does the unlocking, so this serves
    // the tap that changed nothing.
    if (!ArrowPushButton && view->SelectCharacterIndex == _CurrentPositionIndex)
        ArrowPushButton = true;
}

void PartyMenu::_CallBackPartyTopBack()
{
    // Refilled on every return, since the menu that just closed may have changed what the card and
    // tabs show.
    _UpdatePartyMenuTop();
    _RequestStart({CanvasType::ROOT, CanvasType::TOP});
}

void PartyMenu::OnTopPartyChange(int partyNum)
{
    PlayDecide();
    // A tap on the tab of the stored party plays the sound and does nothing more.
    if (partyNum == UserDataSystem::Instance()->GetUserData()->player->party_number)
        return;
    _RequestPartyChange(partyNum);
}

void PartyMenu::OnPartyMenuTopEquip()
{
    if (!ArrowPushButton)
        return;
    PlayDecide();
    _PartyChangeInit();
    if (const Shared<UserDataCharacter> member = _GetCurrentCharacter())
        _CurrentDetailCharacterId = member->id;
    _Resources->EquipmentEditMenu()->RequestStart(
        _CurrentDetailCharacterId, _CurrentPositionIndex, _Resources, _HomeViewRootManager,
        [this] { _CallBackPartyTopBack(); }, [this](const std::string& id) { CallbackOnListEquipmentLock(id); });
    _RequestEnd({CanvasType::ROOT, CanvasType::TOP});
}

void PartyMenu::OnPartyMenuTopSmith()
{
    if (!ArrowPushButton)
        return;
    PlayDecide();
    _OpenSmith();
    _RequestEnd({CanvasType::ROOT, CanvasType::TOP});
}

void PartyMenu::OnCharacterListMenu()
{
    if (!ArrowPushButton)
        return;
    PlayDecide();
    _Resources->CharacterListMenu()->RequestStart([this] { _CallBackPartyTopBack(); }, _Resources,
                                                  _HomeViewRootManager);
    _RequestEnd({CanvasType::ROOT, CanvasType::TOP});
    // Switches the 3D party off behind the list. Once the top is open again, _UpdateParty finds
    // the view idle and fills it anew.
    _HomeViewRootManager->SetView(HomeViewRootManager::ViewType::NONE);
}

void PartyMenu::OnCharacterDetailMenu()
{
    if (!ArrowPushButton)
        return;
    PlayDecide();
    _Resources->CharacterMenu()->RequestStart([this] { _CallBackPartyTopBack(); }, _Resources, _HomeViewRootManager,
                                              _CurrentDetailCharacterId, _RaidType);
    _RequestEnd({CanvasType::ROOT, CanvasType::TOP});
    _HomeViewRootManager->SetView(HomeViewRootManager::ViewType::NONE);
}

void PartyMenu::OnPartyMenuTopEdit()
{
    if (!ArrowPushButton)
        return;
    PlayDecide();
    _Resources->HomeDock()->HideMenu();
    // ROOT stays open here, unlike on the way to another menu, because the editor is a canvas of
    // this same menu.
    _RequestEnd(CanvasType::TOP);
    _RequestStart(CanvasType::EDIT);
    _HomeViewRootManager->SetView(HomeViewRootManager::ViewType::NONE);
    _SetupEdit();
    _ShowFirstVisitHelp(true);
    _Resources->HomeBg()->RequestStart(HomeBgManager::CanvasType::PARTY);
}

void PartyMenu::OnCallbackPartyMenuTopFace(const std::string&)
{
    // The id from the card is not used: the character is looked up by the front position, in the
    // open party edit's copy if there is one.
    CommonHudManager::Instance()->CharacterStatusMenu()->RequestStart(_GetCurrentCharacter(), true);
}

void PartyMenu::CallbackOnListEquipmentLock(const std::string& equipmentId)
{
    CharacterStatusMenu::CallbackOnListEquipmentLock(equipmentId);
}
