#include "ui/home/HomeRootManager.h"

#include "engine/render/Camera.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/gacha/GachaMenu.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/home/view/HomeMultiViewManager.h"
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
    _HomeViewHomeManager = ViewManager->GetView<HomeViewHomeManager>(HOME);
    const UserDataCharacters party = UserDataSystem::Instance()->GetUserData()->GetPartyCharacters();
    _HomeViewHomeManager->clear_NowIndex();
    _HomeViewHomeManager->InitStage();
    _HomeResources->HomeDock()->SetCharacter(party);

    for (int position = 1; const Shared<UserDataCharacter>& member : party)
    {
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
        if (const auto row = MasterDataSystem::Instance()->CharacterData().GetData(menu->GetPromoteCharacterId()))
            view->SetCharacter(row->model_id, 1, row->gender() + row->personality(), EntryAction, row->is_big());
        menu->ClearPromoteSwapping();
    }
    ViewManager->SetView(GACHA);
}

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

void HomeRootManager::_SetMultiQuestRoomView()
{
    using enum HomeViewRootManager::ViewType;
    const Ref<HomeMultiViewManager> view = ViewManager->GetView<HomeMultiViewManager>(MULTIQUEST_ROOM);
    MultiQuestMenu& menu = *_HomeResources->MultiQuestMenu();
    const std::vector<int64_t> slots = menu.RoomPlayerIdsInSlot();
    const std::vector<int> positions = menu.RoomPartyPositionInSlot();
    // A player's place in this list is the colour of its panels.
    _PlayerColorIdList.clear();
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
        if (slot >= std::ssize(positions) || slot >= std::ssize(slots) || positions[slot] == -1)
        {
            clear();
            continue;
        }
        Shared<UserDataCharacter> character;
        if (slots[slot] == own.player->short_id)
            character = own.GetPartyCharacter(positions[slot] + 1);
        else if (const auto other = UserDataSystem::Instance()->GetSharedPlayer(slots[slot]);
                 other && positions[slot] < std::ssize(other->PartyCharacters))
            character = other->PartyCharacters[positions[slot]];
        const auto row =
            character ? MasterDataSystem::Instance()->CharacterData().GetData(character->character_id) : nullptr;
        if (!row)
        {
            clear();
            continue;
        }
        menu.SetPanelColor(
            slot, static_cast<int>(std::ranges::find(_PlayerColorIdList, slots[slot]) - _PlayerColorIdList.begin()));
        view->SetCharacter(row->model_id, position, row->gender() + row->personality(), 0, row->is_big());
    }
    ViewManager->SetView(MULTIQUEST_ROOM);
}
