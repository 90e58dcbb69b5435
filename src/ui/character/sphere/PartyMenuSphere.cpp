/*
 * Builds one character's growth board from master data and rebuilds it whole on every
 * UpdateSphere. Old nodes are cleared, the frame is sized, each sphere gets a cell and a socket,
 * routes are laid between the cells, and the sockets are then grouped into waves by how many
 * closed cells must be paid for to reach them. The two canvases stay hidden until the next
 * OnFrame, which also drives the waves. An owner that has just opened a cell sets IsOpen and
 * CurrentSpherePosition before the rebuild and reads the marked cells and route afterwards.
 */
#include "ui/character/sphere/PartyMenuSphere.h"

#include "core/Defines.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/sphere/SpherePlaceHolder.h"
#include "ui/character/sphere/SphereRoute.h"
#include "userdata/UserDataUser.h"

#include <cmath>

REFLECT(PartyMenuSphere, engine::Component,
        FIELDS(PlaceHolderRect, SphereRect, RouteRect, LockRect, FrameRect, PlaceHolderBasePrefab,
               PlaceHolderPremiumBasePrefab, SphereButtonBasePrefab, SpherePremiumButtonBasePrefab,
               SphereRouteBasePrefab, Lock, SphereCanvas, LockCanvas),
        OPTIONAL_FIELDS(RightFrame, LockX, LockY, OverlayAnimationStepWaitTime, OverlayAnimationResetWaitTime));

namespace party_menu_sphere
{
// The character's character_id must have a master row, as the result is dereferenced straight
// away.
const MasterDataCharacterRow& FormOf(const UserDataCharacter& character)
{
    return *MasterDataSystem::Instance()->CharacterData().GetData(character.character_id);
}

void Place(const Ref<engine::Node>& node, engine::Vec2 position)
{
    node->GetComponent<engine::UiRect>()->AnchoredPosition = position;
}

/// The cost of every closed cell up to the position, as the live record would pay it.
bool CanAfford(int position, const std::string& characterId, size_t& steps)
{
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const std::vector<int> ids = UserDataUser::FindAllUnreleasedSphereIdsToPosition(position, characterId);
    // The number of cells is reported even when the answer is false, and 0 means there is nothing
    // left to open up to the position.
    steps = ids.size();
    std::map<int, Shared<UserDataItem>> materials;
    for (const auto& [id, item] : master.FindAllSphereRequiredMaterialsBySphereIds(ids))
        materials.emplace(id, New<UserDataItem>(item));
    return UserDataUser::CheckEnoughRequiredMaterial(master.CalculateSphereRequiredGoldBySphereIds(ids), materials);
}
} // namespace party_menu_sphere

// Positions count from 1, down each column of five and then to the right. Position 7 is column 1,
// row 1, which gives x = 250 + 300 = 550 and y = -175 - 220 = -395.
engine::Vec2 PartyMenuSphere::CellPosition(int position)
{
    const int column = (position - 1) / RowsPerColumn;
    const int row = (position - 1) % RowsPerColumn;
    return {static_cast<float>(column) * ColumnWidth + BoardLeft, -(static_cast<float>(row) * RowHeight) - BoardTop};
}

void PartyMenuSphere::UpdateSphere(const Shared<UserDataCharacter>& character, SphereStatus::ClickCallback onClick)
{
    _OnClickCallback = std::move(onClick);
    _Clear();
    const auto spheres = MasterDataSystem::Instance()->FindAllSpheresByCharacterIdentityId(
        party_menu_sphere::FormOf(*character).identity_id);
    int columns = 0;
    // The frame has to reach the furthest cell, not just fit the count of cells: a highest
    // position of 12 gives 11 / 5 + 1 = 3 columns.
    for (const auto& sphere : spheres)
        columns = std::max(columns, (sphere->position - 1) / RowsPerColumn + 1);
    _SetSphereRect(columns);
    for (const auto& sphere : spheres)
        _AddSphere(*character, *sphere);
    // The order matters here: routes are laid from the finished cell list, and the waves are
    // picked from the finished socket list.
    _AddLines(*character);
    _SetupOverlayAnimation(*character);
    // The rebuilt layers show from the next frame on.
    SphereCanvas->SetActive(false);
    LockCanvas->SetActive(false);
    _IsLayerHidden = true;
    // The flag serves one rebuild only. It is cleared after _AddSphere has read it, so the next
    // refresh draws the board without an opening.
    IsOpen = false;
}

