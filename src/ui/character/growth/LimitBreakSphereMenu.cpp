/*
 * Shows a character's sphere board, opens a chosen cell together with the closed cells leading to
 * it, and plays the opening. _SetupTop copies the character's record and builds the board from it:
 * cells, sockets, routes and the waves over cells that can be paid for. A click stores the
 * position and shows a dialog; OnSphereOpen checks the price, writes the edit and starts a
 * sequence that builds the board anew with _IsOpen set. That flag makes the rebuild pick out the
 * cell to animate and hold back its followers, and _SetupTop clears it at the end.
 */
#include "ui/character/growth/LimitBreakSphereMenu.h"

#include "app/overlay/AllButtonMasking.h"
#include "battle/presentation/screen/CameraSystem.h"
#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatusVariants.h"
#include "ui/character/sphere/SphereGrowStatus.h"
#include "ui/character/sphere/SpherePlaceHolder.h"
#include "ui/character/sphere/SphereRoute.h"
#include "ui/character/sphere/SphereStatus.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistProgress.h"

#include <cmath>

REFLECT(LimitBreakSphereMenu, HudManagerBase,
        FIELDS(_SpherePlaceHolderBase, _SpherePremiumPlaceHolderBase, _SphereButtonBase, _SpherePremiumButtonBase,
               _SphereRouteBase, _SphereLockBase, _TopCharacterStatusOpenSphere, _TopOpenedSphereCount,
               _TopSphereCountMax, _TopPlaceHolderRoot, _TopSphereRoot, _TopRouteRoot, _TopLockRoot,
               _TopSphereBoardScrollRect, _TopSphereBoardFrame, _TopSphereBoardBg, _TopSphereOpenAnimator,
               _SphereDialogStatus),
        OPTIONAL_FIELDS(ROW_NUMBER_MAX, _TopSphereSpace, _TopSphereBoardBgMergin, _TopLockImagePositionOffset,
                        _TopOverlayAnimationResetWaitTime, _TopOverlayAnimationStepWaitTime),
        METHODS(OnTopBack, OnSphereDialogClose, OnSphereOpen));

namespace limit_break_sphere_menu
{
constexpr float OpeningPause = 0.25f;
constexpr float CaptionLead = 0.7f;

const MasterDataCharacterRow& FormOf(int characterId)
{
    return *MasterDataSystem::Instance()->CharacterData().GetData(characterId);
}

void Place(const Ref<engine::Node>& node, engine::Vec2 position)
{
    node->GetComponent<engine::UiRect>()->AnchoredPosition = position;
}

Ref<AllButtonMasking> Mask()
{
    return CommonHudManager::Instance()->AllButtonMasking();
}

/// What opening every closed cell on the way to a position costs.
struct Price
{
    std::vector<int> Ids;
    int Gold = 0;
    MasterDataSystem::ItemsById Materials;
    int DuplicatePoint = 0;

    // Gold and materials go through UserDataUser's check, which takes them as item stacks; brave
    // points belong to the character and are compared here. Having exactly the needed points is
    // enough.
    bool IsPayable(const UserDataCharacter& character) const
    {
        std::map<int, Shared<UserDataItem>> stacks;
        for (const auto& [id, item] : Materials)
            stacks.emplace(id, New<UserDataItem>(item));
        return UserDataUser::CheckEnoughRequiredMaterial(Gold, stacks) &&
               character.duplicate_point_current >= DuplicatePoint;
    }
};

// Both the waves and OnSphereOpen price a cell through this, so a cell is highlighted by the same
// rule that later lets it open. The second call fills in gold, materials and points for the
// collected ids.
Price PriceTo(int position, const std::string& characterId)
{
    Price price;
    price.Ids = UserDataUser::FindAllUnreleasedLimitBreakSphereIdsToPosition(position, characterId);
    MasterDataSystem::Instance()->FindAllLimitBreakSphereRequiredMaterialsBySphereIds(
        price.Ids, price.Gold, price.Materials, price.DuplicatePoint);
    return price;
}
} // namespace limit_break_sphere_menu

