/*
 * Runs the growth board from the first draw to the presentation of what was learnt. A tap on a
 * cell comes back from the board into _CallbackOnSphereGrow, which stores the position and opens
 * the offer; OnSphereGrowGrow prices the closed cells on the way, writes them to the user data and
 * starts _OnSphereOpenSequence. That task redraws the board, plays the opening, counts the
 * statistics up and shows a learnt skill or ability last. The redraw also shifts the current
 * record copy into the previous one, and the later steps count from one to the other, so one
 * opening must redraw once.
 */
#include "ui/character/growth/GrowBoardMenu.h"

#include "app/overlay/AllButtonMasking.h"
#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatusVariants.h"
#include "ui/character/sphere/PartyMenuSphere.h"
#include "ui/character/sphere/SphereGrowStatus.h"
#include "ui/character/sphere/SphereRoute.h"
#include "ui/character/sphere/SphereSkillUpListWindow.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistProgress.h"

REFLECT(GrowBoardMenu::GrowUpTextImage, void,
        FIELDS(Hp, Atk, Magic, Def, SkillNew, SkillPowerUp, AbilityNew, AbilityPowerUp, Item, Total));
REFLECT(GrowBoardMenu::GrowUpParticleEffect, void,
        FIELDS(Hp, Atk, Magic, Def, SkillNew, SkillPowerUp, AbilityNew, AbilityPowerUp, Item, Total));
REFLECT(GrowBoardMenu, HudManagerBase,
        FIELDS(Sphere, SphereStatusCharacterStatus, SphereBoardOpen, SphereBoardOpenMax, SphereScrollRectFrame,
               GrowBoardAnimator, GrowUpTargetTextImage, GrowUpTargetTextHilightImage, GrowUpTextImageGroup,
               GrowUpParticleEffectGroup, GrowSphereStatus, SphereSkillUpListWindow),
        METHODS(OnSphereBack, OnSphereGrowBack, OnSphereGrowGrow, OnSkillListWindowClick));

namespace grow_board_menu
{
constexpr float OpeningPause = 0.25f;
constexpr float CaptionLead = 0.7f;
// Keeps the canvas up this many seconds after the Close trigger, so that the window's exit can be
// seen.
constexpr float SkillWindowCloseTime = 0.2f;

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

void PlayCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
}

Ref<AllButtonMasking> Mask()
{
    return CommonHudManager::Instance()->AllButtonMasking();
}

const MasterDataCharacterRow& FormOf(const UserDataCharacter& character)
{
    return *MasterDataSystem::Instance()->CharacterData().GetData(character.character_id);
}

/// What the cells on the way to a position cost, in the form that the affordability check takes.
struct Price
{
    int Gold = 0;
    std::map<int, Shared<UserDataItem>> Materials;
};

// The gold is one sum over all the cells; the materials come keyed by item id, each copied into a
// shared item.
Price PriceOf(const std::vector<int>& sphereIds)
{
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    Price price{master.CalculateSphereRequiredGoldBySphereIds(sphereIds), {}};
    for (const auto& [id, item] : master.FindAllSphereRequiredMaterialsBySphereIds(sphereIds))
        price.Materials.emplace(id, New<UserDataItem>(item));
    return price;
}
} // namespace grow_board_menu

void GrowBoardMenu::OnCreated()
{
    HudManagerBase::OnCreated();
    _GrowUpTextHilightColor = engine::Color::White;
}

void GrowBoardMenu::RequestStart(const std::string& characterId, Ref<HomeRootResources> resources,
                                 std::function<void()> onClose)
{
    _CurrentCharacterId = characterId;
    _Resources = std::move(resources);
    _OnClose = std::move(onClose);
    _Resources->HomeBg()->RequestStart(HomeBgManager::CanvasType::PROFILE);

    PersistProgress::Progress& progress = PersistProgress::progress.Data();
    // The flag is set and flushed before the tutorial is requested, so it is asked for once even
    // if the game is closed while it shows.
    if (!progress.DoneTutorialSphere)
    {
        progress.DoneTutorialSphere = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(TutorialSphere);
    }

    _RequestStart({CanvasType::ROOT, CanvasType::TOP});
    // The growth caption stays hidden until _ViewGrowUpString switches it on, and the scroll
    // returns to x = 0 so that a board doesn't open where the last one was left.
    GrowBoardAnimator->GetNode()->SetActive(false);
    SphereScrollRectFrame->AnchoredPosition.x = 0.0f;
    StartTask(_UpdateSphere(), "_UpdateSphere");
}