void PartyMenuSphere::_Clear()
{
    for (const Ref<engine::Node>& layer : {PlaceHolderRect, SphereRect, RouteRect, LockRect})
    {
        // The loop walks a copy of the child list, so destroying a child cannot disturb the
        // iteration.
        for (const Ref<engine::Node>& child : std::vector(layer->Children()))
            child->Destroy();
    }
    _PlaceHolders.clear();
    _SphereButtons.clear();
    _SphereRoutes.clear();
    _NextSphereStatusList.clear();
    _OpenSphereStatus = nullptr;
    _OpenSphereRoute = nullptr;
    _ClearOverlayAnimation();
}

void PartyMenuSphere::_SetSphereRect(int columns)
{
    const float width = static_cast<float>(columns) * ColumnWidth + BoardLeft;
    FrameRect->SetWidth(width);
    // A board narrower than the screen cannot scroll at all.
    const float leftmost = std::min(-(width - ScreenWidth), 0.0f);
    FrameRect->AnchoredPosition = {std::clamp(FrameRect->AnchoredPosition.x, leftmost, 0.0f), 0.0f};
    if (RightFrame)
        RightFrame->SetWidth(width * -0.5f);
}

void PartyMenuSphere::_AddSphere(const UserDataCharacter& character, const MasterDataCharacterSphereRow& sphere)
{
    const std::vector<bool>& open = character.spheres;
    const MasterDataCharacterRow& form = party_menu_sphere::FormOf(character);
    const int p = sphere.position;
    const int q = sphere.pre_position;

    const Ref<SphereStatus> cell =
        engine::Instantiate(sphere.checkpoint ? SpherePremiumButtonBasePrefab : SphereButtonBasePrefab, SphereRect);
    cell->GetNode()->SetActive(true);
    cell->SetSphere(sphere);
    // A pre_position of 0 means that no cell comes before. A cell naming itself is checked against
    // position 0, since waiting for itself would keep it shut for good.
    const int before = q == p ? 0 : q;
    // A tap is accepted only on a closed cell whose predecessor is open or absent. Evolution and
    // hero-point locks do not block it; they travel with the click so the owner can show what is
    // missing.
    cell->SetInteractable(!IsSphereOpenAt(open, p) && (q == 0 || IsSphereOpenAt(open, before)));
    if (sphere.checkpoint)
        cell->SetPremium();
    cell->SetEarned(IsSphereOpenAt(open, p));
    cell->SetOnClickSphere([this](int position, bool evolutionLock, int rarity, bool heroPointLock) {
        _OnClick(position, evolutionLock, rarity, heroPointLock);
    });
    cell->SetGrayout((q != 0 && !IsSphereOpenAt(open, q)) || form.evolved_count < sphere.release_evlove_count);
    party_menu_sphere::Place(cell->GetNode(), CellPosition(p));

    cell->IsOpenCurrent = false;
    // These branches override the interactable and grayout states set above, so they have to stay
    // below them. The opened cell and the cells that follow it are drawn gray and kept for the
    // owner to pick up.
    if (IsOpen && p == CurrentSpherePosition)
    {
        _OpenSphereStatus = cell;
        cell->IsOpenCurrent = true;
        cell->SetGrayout(true);
    }
    else if (IsOpen && q == CurrentSpherePosition)
    {
        cell->SetInteractable(false);
        cell->SetGrayout(true);
        _NextSphereStatusList.push_back(cell);
    }

    const bool evolutionLock = form.evolved_count < sphere.release_evlove_count;
    const bool heroPointLock = sphere.heropoint_check_point && character.hero_point != DEFINES::CHARACTER_MAX_HEROPOINT;
    if (evolutionLock || heroPointLock)
    {
        // The rarity at which the cell unlocks: a form of rarity 3 evolved once, facing a cell
        // that needs two evolutions, gives 3 + 2 - 1 = 4.
        cell->SetSphereLock(evolutionLock, form.rare + sphere.release_evlove_count - form.evolved_count, heroPointLock);
        const Ref<engine::Node> mark = engine::Instantiate(Lock, LockRect);
        party_menu_sphere::Place(mark,
                                 CellPosition(p) + engine::Vec2(static_cast<float>(LockX), static_cast<float>(LockY)));
        mark->SetActive(true);
    }
    _SphereButtons.push_back(cell);

    const Ref<SpherePlaceHolder> socket =
        engine::Instantiate(sphere.checkpoint ? PlaceHolderPremiumBasePrefab : PlaceHolderBasePrefab, PlaceHolderRect);
    socket->SetPlaceHolder(p);
    party_menu_sphere::Place(socket->GetNode(), CellPosition(p));
    socket->GetNode()->SetActive(true);
    _PlaceHolders.push_back(socket);
}