void LimitBreakSphereMenu::RequestStart(const std::string& characterId, std::function<void()> onClose)
{
    _CurrentCharacterId = characterId;
    _OnClose = std::move(onClose);
    // Clearing both keeps the last visit's record, perhaps another character's, from becoming
    // _PreviousUserDataCharacter in _SetupTop.
    _CurrentUserDataCharacter = nullptr;
    _PreviousUserDataCharacter = nullptr;
    StartTask(_SetupTop(UserDataSystem::Instance()->GetUserData()->GetCharacter(characterId)), "_SetupTop");
    // A visit starts at the left end; _SetupTop does not set the scroll, so a rebuild after an
    // opening does not send the player back there.
    _TopSphereBoardScrollRect->SetHorizontalNormalizedPosition(0.0f);

    PersistProgress::Progress& progress = PersistProgress::progress.Data();
    if (!progress.DoneLimitBreakSphere)
    {
        progress.DoneLimitBreakSphere = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(TutorialLimitBreakSphere);
    }
    _RequestStart({CanvasType::ROOT, CanvasType::TOP});
}

void LimitBreakSphereMenu::RequestEnd()
{
    _RequestEndAllCanvases();
}

engine::Task LimitBreakSphereMenu::_SetupTop(Shared<UserDataCharacter> character)
{
    const Ref<AllButtonMasking> mask = limit_break_sphere_menu::Mask();
    mask->RequestStart();
    const auto cells = MasterDataSystem::Instance()->FindAllLimitBreakSpheresByCharacterIdentityId(
        limit_break_sphere_menu::FormOf(character->character_id).identity_id);
    // Gives the mask a frame to come up before the board is torn down and built.
    if (!mask->IsRunning())
        co_await engine::NextFrame();

    // A copy, so that the record before an opening stays as it was.
    _PreviousUserDataCharacter = _CurrentUserDataCharacter;
    _CurrentUserDataCharacter = New<UserDataCharacter>(*character);
    _SetupOpenedSphereNumber(*_CurrentUserDataCharacter, cells.size());
    _SetupCharacterStatus();
    _SetupSphere(*_CurrentUserDataCharacter);
    // Cleared only after the build, which needs it; later builds then show plain cells until the
    // next opening.
    _IsOpen = false;
    mask->RequestEnd();
}

void LimitBreakSphereMenu::_SetupOpenedSphereNumber(const UserDataCharacter& character, size_t cellCount)
{
    _TopOpenedSphereCount->SetText(std::to_string(std::ranges::count(character.limitbreak_spheres, true)));
    _TopSphereCountMax->SetText(std::to_string(cellCount));
}

void LimitBreakSphereMenu::_SetupCharacterStatus()
{
    // During an opening the card keeps the old values, so that _OpenSphereTextAnimationSequence
    // can carry it to the new ones.
    _TopCharacterStatusOpenSphere->SetCharacter(_IsOpen && _PreviousUserDataCharacter ? _PreviousUserDataCharacter
                                                                                      : _CurrentUserDataCharacter);
    _TopCharacterStatusOpenSphere->SetButtonCallback(
        CharacterStatus::Callback([this](const std::string& id) { _OnCharacterDetail(id); }));
}

// Positions count from 1 and fill a column downwards before the next begins. With 5 rows, a 100 by
// 100 cell, 20 spacing and a margin of 30, position 7 gives column 1 and row 1, so x = 30 + 120 +
// 50 = 200 and y = -30 - 120 = -150. Only x gets half a cell added.
engine::Vec2 LimitBreakSphereMenu::CellPosition(int position) const
{
    const engine::Vec2 cell = _SphereButtonBase->Face->GetRect()->Size();
    const int column = (position - 1) / ROW_NUMBER_MAX;
    const int row = (position - 1) % ROW_NUMBER_MAX;
    return {_TopSphereBoardBgMergin.x + static_cast<float>(column) * (cell.x + _TopSphereSpace.x) + cell.x / 2.0f,
            -_TopSphereBoardBgMergin.y - static_cast<float>(row) * (cell.y + _TopSphereSpace.y)};
}

// The order matters: _Clear empties the lists, _AddSphere fills _SphereButtons and _PlaceHolders,
// then _AddLines reads the first and _SetupOverlayAnimation the second.
void LimitBreakSphereMenu::_SetupSphere(const UserDataCharacter& character)
{
    _Clear();
    const auto cells = MasterDataSystem::Instance()->FindAllLimitBreakSpheresByCharacterIdentityId(
        limit_break_sphere_menu::FormOf(character.character_id).identity_id);
    int largest = 0;
    for (const auto& cell : cells)
        largest = std::max(largest, cell->position);
    // The highest position, not the number of cells, sets the width, so gaps in the numbering
    // still get their columns.
    _SetupSphereRect(largest);
    for (const auto& cell : cells)
        _AddSphere(character, *cell);
    _AddLines(character);
    _SetupOverlayAnimation(character);
}

