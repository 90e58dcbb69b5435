/*
 * Lets the player choose a number of luck levels, shows what they cost together and applies the
 * raise as a user data edit. RequestStart splits off the boost first; _SetLuckGrow then works out
 * from the medals in stock how far the choice may go. The button handlers change the shared
 * _Amount and redraw from it, and a confirmed dialog leads to the edit, the animation and a fresh
 * _SetLuckGrow.
 */
#include "ui/character/growth/LuckMenu.h"

#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/GrowthTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/ItemStatus.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "userdata/UserDataUser.h"

REFLECT(LuckMenu, HudManagerBase,
        FIELDS(LuckCharacterStatus, LuckGrowOrbStatuse, LuckGrowAnimator, LuckGrowUpTargetTextImage,
               LuckGrowUpTargetTextHilightImage, LuckUpTextImage, LuckUpParticleEffect, _LuckGrowButton, _LuckUpButton,
               _LuckDownButton, _LuckMaxUpButton, _LuckText, _LuckPlusText),
        METHODS(OnLuckGrowBack, OnLuckUp, OnLuckDown, OnLuckMaxUp, OnLuckGrowConfirm));

namespace luck_menu
{
Shared<UserDataCharacter> Character(const std::string& id)
{
    return UserDataSystem::Instance()->GetUserData()->GetCharacter(id);
}

int Owned(int materialId)
{
    return UserDataSystem::Instance()->GetUserData()->GetItemCount(materialId);
}

/// The medals that reaching a luck level takes.
Shared<MasterDataCharacterLuckRequiredMaterialRow> PriceOf(int level)
{
    return MasterDataSystem::Instance()->GetCharacterLuckRequiredMaterials(level);
}

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}
} // namespace luck_menu

void LuckMenu::RequestStart(const std::string& character_id, std::function<void()> on_grow,
                            std::function<void()> on_close)
{
    _CharacterId = character_id;
    _OnGrow = std::move(on_grow);
    _OnClose = std::move(on_close);
    const Shared<UserDataCharacter> character = luck_menu::Character(character_id);
    // The boost is the difference between the stored luck and the character's own: with a luck of
    // 25 of which 20 is its own, _LuckBoostValue becomes 5 and the label shows 20.
    const int own = UserDataSystem::Instance()->GetUserData()->GetNoLuckBoostValue(character->luck);
    _LuckBoostValue = character->luck - own;
    // Reads _CharacterId and _LuckBoostValue, so both have to be set before this call.
    _SetLuckGrow();
    _RequestStart({CanvasType::ROOT, CanvasType::TOP});
    // _LuckAnimation leaves the label in RaisedColor, so each opening puts it back to white.
    _LuckText->Color = engine::Color::White;
    _LuckText->SetText(std::to_string(own));
    LuckCharacterStatus->SetCharacter(character, _LuckBoostValue);
}

void LuckMenu::RequestEnd()
{
    _RequestEndAllCanvases();
}

void LuckMenu::_SetLuckGrow()
{
    _LuckNow = luck_menu::Character(_CharacterId)->luck - _LuckBoostValue;
    // One level is chosen to begin with, and CanUpCount counts the affordable levels beyond that
    // first one, so -1 means that not even one can be paid. From level 10, with medals for 11 and
    // 12 but not 13, it goes from -1 to 0 to 1.
    _Amount = {1, -1};
    int sum = 0;
    while (_LuckNow + _Amount.CanUpCount + 1 < DEFINES::CHARACTER_MAX_LUCK)
    {
        const auto price = luck_menu::PriceOf(_LuckNow + _Amount.CanUpCount + 2);
        if (!price)
            break;
        // The sum runs over all levels so far and is held against the stock of the row just read,
        // which presumes that neighbouring levels ask for the same material.
        sum += price->count;
        if (luck_menu::Owned(price->material_id) < sum)
            break;
        ++_Amount.CanUpCount;
    }
    _LuckTextUpdate();
    _LuckButtonsUpdate();
}

int LuckMenu::MedalTotal() const
{
    // At the top there is no further level to price.
    int total = 0;
    // With _LuckNow at 10 and Plus at 3 this adds the prices of levels 11, 12 and 13. A level
    // without a row adds nothing.
    for (int step = 1; step <= _Amount.Plus && _LuckNow + step <= DEFINES::CHARACTER_MAX_LUCK; ++step)
    {
        if (const auto price = luck_menu::PriceOf(_LuckNow + step))
            total += price->count;
    }
    return total;
}

