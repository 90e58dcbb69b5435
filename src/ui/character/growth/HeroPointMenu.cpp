/*
 * Lets the player choose how many hero points to buy with medals, confirms the choice and spends
 * them. _HeroPointSetUp reads the stored points and medals and resets _Amount; the amount buttons
 * then move points within _Amount and redraw. Saying yes in the dialog leads to
 * _HeroPointGrowGrowCallBack, which edits the user data and sets the menu up again for another
 * raise. Meanwhile _HeroPointAnimation shows the new number and closes the menu when the top is
 * reached.
 */
#include "ui/character/growth/HeroPointMenu.h"

#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatusVariants.h"
#include "ui/character/cards/ItemStatus.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "userdata/UserDataUser.h"

REFLECT(HeroPointMenu, HudManagerBase,
        FIELDS(HeroPointCharacterStatus, HeroPointGrowItemStatuses, HeroPointGrowAnimator, HeroPointGrowTargetTextImage,
               HeroPointGrowTargetTextHilightImage, HeroPointUpTextImage, HeroPointUpParticleEffect, _HeroGrowButton,
               _HeroUpButton, _HeroDownButton, _HeroMaxUpButton, _HeroPointText, _HeroPlusPointText),
        METHODS(OnHeroPointGrowBack, OnHeroPointUp, OnHeroPointDown, OnHeroPointMaxUp, OnHeroPointGrowConfirm));

namespace hero_point_menu
{
Shared<UserDataCharacter> Character(const std::string& id)
{
    return UserDataSystem::Instance()->GetUserData()->GetCharacter(id);
}

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}
} // namespace hero_point_menu

void HeroPointMenu::RequestStart(const std::string& character_id, std::function<void()> on_grow,
                                 std::function<void()> on_close)
{
    _CharacterId = character_id;
    _OnGrow = std::move(on_grow);
    _OnClose = std::move(on_close);
    const Shared<UserDataCharacter> character = hero_point_menu::Character(character_id);
    _RequestStart({CanvasType::ROOT, CanvasType::TOP});
    _HeroPointSetUp();
    _HeroPointText->SetText(std::to_string(character->hero_point));
    // A raise leaves this text green, and _HeroPointSetUp does not touch it, so each opening turns
    // it back to white.
    _HeroPointText->Color = engine::Color::White;
    HeroPointCharacterStatus->SetCharacter(character);
}

void HeroPointMenu::RequestEnd()
{
    _RequestEndAllCanvases();
}

void HeroPointMenu::_HeroPointSetUp()
{
    _HeroPointNow = hero_point_menu::Character(_CharacterId)->hero_point;
    const int owned = UserDataSystem::Instance()->GetUserData()->GetItemCount(DEFINES::HERO_MEDAL_ID);
    HeroPointGrowItemStatuses->SetItem(DEFINES::HERO_MEDAL_ID, 1, owned, false);
    // One medal a point, and no further than the top.
    _Amount = {1, owned - 1};
    // One point is already in Plus, so both bounds leave it out. With a top of 100, 95 points and
    // 10 medals, 10 + 95 - 1 = 104 reaches the top and CanUpCount becomes 4, for 5 points at most.
    // At the top it is -1, with or without medals.
    if (owned + _HeroPointNow - 1 >= DEFINES::CHARACTER_MAX_HEROPOINT)
        _Amount.CanUpCount = DEFINES::CHARACTER_MAX_HEROPOINT - _HeroPointNow - 1;
    _HeroPointTextUpdate();
    _HeroPointButtonsUpdate();
}

void HeroPointMenu::_HeroPointTextUpdate()
{
    const int owned = UserDataSystem::Instance()->GetUserData()->GetItemCount(DEFINES::HERO_MEDAL_ID);
    HeroPointGrowItemStatuses->SetItem(DEFINES::HERO_MEDAL_ID, _Amount.Plus * DEFINES::REQUIRED_HERO_MEDAL, owned,
                                       false);
    _HeroPlusPointText->SetText("+" + std::to_string(_Amount.Plus));
}

void HeroPointMenu::_HeroPointButtonsUpdate()
{
    grow_point::UpdateButtons(_Amount, _HeroPointNow >= DEFINES::CHARACTER_MAX_HEROPOINT, _HeroGrowButton,
                              _HeroUpButton, _HeroDownButton, _HeroMaxUpButton);
}