void GrowBoardMenu::RequestEnd()
{
    _RequestEndAllCanvases();
}

engine::Task GrowBoardMenu::_UpdateSphere()
{
    const Ref<AllButtonMasking> mask = grow_board_menu::Mask();
    mask->RequestStart();
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const auto live = UserDataSystem::Instance()->GetUserData()->GetCharacter(_CurrentCharacterId);
    const MasterDataCharacterRow& form = grow_board_menu::FormOf(*live);
    const auto spheres = master.FindAllSpheresByCharacterIdentityId(form.identity_id);
    if (!mask->IsRunning())
        co_await engine::NextFrame();

    // A copy, so that the record before an opening stays as it was.
    _PrevUserDataCharacter = _NowUserDataCharacter;
    // On the first call the previous record is null. After an opening the pair holds the state
    // before and after it; another call between this redraw and the count-up would make both the
    // same.
    _NowUserDataCharacter = New<UserDataCharacter>(*live);

    SphereBoardOpen->SetText(std::to_string(std::ranges::count(_NowUserDataCharacter->spheres, true)));
    // Counts the cells within reach of the current form: with release counts of 0, 0, 1 and 2 and
    // an evolved_count of 1, the maximum shown is 3.
    SphereBoardOpenMax->SetText(std::to_string(std::ranges::count_if(
        spheres, [&](const auto& sphere) { return sphere->release_evlove_count <= form.evolved_count; })));

    // After an opening the card first shows the old record, so that _ViewGrowUpString can count up
    // from it; otherwise it shows the current one.
    SphereStatusCharacterStatus->SetCharacter(Sphere->IsOpen && _PrevUserDataCharacter ? _PrevUserDataCharacter
                                                                                       : _NowUserDataCharacter);
    SphereStatusCharacterStatus->SetButtonCallback(
        CharacterStatus::Callback([this](const std::string& id) { _CallbackOnSphereStatusDetail(id); }));
    Sphere->UpdateSphere(_NowUserDataCharacter,
                         [this](int position, bool isEvolutionLock, int evolutionLockRarity, bool isHeroPointLock) {
                             _CallbackOnSphereGrow(position, isEvolutionLock, evolutionLockRarity, isHeroPointLock);
                         });
    mask->RequestEnd();
}

// The stored position is what OnSphereGrowGrow later opens up to; the lock arguments are just
// passed on to the dialog.
void GrowBoardMenu::_CallbackOnSphereGrow(int position, bool isEvolutionLock, int evolutionLockRarity,
                                          bool isHeroPointLock)
{
    grow_board_menu::PlayDecide();
    _CurrentSpherePosition = position;
    GrowSphereStatus->SetupSphereDialog(_CurrentCharacterId, position, isEvolutionLock, evolutionLockRarity,
                                        isHeroPointLock);
    _RequestStart({CanvasType::SPHERE_GROW_BG, CanvasType::SPHERE_GROW});
}

void GrowBoardMenu::OnSphereGrowBack()
{
    grow_board_menu::PlayCancel();
    _RequestEnd({CanvasType::SPHERE_GROW_BG, CanvasType::SPHERE_GROW});
}