void LimitBreakSphereMenu::_Clear()
{
    // Routes are cleared while their nodes still exist, before the layers' children are destroyed.
    for (const Ref<SphereRoute>& route : _SphereRoutes)
    {
        if (route)
            route->ClearRoute();
    }
    for (const Ref<engine::Node>& layer : {_TopPlaceHolderRoot, _TopSphereRoot, _TopRouteRoot, _TopLockRoot})
    {
        // The loop walks a copy of the child list, since destroying a child may change the list
        // itself.
        for (const Ref<engine::Node>& child : std::vector(layer->Children()))
            child->Destroy();
    }
    _PlaceHolders.clear();
    _SphereButtons.clear();
    _SphereRoutes.clear();
    _NextSphereStatusList.clear();
    _OpenSphereStatus = nullptr;
    _OpenSphereRoute = nullptr;
    _OverlayAnimationLists.clear();
    // The wave lists are filled anew by each build, so an old cursor could point past their end.
    _CurrentOverlayAnimationCursor = 0;
    _OverlayAnimationWaitTimer = 0.0f;
}

void LimitBreakSphereMenu::_SetupSphereRect(int largestPosition)
{
    // Rounds up to whole columns: with 5 rows, position 12 gives 11 / 5 + 1 = 3. With cells 100
    // wide, 20 spacing and a margin of 30, the width is 60 + 300 + 40 = 400. A board without cells
    // has 0 columns, and the frame is in no case narrower than the screen.
    const int columns = largestPosition > 0 ? (largestPosition - 1) / ROW_NUMBER_MAX + 1 : 0;
    const float cell = _SphereButtonBase->Face->GetRect()->Width();
    float width = 2.0f * _TopSphereBoardBgMergin.x + static_cast<float>(columns) * cell +
                  static_cast<float>(columns - 1) * _TopSphereSpace.x;
    width = std::max(width, CameraSystem::Instance()->Resolution().x);
    _TopSphereBoardFrame->SetWidth(width);
    _TopSphereBoardBg->SetWidth(width / 2.0f);
}

void LimitBreakSphereMenu::_AddSphere(const UserDataCharacter& character,
                                      const MasterDataCharacterLimitBreakSphereRow& sphere)
{
    const std::vector<bool>& open = character.limitbreak_spheres;
    const int p = sphere.position;
    const int q = sphere.pre_position;

    const Ref<SphereStatus> cell =
        engine::Instantiate(sphere.checkpoint ? _SpherePremiumButtonBase : _SphereButtonBase, _TopSphereRoot);
    cell->GetNode()->SetActive(true);
    cell->SetLimitBreakSphere(sphere);
    const int before = q == p ? 0 : q;
    // A closed cell takes a press once the one before it is open; pre_position 0 means nothing
    // comes before. If 1 and 2 are open in a chain, 2 is earned and takes no press, 3 takes one,
    // and 4 is grey and takes none.
    cell->SetInteractable(!IsSphereOpenAt(open, p) && (q == 0 || IsSphereOpenAt(open, before)));
    if (sphere.checkpoint)
        cell->SetPremium();
    cell->SetEarned(IsSphereOpenAt(open, p));
    cell->SetOnClickLimitBreakSphere([this](int position, bool isBraveLock) { _OnClickSphere(position, isBraveLock); });
    // The lock greys the cell but is not part of the SetInteractable test, so a press can still
    // reach _OnClickSphere, which hands isBraveLock to the dialog.
    const bool isBraveLock = sphere.is_limitbreak_only && !character.is_break;
    cell->SetGrayout((q != 0 && !IsSphereOpenAt(open, q)) || isBraveLock);
    const engine::Vec2 at = CellPosition(p);
    limit_break_sphere_menu::Place(cell->GetNode(), at);

    cell->IsOpenCurrent = false;
    // The record already counts this cell as open, so it is set back to grey here until the
    // opening animation has played. Other cells opened on the way appear open at once, as only the
    // chosen position is matched.
    if (_IsOpen && p == _CurrentSpherePosition)
    {
        _OpenSphereStatus = cell;
        cell->IsOpenCurrent = true;
        cell->SetGrayout(true);
    }
    else if (_IsOpen && q == _CurrentSpherePosition)
    {
        // Followers take no press until _OnSphereOpenAnimationSequence releases them.
        cell->SetInteractable(false);
        cell->SetGrayout(true);
        _NextSphereStatusList.push_back(cell);
    }

    if (isBraveLock)
    {
        cell->SetLimitBreakSphereLock(true);
        const Ref<engine::Node> mark = engine::Instantiate(_SphereLockBase, _TopLockRoot);
        limit_break_sphere_menu::Place(mark, at + _TopLockImagePositionOffset);
        mark->SetActive(true);
    }
    _SphereButtons.push_back(cell);

    const Ref<SpherePlaceHolder> socket = engine::Instantiate(
        sphere.checkpoint ? _SpherePremiumPlaceHolderBase : _SpherePlaceHolderBase, _TopPlaceHolderRoot);
    socket->SetPlaceHolder(p);
    limit_break_sphere_menu::Place(socket->GetNode(), at);
    socket->GetNode()->SetActive(true);
    _PlaceHolders.push_back(socket);
}

