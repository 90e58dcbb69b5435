/*
 * Fills the home screen's 3D views with what the matching menu or the player's data says should be
 * on show, and then switches the view manager to them. The setters with something to show fetch
 * their view, put characters, models or camera in place and call `SetView` last, so the view is
 * ready when it is chosen. Requests that the gacha and book menus raise as flags are consumed
 * here: the setter acts on them and clears them, so the next call does not repeat them. Positions
 * in a view count from 1, while room slots and party lists count from 0.
 */
#include "ui/home/HomeRootManager.h"

#include "engine/render/Camera.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/collection/book/BookMenu.h"
#include "ui/gacha/GachaMenu.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/home/view/HomeMultiViewManager.h"
#include "ui/home/view/HomeViewBookManager.h"
#include "ui/home/view/HomeViewGachaManager.h"
#include "ui/home/view/HomeViewHomeManager.h"
#include "ui/home/view/HomeViewManager.h"
#include "ui/home/view/HomeViewQuestManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "ui/multi/MultiQuestMenu.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataSharedPlayer.h"

void HomeRootManager::_ClearView()
{
    ViewManager->SetView(HomeViewRootManager::ViewType::NONE);
}

void HomeRootManager::_SetHomeView()
{
    using enum HomeViewRootManager::ViewType;
    // Kept in a field, unlike the views of the other setters, which are only fetched into locals.
    _HomeViewHomeManager = ViewManager->GetView<HomeViewHomeManager>(HOME);
    const UserDataCharacters party = UserDataSystem::Instance()->GetUserData()->GetPartyCharacters();
    _HomeViewHomeManager->clear_NowIndex();
    _HomeViewHomeManager->InitStage();
    _HomeResources->HomeDock()->SetCharacter(party);

    // The position advances for an empty member too, so each character keeps its own place: a
    // party of A, nobody, C puts A at 1, clears 2 and puts C at 3.
    for (int position = 1; const Shared<UserDataCharacter>& member : party)
    {
        // A member whose id has no row in the master data is treated like an empty place.
        if (const auto row =
                member ? MasterDataSystem::Instance()->CharacterData().GetData(member->character_id) : nullptr)
            _HomeViewHomeManager->SetCharacter(row->model_id, position, row->gender() + row->personality(), 0,
                                               row->is_big());
        else
            _HomeViewHomeManager->ClearCharacter(position);
        ++position;
    }
    ViewManager->SetView(HOME);
}

// Both promotion steps below can run in one call. Leaving comes first, so that the leave action
// goes to the characters already standing there and not to the one that the swap brings in.
void HomeRootManager::_SetGachaView()
{
    using enum HomeViewRootManager::ViewType;
    const Ref<HomeViewGachaManager> view = ViewManager->GetView<HomeViewGachaManager>(GACHA);
    const Ref<GachaMenu> menu = _HomeResources->GachaMenu();
    if (menu->State() == GachaMenu::StateType::PROMOTE)
        view->AnchorReset();
    if (menu->IsPromoteClearing())
    {
        constexpr int LeaveAction = 2;
        for (int position = 1; position <= static_cast<int>(view->TargetTextures.size()); ++position)
            if (view->IsCharacterExist(position))
                view->CallCharacterAction(position, LeaveAction);
        menu->ClearPromoteClearing();
    }
    if (menu->IsPromoteSwapping())
    {
        constexpr int EntryAction = 1;
        view->AnchorReset();
        // With no row for the promoted character nobody is placed, but the request is still
        // cleared below and is not tried again.
        if (const auto row = MasterDataSystem::Instance()->CharacterData().GetData(menu->GetPromoteCharacterId()))
            view->SetCharacter(row->model_id, 1, row->gender() + row->personality(), EntryAction, row->is_big());
        menu->ClearPromoteSwapping();
    }
    ViewManager->SetView(GACHA);
}

// Only prepares the quest view and does not switch to it. The point holder comes out of its loaded
// template, so this has to wait until the templates are in memory; before that the getter gives an
// empty reference.
void HomeRootManager::_InitializeQuestAndDungeonView()
{
    ViewManager->GetView<HomeViewQuestManager>(HomeViewRootManager::ViewType::QUEST)
        ->Initialize(_HomeResources->HomePointHolder());
}

void HomeRootManager::_SetMultiQuestTopView()
{
    using enum HomeViewRootManager::ViewType;
    ViewManager->GetView<HomeViewManager>(MULTIQUEST_TOP)->SetOther("other_em032", 1);
    ViewManager->SetView(MULTIQUEST_TOP);
}