void GrowBoardMenu::OnSphereGrowGrow()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // A second tap while an edit is still being applied is dropped without a sound.
    if (users->IsApplying())
        return;
    grow_board_menu::PlayDecide();
    // Worked out once before the edit and then handed on by value, so the price, the opening, the
    // voice and the learnt window all speak of the same cells.
    const std::vector<int> ids =
        UserDataUser::FindAllUnreleasedSphereIdsToPosition(_CurrentSpherePosition, _CurrentCharacterId);
    const grow_board_menu::Price price = grow_board_menu::PriceOf(ids);
    if (!UserDataUser::CheckEnoughRequiredMaterial(price.Gold, price.Materials))
    {
        CommonHudManager::Instance()->Dialog()->RequestStart("ゴールド・素材が不足しています。", "OK", "", false,
                                                             nullptr, nullptr, "解放できません");
        // The offer stays open beneath the dialog, and no edit has been started that would need
        // undoing.
        return;
    }
    if (!users->StartUserDataEdit(UserDataTag::CHARACTER_SPHERE))
        return;
    users->GetUserData(UserDataTag::CHARACTER_SPHERE)->SetSphereOpen(_CurrentCharacterId, ids, false);
    users->ApplyEdit();
    StartTask(_OnSphereOpenSequence(ids), "_OnSphereOpenSequence");
}

engine::Task GrowBoardMenu::_OnSphereOpenSequence(std::vector<int> sphereIds)
{
    _RequestEnd({CanvasType::SPHERE_GROW_BG, CanvasType::SPHERE_GROW});
    // Both must be set before _UpdateSphere, which goes by IsOpen when it picks the card's record;
    // the route and the cell to animate are read from the board after it.
    Sphere->IsOpen = true;
    Sphere->CurrentSpherePosition = _CurrentSpherePosition;
    co_await _UpdateSphere();
    co_await _OpenSphereAnimationAsync(sphereIds);
}

engine::Task GrowBoardMenu::_OpenSphereAnimationAsync(std::vector<int> sphereIds)
{
    const Ref<AllButtonMasking> mask = grow_board_menu::Mask();
    mask->RequestStart();
    co_await engine::Seconds(grow_board_menu::OpeningPause);
    if (const Ref<SphereRoute> route = Sphere->OpenSphereRoute())
        co_await route->OpenSphereAnimationAsync();
    const Ref<SphereStatus> opened = Sphere->OpenSphereStatus();
    if (opened)
        co_await opened->OpenSphereAnimationAsync();
    for (const Ref<SphereStatus>& next : Sphere->NextSphereStatusList())
        next->SetInteractable(true);
    if (opened)
    {
        // The opened cell takes no more taps, yet it isn't greyed out.
        opened->SetInteractable(false);
        opened->SetGrayout(false);
    }
    co_await _ViewGrowUpString(sphereIds);
    // Held through the animations and the count-up, but released before the learnt window, which a
    // tap has to close.
    mask->RequestEnd();
    co_await _PresentLearntAsync(std::move(sphereIds));
}

engine::Task GrowBoardMenu::_PresentLearntAsync(std::vector<int> sphereIds)
{
    // The last skill and the last ability on the way; when it taught both, the window presents the ability.
    int skillId = SphereSkillUpListWindow::None, abilityId = SphereSkillUpListWindow::None;
    for (const auto& effect : MasterDataSystem::Instance()->FindAllObtainmentSphereEffectsBySphereIds(sphereIds))
    {
        if (effect->EffectType() == SPHERE_EFFECT_TYPE::SKILL)
            skillId = effect->master_skill_id;
        else if (effect->EffectType() == SPHERE_EFFECT_TYPE::ABILITY)
            abilityId = effect->master_ability_id;
    }
    if (skillId == SphereSkillUpListWindow::None && abilityId == SphereSkillUpListWindow::None)
        co_return;

    // Taps are ignored until the entrance animation has finished, so that the window can't be
    // closed halfway in.
    _IsSkillWindowCloseEnable = false;
    _RequestStart(CanvasType::SPHERE_SKILL_UP);
    // What the hero held before, with the newcomer presented after it.
    co_await SphereSkillUpListWindow->StartWindowAnimationAsyncRequestStart(
        _PrevUserDataCharacter ? _PrevUserDataCharacter : _NowUserDataCharacter, skillId, abilityId);
    _IsSkillWindowCloseEnable = true;
}