void LimitBreakSphereMenu::_AddLines(const UserDataCharacter& character)
{
    _OpenSphereRoute = LaySphereRoutes(
        _SphereButtons, character.limitbreak_spheres, _SphereRouteBase, _TopRouteRoot,
        [this](int position) { return CellPosition(position); }, _SphereRoutes);
}

void LimitBreakSphereMenu::_SetupOverlayAnimation(const UserDataCharacter& character)
{
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const int identity = limit_break_sphere_menu::FormOf(character.character_id).identity_id;
    for (const Ref<SpherePlaceHolder>& socket : _PlaceHolders)
    {
        const int p = socket->SpherePosition();
        const auto sphere = master.FindLimitBreakSphereByPosition(identity, p);
        if (!sphere || IsSphereOpenAt(character.limitbreak_spheres, p) ||
            (sphere->is_limitbreak_only && !character.is_break))
            continue;
        const limit_break_sphere_menu::Price price = limit_break_sphere_menu::PriceTo(p, character.id);
        if (price.Ids.empty() || !price.IsPayable(character))
            continue;
        if (_OverlayAnimationLists.size() < price.Ids.size())
            _OverlayAnimationLists.resize(price.Ids.size());
        // A cell goes into the wave of its distance: one closed cell to open puts it in list 0,
        // three in list 2. The empty case was skipped above, as size() - 1 would wrap around.
        _OverlayAnimationLists[price.Ids.size() - 1].push_back(socket);
    }
}

void LimitBreakSphereMenu::OnFrame()
{
    _UpdateOverlayAnimation();
}

void LimitBreakSphereMenu::_UpdateOverlayAnimation()
{
    if (!_PlaceHolders.empty())
        PlayOverlayWaves(_OverlayAnimationLists, _CurrentOverlayAnimationCursor, _OverlayAnimationWaitTimer,
                         _TopOverlayAnimationStepWaitTime, _TopOverlayAnimationResetWaitTime);
}

void LimitBreakSphereMenu::_OnClickSphere(int position, bool isBraveLock)
{
    AudioSystem::Instance()->Play("system_decide_01");
    // OnSphereOpen and the rebuild after it both go by this position, so it stays set after the
    // dialog closes.
    _CurrentSpherePosition = position;
    _SphereDialogStatus->SetupLimitBreakSphereDialog(_CurrentCharacterId, position, isBraveLock);
    _RequestStart({CanvasType::DIALOG_BG, CanvasType::SPHERE_DIALOG});
}

void LimitBreakSphereMenu::OnSphereDialogClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    _RequestEnd({CanvasType::DIALOG_BG, CanvasType::SPHERE_DIALOG});
}