void HomeRootManager::_SetBookDetailView()
{
    using enum HomeViewRootManager::ViewType;
    const Ref<HomeViewBookManager> view = ViewManager->GetView<HomeViewBookManager>(BOOK);
    const Ref<BookMenu> book = _HomeResources->BookMenu();
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // The reset has to come before the camera is set below, or it would undo the new position.
    if (book->ResetFlag())
    {
        view->ResetCamera();
        book->SetResetFlag(false);
    }
    // The entry's own correction is added to what the menu asks for, the angle by half and the
    // height in full. With a menu rotation of 10 and a record angle of 30 the camera gets 10 + 15
    // = 25. An entry without a record adds nothing.
    const auto setCamera = [&](MATERIAL_TYPE kind) {
        const auto record = master->GetBookDataByBookId(kind, book->BookId);
        const float angle = record ? record->camera_angle : 0.0f;
        const float height = record ? record->camera_height : 0.0f;
        view->SetCamera(book->CameraRotateY() + angle / 2.0f, height + book->CameraY(), book->CameraZ());
    };
    switch (book->Mode())
    {
    case BookMenu::ModeType::MONSTAER_DETAIL:
        setCamera(MATERIAL_TYPE::MONSTER);
        if (const auto enemy = master->EnemyDataInfo().GetDataByBookID(book->BookId))
            view->SetEnemy(enemy->model_id, book->ModelScale(), enemy->profile_scale_3d);
        break;
    case BookMenu::ModeType::EQUIPMENT_DETAIL:
        setCamera(MATERIAL_TYPE::EQUIPMENT);
        if (const auto equipment = master->GetEquipmentByBookId(book->BookId))
            view->SetEquipment(equipment->model_id, book->ModelScale(), equipment->profile_scale_3d);
        break;
    case BookMenu::ModeType::CHARACTER_DETAIL:
        setCamera(MATERIAL_TYPE::CHARACTER);
        if (const auto character = master->GetCharacterByBookId(book->BookId))
            view->SetCharacter(character->model_id, character->personality(), book->ModelScale(),
                               character->profile_scale_3d());
        break;
    // In any mode without a detail page, the view is emptied but still switched to.
    default: view->ClearAll(); break;
    }
    ViewManager->SetView(BOOK);
}

engine::Task HomeRootManager::_WaitHomeView()
{
    const Ref<HomeViewBookManager> view =
        ViewManager->GetView<HomeViewBookManager>(HomeViewRootManager::ViewType::BOOK);
    co_await engine::Until([view] { return view->IsBusy(); });
    _HomeResources->BookMenu()->IsStart = true;
}

// Rebuilds the whole room from the menu's slots on each call. A slot ends up either with a
// character and a colour, or cleared with colour -1; nothing is left over from the call before.
void HomeRootManager::_SetMultiQuestRoomView()
{
    using enum HomeViewRootManager::ViewType;
    const Ref<HomeMultiViewManager> view = ViewManager->GetView<HomeMultiViewManager>(MULTIQUEST_ROOM);
    MultiQuestMenu& menu = *_HomeResources->MultiQuestMenu();
    const std::vector<int64_t> slots = menu.RoomPlayerIdsInSlot();
    const std::vector<int> positions = menu.RoomPartyPositionInSlot();
    // A player's place in this list is the colour of its panels.
    _PlayerColorIdList.clear();
    // Ids are kept once, in order of first appearance. Slots of players 70, 70, 55, 81 give the
    // list 70, 55, 81 and so the colours 0, 0, 1, 2. If 70 leaves, 55 moves up to colour 0.
    for (const int64_t id : slots)
    {
        if (std::ranges::count(_PlayerColorIdList, id) == 0)
            _PlayerColorIdList.push_back(id);
    }
    const UserDataUser& own = *UserDataSystem::Instance()->GetUserData();
    for (int slot = 0; slot < 4; ++slot)
    {
        const int position = slot + 1;
        const auto clear = [&] {
            view->ClearCharacter(position);
            menu.SetPanelColor(slot, -1);
        };
        // Both lists may be shorter than the four slots, so the lengths are tested before anything
        // is read. A position of -1 means that no character is chosen, and must not reach the
        // indexing below.
        if (slot >= std::ssize(positions) || slot >= std::ssize(slots) || positions[slot] == -1)
        {
            clear();
            continue;
        }
        Shared<UserDataCharacter> character;
        // The own party is asked for by a number from 1, another player's list is indexed from 0:
        // position 0 is `GetPartyCharacter(1)` here and `PartyCharacters[0]` there.
        if (slots[slot] == own.player->short_id)
            character = own.GetPartyCharacter(positions[slot] + 1);
        else if (const auto other = UserDataSystem::Instance()->GetSharedPlayer(slots[slot]);
                 other && positions[slot] < std::ssize(other->PartyCharacters))
            character = other->PartyCharacters[positions[slot]];
        const auto row =
            character ? MasterDataSystem::Instance()->CharacterData().GetData(character->character_id) : nullptr;
        // Also reached when the other player's data is not held, or their party is shorter than
        // the position says.
        if (!row)
        {
            clear();
            continue;
        }
        // The search cannot miss, as the list was built from these same slots.
        menu.SetPanelColor(
            slot, static_cast<int>(std::ranges::find(_PlayerColorIdList, slots[slot]) - _PlayerColorIdList.begin()));
        view->SetCharacter(row->model_id, position, row->gender() + row->personality(), 0, row->is_big());
    }
    ViewManager->SetView(MULTIQUEST_ROOM);
}