void LuckMenu::_LuckTextUpdate()
{
    const int own = luck_menu::Character(_CharacterId)->luck - _LuckBoostValue;
    // The row is needed here for its material id; at the maximum there is no next level, so the
    // maximum's own row supplies it.
    const auto price = luck_menu::PriceOf(own == DEFINES::CHARACTER_MAX_LUCK ? own : own + 1);
    // The row asks for what the raise is charged: the levels' prices added up, which differ from level to level.
    if (price)
        LuckGrowOrbStatuse->SetItem(price->material_id, MedalTotal(), luck_menu::Owned(price->material_id), false);
    _LuckPlusText->SetText("+" + std::to_string(_Amount.Plus));
}

void LuckMenu::_LuckButtonsUpdate()
{
    grow_point::UpdateButtons(_Amount, _LuckNow >= DEFINES::CHARACTER_MAX_LUCK, _LuckGrowButton, _LuckUpButton,
                              _LuckDownButton, _LuckMaxUpButton);
}

void LuckMenu::OnLuckUp()
{
    luck_menu::PlayDecide();
    _Amount.Up();
    _LuckTextUpdate();
    _LuckButtonsUpdate();
}

void LuckMenu::OnLuckDown()
{
    luck_menu::PlayDecide();
    _Amount.Down();
    _LuckTextUpdate();
    _LuckButtonsUpdate();
}

void LuckMenu::OnLuckMaxUp()
{
    luck_menu::PlayDecide();
    _Amount.MaxUp();
    _LuckTextUpdate();
    _LuckButtonsUpdate();
}

void LuckMenu::OnLuckGrowBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    if (_OnClose)
        _OnClose();
    RequestEnd();
}

// Nothing is spent here: the message is worded from the present choice, and the edit waits for the
// dialog's callback.
void LuckMenu::OnLuckGrowConfirm()
{
    luck_menu::PlayDecide();
    CommonHudManager::Instance()->Dialog()->RequestStart(
        "ラックメダルを" + std::to_string(MedalTotal()) + "消費して\nラックを" + std::to_string(_Amount.Plus) +
            "上昇させてもよろしいですか？",
        "はい", "いいえ", true, [this] { _LuckGrowGrowCallBack(); }, nullptr, "ラック成長確認");
}

void LuckMenu::_LuckGrowGrowCallBack()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // A confirmation that arrives while an earlier edit is still being applied is dropped, so it
    // cannot charge twice.
    if (users->IsApplying())
        return;
    AudioSystem::Instance()->Play("system_boardsub_open");
    // The edit is opened first, so that a refused one shows no raise.
    if (!users->StartUserDataEdit(UserDataTag::CHARACTER_LUCK))
        return;
    _LuckGrowAnimation();
    users->GetUserData(UserDataTag::CHARACTER_LUCK)->SetLuck(_CharacterId, _Amount.Plus);
    users->ApplyEdit();
    if (_OnGrow)
        _OnGrow();
    // Puts the choice back to one level and counts again what the remaining medals allow.
    _SetLuckGrow();
}

void LuckMenu::_LuckGrowAnimation()
{
    // Switching the node off first makes it activate anew even if it is still on from the previous
    // raise.
    LuckUpParticleEffect->SetActive(false);
    _SetGrowUpLuckTextImage(LuckUpTextImage, engine::Color::White);
    LuckUpParticleEffect->SetActive(true);
    StartTask(_LuckAnimation(), "_LuckAnimation");
}

engine::Task LuckMenu::_LuckAnimation()
{
    // The closures capture the menu and read _LuckNow when they run, not when the sequence is
    // started. They show the new value, tell whether the maximum is reached, and close the menu.
    co_await grow_point::RaiseSequence(
        LuckGrowAnimator,
        [this] {
            StartTask(grow_point::PopText(_LuckText), "UpParamAnimationAsync");
            _LuckText->Color = grow_point::RaisedColor;
            _LuckText->SetText(std::to_string(_LuckNow));
            LuckCharacterStatus->SetCharacter(luck_menu::Character(_CharacterId), _LuckBoostValue);
        },
        [this] { return _LuckNow >= DEFINES::CHARACTER_MAX_LUCK; },
        [this] {
            _RequestEnd({CanvasType::ROOT, CanvasType::TOP});
            if (_OnClose)
                _OnClose();
        });
}

void LuckMenu::_SetGrowUpLuckTextImage(const Shared<engine::Sprite>& wordSprite, engine::Color hilightColor)
{
    LuckGrowUpTargetTextImage->Sprite = wordSprite;
    LuckGrowUpTargetTextHilightImage->Sprite = wordSprite;
    LuckGrowUpTargetTextHilightImage->Color = hilightColor;
}