void PartyMenuSphere::_AddLines(const UserDataCharacter& character)
{
    _OpenSphereRoute = LaySphereRoutes(
        _SphereButtons, character.spheres, SphereRouteBasePrefab, RouteRect,
        [](int position) { return CellPosition(position); }, _SphereRoutes);
}

void PartyMenuSphere::_SetupOverlayAnimation(const UserDataCharacter& character)
{
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const MasterDataCharacterRow& form = party_menu_sphere::FormOf(character);
    for (const Ref<SpherePlaceHolder>& socket : _PlaceHolders)
    {
        const int p = socket->SpherePosition();
        const auto sphere = master.FindSphereByPosition(form.identity_id, p);
        // Cells that are open or still locked never light up, whatever the player owns.
        if (!sphere || IsSphereOpenAt(character.spheres, p) || form.evolved_count < sphere->release_evlove_count ||
            (sphere->heropoint_check_point && character.hero_point < DEFINES::CHARACTER_MAX_HEROPOINT))
            continue;
        size_t steps = 0;
        // Zero steps must be skipped, because steps - 1 below would wrap round to a huge index.
        if (!party_menu_sphere::CanAfford(p, character.id, steps) || steps == 0)
            continue;
        // A socket three closed cells away goes into list 2. If nothing affordable is one or two
        // cells away, lists 0 and 1 exist but stay empty.
        if (_OverlayAnimationLists.size() < steps)
            _OverlayAnimationLists.resize(steps);
        _OverlayAnimationLists[steps - 1].push_back(socket);
    }
}

void PartyMenuSphere::OnFrame()
{
    // The exchange clears the flag as it reads it, so the canvases are switched back on once per
    // rebuild.
    if (std::exchange(_IsLayerHidden, false))
        _ResetSorting();
    _UpdateOverlayAnimation();
}

void PartyMenuSphere::_UpdateOverlayAnimation()
{
    if (!_PlaceHolders.empty())
        PlayOverlayWaves(_OverlayAnimationLists, _CurrentOverlayAnimationCursor, _OverlayAnimationWaitTimer,
                         OverlayAnimationStepWaitTime, OverlayAnimationResetWaitTime);
}

void PartyMenuSphere::_ClearOverlayAnimation()
{
    _OverlayAnimationWaitTimer = 0.0f;
    _OverlayAnimationLists.clear();
    _CurrentOverlayAnimationCursor = 0;
}

void PartyMenuSphere::_OnClick(int position, bool isEvolutionLock, int evolutionLockRarity, bool isHeroPointLock)
{
    if (_OnClickCallback)
        _OnClickCallback(position, isEvolutionLock, evolutionLockRarity, isHeroPointLock);
}

void PartyMenuSphere::_ResetSorting()
{
    SphereCanvas->SetActive(true);
    LockCanvas->SetActive(true);
}
