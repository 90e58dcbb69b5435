/*
 * Shows one character's card, text, large picture and stage model. RequestStart keeps the stage
 * manager and the close callback, then fills both the 2D and the 3D side at once, so the two
 * detail buttons only swap canvases. The picture loads in a task of its own and appears when it is
 * ready, while the model is placed directly in the home's profile view. OnProfileBack gives up the
 * picture, runs the callback and ends the menu, which also empties the stage.
 */
#include "ui/system/profile/ProfileMenu.h"

#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/OnDemandIconHolders.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/view/HomeViewManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataEquipment.h"
#include "userdata/UserDataUser.h"

REFLECT(ProfileMenu, HudManagerBase, FIELDS(_ProfileCharacterStatus, _CharacterIconLL, _CharacterProfileText),
        OPTIONAL_FIELDS(_CharacterProfileTextScrollRect),
        METHODS(OnCharacterDetail2D, OnCharacterDetail3D, OnProfileBack));

namespace profile_menu
{

/// The model stands at the profile view's one place.
constexpr int ModelPosition = 1;
constexpr float PercentScale = 100.0f;

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

} // namespace profile_menu

void ProfileMenu::RequestStart(const Shared<UserDataCharacter>& character, const Ref<HomeRootResources>& resources,
                               const Ref<HomeViewRootManager>& home_view_root_manager, std::function<void()> on_close)
{
    // Stored before _SetProfile, because _Set3D reaches the stage through it, as RequestEnd does
    // later.
    _HomeViewRootManager = home_view_root_manager;
    _OnClose = std::move(on_close);
    _RequestStart({CanvasType::ROOT, CanvasType::TOP, CanvasType::View2D});
    resources->HomeBg()->RequestStart(HomeBgManager::CanvasType::PROFILE);
    _SetProfile(*character);
}

void ProfileMenu::RequestEnd()
{
    // The model is removed while the profile view is still the selected one; the view is then
    // switched to NONE before the canvases end.
    _HomeViewRootManager->GetView<HomeViewManager>(HomeViewRootManager::ViewType::PROFILE)
        ->ClearCharacter(profile_menu::ModelPosition);
    _HomeViewRootManager->SetView(HomeViewRootManager::ViewType::NONE);
    _RequestEndAllCanvases();
}

void ProfileMenu::OnCharacterDetail2D()
{
    profile_menu::PlayDecide();
    _RequestStartAndEnd(CanvasType::View2D, CanvasType::View3D);
}

void ProfileMenu::OnCharacterDetail3D()
{
    profile_menu::PlayDecide();
    _RequestStartAndEnd(CanvasType::View3D, CanvasType::View2D);
}

void ProfileMenu::OnProfileBack()
{
    profile_menu::PlayDecide();
    IconHolderSystem::Instance()->CharacterPlXL->UnloadIcon();
    // Hidden until the next load finishes, so the next visit does not open on the previous
    // character's picture.
    _CharacterIconLL->GetNode()->SetActive(false);
    if (_OnClose)
        _OnClose();
    RequestEnd();
}

void ProfileMenu::_SetProfile(const UserDataCharacter& character)
{
    // The card takes the character from the current user data by id, whereas the picture below
    // follows the object that was passed in.
    _ProfileCharacterStatus->SetCharacter(UserDataSystem::Instance()->GetUserData()->GetCharacter(character.id));
    const auto data = MasterDataSystem::Instance()->CharacterData().GetData(character.character_id);
    // Without a master row only the card changes; text, picture and model are left as they were.
    if (!data)
        return;
    _CharacterProfileText->SetText(data->detail());
    _Set2D(character.is_break, *data);
    _Set3D(character.id);
}

// Picture, offset and scale are chosen by the same flag and must stay together, since each image
// has its own placement. The scale is stored in percent: 120 becomes 1.2.
void ProfileMenu::_Set2D(bool is_break, const MasterDataCharacterRow& data)
{
    const std::string& image = is_break ? data.brave_image_id() : data.model_id;
    const int x = is_break ? data.brave_image_x() : data.profile_x();
    const int y = is_break ? data.brave_image_y() : data.profile_y();
    const float scale = (is_break ? data.brave_image_scale() : data.profile_scale()) / profile_menu::PercentScale;
    StartTask(_Set2DIconSquence(image));

    // The offset is from the picture's own anchor in its frame; moving the node itself would be taken as a move
    // from wherever the last layout left it, and the picture would drift on every later visit.
    _CharacterIconLL->GetRect()->AnchoredPosition = {static_cast<float>(x), static_cast<float>(y)};
    _CharacterIconLL->GetNode()->SetLocalScale({scale, scale, 1.0f});
    // 1 is the top of the scroll view, so a new text is read from its beginning and not from where
    // the last one was left.
    if (_CharacterProfileTextScrollRect)
        _CharacterProfileTextScrollRect->SetVerticalNormalizedPosition(1.0f);
}

// The name is taken by value because the task goes on after _Set2D has returned; a reference
// parameter would depend on the caller's string staying alive through the wait.
engine::Task ProfileMenu::_Set2DIconSquence(std::string imageName)
{
    const auto icons = IconHolderSystem::Instance()->CharacterPlXL;
    icons->LoadIcon(imageName);
    co_await engine::Until([icons, imageName] { return icons->IsIconLoaded(imageName); });
    _CharacterIconLL->Sprite = icons->GetIcon(imageName);
    _CharacterIconLL->GetNode()->SetActive(true);
    // The native size comes from the sprite, so this has to follow its assignment.
    _CharacterIconLL->SetNativeSize();
}

// Expects the id of a character in the user data, whose master row _SetProfile has already found.
// The model is always the normal model_id, even when the 2D side shows the awakened picture.
void ProfileMenu::_Set3D(const std::string& id)
{
    using ViewType = HomeViewRootManager::ViewType;
    const Ref<HomeViewManager> view = _HomeViewRootManager->GetView<HomeViewManager>(ViewType::PROFILE);
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    const auto character = user->GetCharacter(id);
    const auto weapon = user->GetCharacterWeapon(id);
    const auto data = MasterDataSystem::Instance()->CharacterData().GetData(character->character_id);
    const auto weaponData =
        weapon ? MasterDataSystem::Instance()->EquipmentData().GetData(weapon->equipment_id) : nullptr;
    // A different model is cleared from its place before the new one is set; the same model is
    // kept.
    if (data->model_id != view->CurrentCharacterId())
        view->ClearCharacter(profile_menu::ModelPosition);
    view->SetCharacter(data->model_id, profile_menu::ModelPosition, data->gender() + data->personality(), 0, false,
                       data->is_big());
    // A character without a weapon, or with one that has no master row, passes an empty model
    // name, so the call is still made and does not leave the choice to the previous visit.
    view->SetWeapon(weaponData ? weaponData->model_id : "", profile_menu::ModelPosition);
    _HomeViewRootManager->SetView(ViewType::PROFILE);
}