void LimitBreakSphereMenu::OnSphereOpen()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    if (users->IsApplying())
        return;
    AudioSystem::Instance()->Play("system_decide_01");
    const Shared<UserDataCharacter> before = users->GetUserData()->GetCharacter(_CurrentCharacterId);
    const limit_break_sphere_menu::Price price =
        limit_break_sphere_menu::PriceTo(_CurrentSpherePosition, _CurrentCharacterId);
    // The return comes before the edit is started, so nothing is spent, and the sphere dialog is
    // not closed by the notice.
    if (!price.IsPayable(*before))
    {
        CommonHudManager::Instance()->Dialog()->RequestStart("ゴールド・素材・勇者ポイントが不足しています。", "OK", "",
                                                             false, nullptr, nullptr, "解放できません");
        return;
    }
    if (!users->StartUserDataEdit(UserDataTag::CHARACTER_LIMIT_BREAK_SPHERE))
        return;
    // Taken as a number before the edit, so the voice later belongs to the form the character had
    // then, whatever the edit does to the record.
    const int formBefore = before->character_id;
    users->GetUserData(UserDataTag::CHARACTER_LIMIT_BREAK_SPHERE)
        ->SetLimitBreakSphereOpen(_CurrentCharacterId, price.Ids, false);
    users->ApplyEdit();
    StartTask(_OnSphereOpenSequence(users->GetUserData()->GetCharacter(_CurrentCharacterId), price.Ids, formBefore),
              "_OnSphereOpenSequence");
}

engine::Task LimitBreakSphereMenu::_OnSphereOpenSequence(Shared<UserDataCharacter> character,
                                                         std::vector<int> sphereIds, int formBefore)
{
    _RequestEnd({CanvasType::DIALOG_BG, CanvasType::SPHERE_DIALOG});
    // Must precede _SetupTop, which reads the flag while building and clears it at the end.
    _IsOpen = true;
    co_await _SetupTop(character);
    co_await _OnSphereOpenAnimationSequence(std::move(sphereIds), formBefore);
}

engine::Task LimitBreakSphereMenu::_OnSphereOpenAnimationSequence(std::vector<int> sphereIds, int formBefore)
{
    const Ref<AllButtonMasking> mask = limit_break_sphere_menu::Mask();
    mask->RequestStart();
    co_await engine::Seconds(limit_break_sphere_menu::OpeningPause);
    if (const Ref<SphereRoute> route = _OpenSphereRoute)
        co_await route->OpenSphereAnimationAsync();
    const Ref<SphereStatus> opened = _OpenSphereStatus;
    if (opened)
        co_await opened->OpenSphereAnimationAsync();
    for (const Ref<SphereStatus>& next : _NextSphereStatusList)
        next->SetInteractable(true);
    if (opened)
    {
        opened->SetInteractable(false);
        opened->SetGrayout(false);
    }
    // Awaited, so the mask stays up until the caption and the status change have finished.
    co_await _OpenSphereTextAnimationSequence(std::move(sphereIds), formBefore);
    mask->RequestEnd();
}

engine::Task LimitBreakSphereMenu::_OpenSphereTextAnimationSequence(std::vector<int> sphereIds, int formBefore)
{
    if (_PreviousUserDataCharacter)
    {
        _TopSphereOpenAnimator->SetTrigger("StartNormalAnimation");
        co_await engine::Seconds(limit_break_sphere_menu::CaptionLead);
        co_await _TopCharacterStatusOpenSphere->SetCharacter(_PreviousUserDataCharacter, _CurrentUserDataCharacter);
    }

    const MasterDataSystem& master = *MasterDataSystem::Instance();
    bool hasItem = false, hasCheckpoint = false;
    // All opened cells count, not just the chosen one. A material among their effects wins over a
    // checkpoint: if one cell gives a material and another is a checkpoint, only voice_present_id
    // plays, and with neither no voice is played.
    for (const int id : sphereIds)
    {
        for (const auto& effect : master.FindAllLimitBreakSphereEffectsBySphereId(id))
            hasItem |= effect->EffectType() == SPHERE_EFFECT_TYPE::MATERIAL;
        if (const auto sphere = master.CharacterLimitBreakSphereData().GetData(id))
            hasCheckpoint |= sphere->checkpoint;
    }
    const MasterDataCharacterRow& form = limit_break_sphere_menu::FormOf(formBefore);
    if (hasItem)
        AudioSystem::Instance()->Play(form.voice_present_id);
    else if (hasCheckpoint)
        AudioSystem::Instance()->Play(form.voice_growth_id);
}

void LimitBreakSphereMenu::_OnCharacterDetail(const std::string& characterId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    CommonHudManager::Instance()->CharacterStatusMenu()->RequestStart(
        UserDataSystem::Instance()->GetUserData()->GetCharacter(characterId), false);
}

void LimitBreakSphereMenu::OnTopBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    // The caller hears of the close before the canvases are asked to end.
    if (_OnClose)
        _OnClose();
    RequestEnd();
}
