/*
 * Runs the purchase of brave points with a material, from choosing the amount to the show of the
 * result. _SetupTop works out how many points the owned material and the limit allow, and the
 * amount buttons move within that. Once the player confirms, _OnUseConfirmCallBack starts the
 * show, writes the edit and calls _SetupTop again, so the show's later steps find fresh values.
 * Two counts are in play: the total is held against the limit, while the current count is the one
 * displayed.
 */
#include "ui/character/growth/LimitBreakPointMenu.h"

#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/ItemStatus.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "userdata/UserDataUser.h"

REFLECT(LimitBreakPointMenu, HudManagerBase,
        FIELDS(_TopCharacterStatus, _TopRequiredMaterialStatuse, _TopGrowEffectAnimator, _TopGrowParticleEffect,
               _UseButton, _UpButton, _DownButton, _MaxUpButton, _CurrentPointText, _PlusText),
        METHODS(OnBack, OnUp, OnDown, OnMaxUp, OnUseConfirm));

namespace limit_break_point_menu
{
Shared<UserDataCharacter> Character(const std::string& id)
{
    return UserDataSystem::Instance()->GetUserData()->GetCharacter(id);
}

// The row has to exist in the table, as the result is a reference to it.
const MasterDataCharacterDuplicatePointRequiredMaterialRow& Price()
{
    return *MasterDataSystem::Instance()->CharacterDuplicatePointRequiredMaterialData().GetData(
        LimitBreakPointMenu::DUPLICATE_POINT_REQUIRED_MATERIAL_ID);
}

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}
} // namespace limit_break_point_menu

void LimitBreakPointMenu::RequestStart(const std::string& character_id, std::function<void()> on_use,
                                       std::function<void()> on_close, int duplicate_point_max)
{
    _CharacterId = character_id;
    _OnUse = std::move(on_use);
    _OnClose = std::move(on_close);
    const Shared<UserDataCharacter> character = limit_break_point_menu::Character(character_id);
    // Has to be set before _SetupTop, whose loop and limit check read it.
    _DuplicatePointMax = duplicate_point_max;
    _SetupTop();
    _RequestStart({CanvasType::ROOT, CanvasType::TOP});
    _CurrentPointText->Color = engine::Color::White;
    _CurrentPointText->SetText(std::to_string(character->duplicate_point_current));
    _TopCharacterStatus->SetCharacter(character);
}

void LimitBreakPointMenu::RequestEnd()
{
    _RequestEndAllCanvases();
}

void LimitBreakPointMenu::_SetupTop()
{
    const auto& price = limit_break_point_menu::Price();
    const int owned = UserDataSystem::Instance()->GetUserData()->GetItemCount(price.material_id);
    _CurrentTotalPoint = limit_break_point_menu::Character(_CharacterId)->duplicate_point_total;
    _Amount = {1, -1};
    int sum = 0;
    // Each turn prices one more point, and the first only lifts CanUpCount from -1 to 0, for the
    // point already in Plus. At a price of 5 with 12 owned and the limit far off, 5 and 10 fit and
    // 15 does not, so CanUpCount ends at 1 and at most 2 points can be bought. With the total at
    // the limit the loop does not run and -1 stays.
    for (int point = _CurrentTotalPoint; point < _DuplicatePointMax; ++point)
    {
        sum += price.count;
        if (owned < sum)
            break;
        ++_Amount.CanUpCount;
    }
    _TextUpdate();
    _ButtonsUpdate();
}

void LimitBreakPointMenu::_TextUpdate()
{
    const auto& price = limit_break_point_menu::Price();
    _TopRequiredMaterialStatuse->SetItem(price.material_id, price.count * _Amount.Plus,
                                         UserDataSystem::Instance()->GetUserData()->GetItemCount(price.material_id));
    _PlusText->SetText(engine::FormatText("+{0}", _Amount.Plus));
}

void LimitBreakPointMenu::_ButtonsUpdate()
{
    grow_point::UpdateButtons(_Amount, _CurrentTotalPoint >= _DuplicatePointMax, _UseButton, _UpButton, _DownButton,
                              _MaxUpButton);
}

void LimitBreakPointMenu::OnUp()
{
    limit_break_point_menu::PlayDecide();
    _Amount.Up();
    _TextUpdate();
    _ButtonsUpdate();
}

void LimitBreakPointMenu::OnDown()
{
    limit_break_point_menu::PlayDecide();
    _Amount.Down();
    _TextUpdate();
    _ButtonsUpdate();
}

void LimitBreakPointMenu::OnMaxUp()
{
    limit_break_point_menu::PlayDecide();
    _Amount.MaxUp();
    _TextUpdate();
    _ButtonsUpdate();
}

void LimitBreakPointMenu::OnBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    if (_OnClose)
        _OnClose();
    RequestEnd();
}

void LimitBreakPointMenu::OnUseConfirm()
{
    limit_break_point_menu::PlayDecide();
    const auto& price = limit_break_point_menu::Price();
    const auto item = MasterDataSystem::Instance()->ItemData().GetData(price.material_id);
    // A missing item row leaves the name blank rather than stopping the dialog.
    CommonHudManager::Instance()->Dialog()->RequestStart(
        engine::FormatText("{0}を{1}消費して\n勇者ポイントを{2}上昇させてもよろしいですか？", item ? item->name : "",
                           price.count * _Amount.Plus, _Amount.Plus),
        "はい", "いいえ", true, [this] { _OnUseConfirmCallBack(); }, nullptr, "勇者ポイント上昇確認");
}

void LimitBreakPointMenu::_OnUseConfirmCallBack()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    if (users->IsApplying())
        return;
    AudioSystem::Instance()->Play("system_boardsub_open");
    // A refused edit ends here, before the effect starts or _Amount is reset.
    if (!users->StartUserDataEdit(UserDataTag::CHARACTER_DUPLICATE_POINT))
        return;
    _OnUseAnimation();
    users->GetUserData(UserDataTag::CHARACTER_DUPLICATE_POINT)
        ->SetDuplicatePoint(_CharacterId, _Amount.Plus, DUPLICATE_POINT_REQUIRED_MATERIAL_ID);
    users->ApplyEdit();
    // _Amount still holds the spent points here; _SetupTop puts Plus back to 1 afterwards.
    if (_OnUse)
        _OnUse();
    _SetupTop();
}

void LimitBreakPointMenu::_OnUseAnimation()
{
    // Off and on in one go, because the effect stays active after the previous use.
    _TopGrowParticleEffect->SetActive(false);
    _TopGrowParticleEffect->SetActive(true);
    StartTask(_OnUseAnimationSequence(), "_OnUseAnimationSequence");
}

engine::Task LimitBreakPointMenu::_OnUseAnimationSequence()
{
    co_await grow_point::RaiseSequence(
        _TopGrowEffectAnimator,
        [this] {
            StartTask(grow_point::PopText(_CurrentPointText), "UpParamAnimationAsync");
            // The record is fetched again 0.7 s into the show, so the number and the card change
            // together with the effect rather than when the player confirms.
            const Shared<UserDataCharacter> character = limit_break_point_menu::Character(_CharacterId);
            _CurrentPointText->Color = grow_point::RaisedColor;
            _CurrentPointText->SetText(std::to_string(character->duplicate_point_current));
            _TopCharacterStatus->SetCharacter(character);
        },
        [this] { return _CurrentTotalPoint >= _DuplicatePointMax; },
        [this] {
            _RequestEnd({CanvasType::ROOT, CanvasType::TOP});
            if (_OnClose)
                _OnClose();
        });
}