engine::Task GrowBoardMenu::_ViewGrowUpString(std::vector<int> sphereIds)
{
    // All are switched off first, as an earlier display may have left one running; entries may be
    // null.
    for (const Ref<engine::Node>& particles : GrowUpParticleEffectGroup.All())
    {
        if (particles)
            particles->SetActive(false);
    }
    _SetGrowUpTextImage(GrowUpTextImageGroup.Total);
    if (GrowUpParticleEffectGroup.Total)
        GrowUpParticleEffectGroup.Total->SetActive(true);
    GrowBoardAnimator->GetNode()->SetActive(true);

    // Without a previous record there is nothing to count from, so the trigger, the pause and the
    // count-up are skipped and only the voice follows.
    if (_PrevUserDataCharacter)
    {
        GrowBoardAnimator->SetTrigger("StartNormalAnimation");
        co_await engine::Seconds(grow_board_menu::CaptionLead);
        co_await SphereStatusCharacterStatus->SetCharacter(_PrevUserDataCharacter, _NowUserDataCharacter);
    }

    const MasterDataSystem& master = *MasterDataSystem::Instance();
    bool hasItem = false, hasCheckpoint = false;
    // Gathers over all the opened cells; a material anywhere among them wins over a checkpoint. If
    // the second cell gives a material and the third is a checkpoint, only voice_present_id plays,
    // and with neither no voice does.
    for (const int id : sphereIds)
    {
        for (const auto& effect : master.FindAllSphereEffectsBySphereId(id))
            hasItem |= effect->EffectType() == SPHERE_EFFECT_TYPE::MATERIAL;
        if (const auto sphere = master.CharacterSphereData().GetData(id))
            hasCheckpoint |= sphere->checkpoint;
    }
    const MasterDataCharacterRow& form = grow_board_menu::FormOf(*_NowUserDataCharacter);
    if (hasItem)
        AudioSystem::Instance()->Play(form.voice_present_id);
    else if (hasCheckpoint)
        AudioSystem::Instance()->Play(form.voice_growth_id);
}

// Base and highlight carry the same picture; the highlight is tinted with its own colour.
void GrowBoardMenu::_SetGrowUpTextImage(const Shared<engine::Sprite>& sprite)
{
    GrowUpTargetTextImage->Sprite = sprite;
    GrowUpTargetTextHilightImage->Sprite = sprite;
    GrowUpTargetTextHilightImage->Color = _GrowUpTextHilightColor;
}

// Ignores the id it is handed and opens the detail with the live record of _CurrentCharacterId,
// not with the copies held here.
void GrowBoardMenu::_CallbackOnSphereStatusDetail(const std::string&)
{
    grow_board_menu::PlayDecide();
    CommonHudManager::Instance()->CharacterStatusMenu()->RequestStart(
        UserDataSystem::Instance()->GetUserData()->GetCharacter(_CurrentCharacterId), false);
}

void GrowBoardMenu::OnSphereBack()
{
    grow_board_menu::PlayCancel();
    RequestEnd();
    // Runs after the canvases were told to close; the callback may be empty.
    if (_OnClose)
        _OnClose();
}

void GrowBoardMenu::OnSkillListWindowClick()
{
    // False during the entrance and again once a close has begun, so one tap closes the window and
    // the rest are ignored.
    if (_IsSkillWindowCloseEnable)
        StartTask(_CloseSkillListWindowAsync(), "_CloseSkillListWindowAsync");
}

engine::Task GrowBoardMenu::_CloseSkillListWindowAsync()
{
    _IsSkillWindowCloseEnable = false;
    SphereSkillUpListWindow->WindowAnimation->SetTrigger("Close");
    co_await engine::Seconds(grow_board_menu::SkillWindowCloseTime);
    _RequestEnd(CanvasType::SPHERE_SKILL_UP);
}
