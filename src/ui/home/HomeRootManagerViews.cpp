#include "ui/home/HomeRootManager.h"

#include "engine/render/Camera.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/gacha/GachaMenu.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/home/view/HomeViewGachaManager.h"
#include "ui/home/view/HomeViewHomeManager.h"
#include "ui/home/view/HomeViewManager.h"
#include "ui/home/view/HomeViewQuestManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "userdata/UserDataUser.h"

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