void HeroPointMenu::OnHeroPointUp()
{
    hero_point_menu::PlayDecide();
    _Amount.Up();
    _HeroPointTextUpdate();
    _HeroPointButtonsUpdate();
}

void HeroPointMenu::OnHeroPointDown()
{
    hero_point_menu::PlayDecide();
    _Amount.Down();
    _HeroPointTextUpdate();
    _HeroPointButtonsUpdate();
}

void HeroPointMenu::OnHeroPointMaxUp()
{
    hero_point_menu::PlayDecide();
    // The button is lit only from CanUpCount 1 up, so MaxUp does not add the -1 that stands for
    // nothing payable.
    _Amount.MaxUp();
    _HeroPointTextUpdate();
    _HeroPointButtonsUpdate();
}

void HeroPointMenu::OnHeroPointGrowBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    if (_OnClose)
        _OnClose();
    RequestEnd();
}

void HeroPointMenu::OnHeroPointGrowConfirm()
{
    hero_point_menu::PlayDecide();
    const int medals = _Amount.Plus * DEFINES::REQUIRED_HERO_MEDAL;
    // Nothing is spent yet; the yes callback reads _Amount again, so text and cost agree as long
    // as the amount stays put while the dialog is up.
    CommonHudManager::Instance()->Dialog()->RequestStart(
        "英雄のメダルを" + std::to_string(medals) + "個消費して\n英雄度を" + std::to_string(_Amount.Plus) +
            "上昇させてもよろしいですか？",
        "はい", "いいえ", true, [this] { _HeroPointGrowGrowCallBack(); }, nullptr, "英雄度上昇確認");
}

void HeroPointMenu::_HeroPointGrowGrowCallBack()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // While an earlier edit is still being applied, a second yes spends nothing.
    if (users->IsApplying())
        return;
    AudioSystem::Instance()->Play("system_boardsub_open");
    // A copy keeps the old numbers for the status card's change from before to after; the shared
    // record could already hold the new ones.
    const Shared<UserDataCharacter> before = New<UserDataCharacter>(*hero_point_menu::Character(_CharacterId));
    // The edit is opened first, so that a refused one shows no raise.
    if (!users->StartUserDataEdit(UserDataTag::CHARACTER_HEROPOINT))
        return;
    _HeroPointGrowAnimation();
    users->GetUserData(UserDataTag::CHARACTER_HEROPOINT)->SetHeroPoint(_CharacterId, _Amount.Plus);
    users->ApplyEdit();
    StartTask(HeroPointCharacterStatus->SetCharacter(before, hero_point_menu::Character(_CharacterId)), "SetCharacter");
    // Runs before _HeroPointSetUp puts Plus back to 1, so a listener that calls Plus() still gets
    // the points just spent.
    if (_OnGrow)
        _OnGrow();
    _HeroPointSetUp();
}

void HeroPointMenu::_HeroPointGrowAnimation()
{
    // Nothing here turns the effect off after a raise, so it is switched off first to start anew.
    HeroPointUpParticleEffect->SetActive(false);
    _SetGrowUpHeroPointTextImage(HeroPointUpTextImage, engine::Color::White);
    HeroPointUpParticleEffect->SetActive(true);
    StartTask(_HeroPointAnimation(), "_HeroPointAnimation");
}

engine::Task HeroPointMenu::_HeroPointAnimation()
{
    co_await grow_point::RaiseSequence(
        HeroPointGrowAnimator,
        [this] {
            StartTask(grow_point::PopText(_HeroPointText), "UpParamAnimationAsync");
            // This runs 0.7 s into the show, by when _HeroPointSetUp has refreshed _HeroPointNow,
            // so the raised value appears.
            _HeroPointText->SetText(std::to_string(_HeroPointNow));
            _HeroPointText->Color = grow_point::RaisedColor;
        },
        [this] { return _HeroPointNow >= DEFINES::CHARACTER_MAX_HEROPOINT; },
        [this] {
            _RequestEnd({CanvasType::ROOT, CanvasType::TOP});
            if (_OnClose)
                _OnClose();
        });
}

void HeroPointMenu::_SetGrowUpHeroPointTextImage(const Shared<engine::Sprite>& wordSprite, engine::Color hilightColor)
{
    HeroPointGrowTargetTextImage->Sprite = wordSprite;
    HeroPointGrowTargetTextHilightImage->Sprite = wordSprite;
    HeroPointGrowTargetTextHilightImage->Color = hilightColor;
}
