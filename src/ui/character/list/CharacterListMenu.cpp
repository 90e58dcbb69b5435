/*
 * Shows the player's characters in a scrolling list and hands a tapped one to the character menu.
 * Each opening and each confirmed sort goes through _SetList, which stores the sorted characters
 * in _Shown and restarts the scroll. CharacterListRows reads _Shown through its Menu field to size
 * the content and fill the recycled rows, so _Shown has to be set before the scroll starts.
 * Opening also stores the resources that closing uses.
 */
#include "ui/character/list/CharacterListMenu.h"

#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatusVariants.h"
#include "ui/character/detail/CharacterMenu.h"
#include "ui/character/sort/CharacterSortMenu.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "userdata/UserDataUser.h"

REFLECT(CharacterListMenu, HudManagerBase,
        FIELDS(ListScrollRect, ListCharacterIconContent, ListCharacterIconBase, EditSortType, EditSortOrder, ViewCount,
               MaxCount, NoCharacterText),
        METHODS(OnListBack, OnListSort));
REFLECT(CharacterListRows, engine::Component, FIELDS(Menu));

void CharacterListMenu::RequestStart(std::function<void()> onClose, Ref<HomeRootResources> resources,
                                     Ref<HomeViewRootManager> homeViewRootManager)
{
    _OnClose = std::move(onClose);
    RequestStart(std::move(resources), std::move(homeViewRootManager));
}

void CharacterListMenu::RequestStart(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> homeViewRootManager)
{
    _Resources = std::move(resources);
    _HomeViewRootManager = std::move(homeViewRootManager);
    _RequestStart({CanvasType::ROOT, CanvasType::LIST});
    _Resources->HomeBg()->RequestStart(HomeBgManager::CanvasType::PROFILE);
    // Read before _SetList, because the rows pass it to the bonus icons as they are filled.
    _RaidType = cards::RunningBonusEvent();
    _SetList(true);
}

void CharacterListMenu::RequestEnd()
{
    _RequestEndAllCanvases();
    InternalPrefabClose();
    _Resources->HomeDock()->UnhideHeaderMenu();
}

void CharacterListMenu::InternalPrefabClose()
{
    // An open character menu is asked to close, while one that exists but is not open only passes
    // the close on.
    if (_Resources->IsCharacterMenuExist())
    {
        const Ref<CharacterMenu> menu = _Resources->CharacterMenu();
        if (menu->CanvasOf(CharacterMenu::CanvasType::ROOT)->IsBusy())
            menu->RequestEnd();
        else
            menu->InternalPrefabClose();
    }
}

void CharacterListMenu::_SetList(bool isScrollReset)
{
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    MaxCount->SetText(std::to_string(user->characters.size()));
    // The two counts come from different lists: MaxCount from all the characters in the user data,
    // ViewCount from what ExecSort returned.
    _Shown = CommonHudManager::Instance()->CharacterSortMenu()->ExecSort(user->characters);
    ViewCount->SetText(std::to_string(_Shown.size()));
    NoCharacterText->SetActive(_Shown.empty());
    // Only the rows in sight have cards, which the rows' setup fills as they come into view.
    ListCharacterIconContent->InitScroll(ListCharacterIconContent->ItemCount());
    if (isScrollReset)
        StartTask(_ScrollToTop());
}

engine::Task CharacterListMenu::_ScrollToTop()
{
    // The rows' setup changes the content's height, so the jump waits a frame before it sets a
    // position relative to that height.
    co_await engine::NextFrame();
    ListScrollRect->SetVerticalNormalizedPosition(1.0f);
}

void CharacterListMenu::OnListBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestEnd();
    if (_OnClose)
        _OnClose();
}

void CharacterListMenu::OnListSort()
{
    AudioSystem::Instance()->Play("system_decide_01");
    const Ref<CharacterSortMenu> sort = CommonHudManager::Instance()->CharacterSortMenu();
    // The first callback sorts the list again and then renews the labels; the second only closes
    // the sort menu and leaves the list as it was.
    sort->RequestStart(
        [this, sort] {
            _SetList(true);
            EditSortType->SetText(sort->GetSortTypeString());
            EditSortOrder->SetText(sort->GetSortOrderString());
        },
        [sort] { sort->RequestEnd(); });
}

void CharacterListMenu::OnListIconClick(const std::string& characterId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    _Resources->CharacterMenu()->RequestStart(nullptr, _Resources, _HomeViewRootManager, characterId, _RaidType);
    RequestEnd();
}

void CharacterListRows::OnPostSetupItems()
{
    const Ref<InfiniteScroll> list = GetComponent<InfiniteScroll>();
    // The template row tells how many cards a row holds, taken as at least 1 so that the division
    // below is never by zero.
    const int perRow = std::max(
        static_cast<int>(list->m_ItemBase->GetNode()->GetComponentsInChildren<CharacterStatusSort>(true).size()), 1);
    // Rounds up so that a part-filled last row counts: 10 characters at 4 per row give (10 + 3) /
    // 4 = 3 rows, and no characters give 0.
    const auto rows = (static_cast<int>(Menu->Shown().size()) + perRow - 1) / perRow;
    GetRect()->SizeDelta.y = list->ItemScale() * static_cast<float>(rows);
}

void CharacterListRows::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    const auto& shown = Menu->Shown();
    const std::vector<Ref<CharacterStatusSort>> cards = obj->GetComponentsInChildren<CharacterStatusSort>(true);
    // With 4 cards per row, row 2 starts at character 8; of 10 characters it shows two cards and
    // hides the other two. A row before the start or past the end is switched off whole.
    const int first = itemCount * static_cast<int>(cards.size());
    obj->SetActive(itemCount >= 0 && first < std::ssize(shown));
    if (!obj->IsActiveSelf())
        return;
    const std::string& helperId =
        UserDataSystem::Instance()->GetUserData()->player->helper_character_player_character_id;
    for (int k = 0; k < std::ssize(cards); ++k)
    {
        const Ref<CharacterStatusSort>& card = cards[static_cast<size_t>(k)];
        const int index = first + k;
        // Set both ways, since a recycled row may bring back a card that was hidden at the list's
        // end.
        card->GetNode()->SetActive(index < std::ssize(shown));
        if (index >= std::ssize(shown))
            continue;
        const Shared<UserDataCharacter>& character = shown[static_cast<size_t>(index)];
        card->SetCharacter(character);
        // The helper is matched by id, while the master row is found by character_id; the two are
        // not interchangeable.
        card->SetGuest(character->id == helperId);
        card->SetBonusIcons(MasterDataSystem::Instance()->CharacterData().GetData(character->character_id),
                            Menu->ShownRaidType());
        card->SetIndex(index);
        card->SetButtonCallback(
            CharacterStatus::Callback([menu = Menu](const std::string& id) { menu->OnListIconClick(id); }));
    }
}
