/*
 * Keeps which skill slot the player has picked and repaints the buttons, the mana preview and the
 * name caption from it. RequestMenu fills the slots from a character, taps arrive in OnButton, and
 * both end in UpdateButton, which works out each slot's mode from the character's mana, the
 * skill's flags and _SelectIndex. Nothing here casts a skill: the choice is only read through
 * SelectIndex and SelectSkillId, until CancelMenu refuses further taps and fades the buttons out.
 * Before RequestMenu has set _Context there are no slots to act on.
 */
#include "ui/battle/hud/widgets/BattleHudSkillMenu.h"

#include "battle/framework/GameMain.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/stage/BattleContext.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/hud/widgets/BattleHudTopMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"

#include <algorithm>

REFLECT(BattleHudSkillButton, engine::Component,
        FIELDS(Icon, SaledIcon, UsableEffect, Mana, ManaOverlay, _ButtonAnimator, _BgIconAnimator));
REFLECT(BattleHudSkillMenu, engine::Component, FIELDS(SkillButtons, SkillNameTextList), METHODS(OnButton));

namespace battle_hud_skill_menu
{
constexpr engine::Color UnusableIconColor{0.7f, 0.7f, 0.7f};
constexpr engine::Color UnusableManaColor{0.0f, 0.0f, 0.5f};
constexpr float UnusableSaturation = 0.3f;
constexpr engine::Color CaptionColor{1.0f, 1.0f, 0.0f};
constexpr engine::Color LegendaryCaptionColor{1.0f, 0.75f, 0.0f};
/// A skill's legendary passives are numbered from ten times its id.
constexpr int PassivesPerSkill = 10;

// _FadeOut hides the button after this many seconds, so whatever the animator still plays by then
// is cut off.
constexpr float FadeTime = 0.4f;
constexpr float UseEffectTime = 1.1f;
constexpr float SunkScale = 0.8f;
constexpr float SwollenScale = 1.3f;
constexpr float TapTime = 0.2f;
constexpr float ReactionDelay = 0.133f;
constexpr float ShrinkTime = 0.035f;
constexpr float GrowTime = 0.1f;
constexpr float HoldTime = 0.4f;
constexpr float SettleTime = 0.133f;
} // namespace battle_hud_skill_menu

void BattleHudSkillButton::SetParameter(Shared<engine::Sprite> icon, int mana, const std::string& name)
{
    Icon->Sprite = std::move(icon);
    Mana->SetText(std::to_string(mana));
    SkillName = name;
    ManaCount = mana;
    GetNode()->SetActive(true);
}

void BattleHudSkillButton::SetInvalidFade()
{
    if (GetNode()->IsActive())
        StartTask(_FadeOut(false), "_FadeOut");
}

void BattleHudSkillButton::SetInvalidFadeAndUseEffect()
{
    if (IsActiveAndEnabled())
        StartTask(_FadeOut(true), "_FadeOut");
}

void BattleHudSkillButton::SetAnimation(int skillCount)
{
    // A fade still waiting ends in SetInvalid, which would hide the button again after it was
    // filled for the next character.
    StopTask("_FadeOut");
    _SetLook("Normal");
    // The animator gets the number of filled slots, the same for each button, not this button's
    // own place.
    _ButtonAnimator->SetInteger("icon_num", skillCount);
}

void BattleHudSkillButton::UpdateButton(ModeType mode)
{
    using namespace battle_hud_skill_menu;
    if (!GetNode()->IsActiveSelf())
        return;
    const bool isUnusable = mode == ModeType::UNUSABLE;
    Icon->Color = isUnusable ? UnusableIconColor : engine::Color::White;
    Icon->Saturation = isUnusable ? UnusableSaturation : 1.0f;
    Mana->Color = isUnusable ? UnusableManaColor : engine::Color::White;
    hud::Show(ManaOverlay, mode == ModeType::SELECTED);
    // USABLE and UNSELECTED share one look and the same colours; only UNUSABLE and SELECTED stand
    // out.
    _SetLook(isUnusable ? "Normal" : mode == ModeType::SELECTED ? "Select" : "Usable");
}

// The button jumps to 0.8 of its size and grows back to full in 0.2 seconds.
void BattleHudSkillButton::ButtonSelectReaction()
{
    if (IsActiveAndEnabled())
        StartTask(_Scale(battle_hud_skill_menu::SunkScale, 1.0f, battle_hud_skill_menu::TapTime));
}

void BattleHudSkillButton::ButtonUsableReaction()
{
    if (IsActiveAndEnabled())
        StartTask(_ShowBecameUsable());
}

void BattleHudSkillButton::OnEnabled()
{
    // A reaction may have been cut short when the button was last hidden.
    UsableEffect->SetActive(false);
    GetNode()->SetLocalScale(Vec3::One);
}

void BattleHudSkillButton::_SetLook(std::string_view trigger)
{
    hud::FireOnly(_BgIconAnimator, trigger, {"Normal", "Usable", "Select", "InActive", "InActiveAndUseEffect"});
}

engine::Task BattleHudSkillButton::_FadeOut(bool wasUsed)
{
    using namespace battle_hud_skill_menu;
    _SetLook(wasUsed ? "InActiveAndUseEffect" : "InActive");
    co_await engine::Seconds(wasUsed ? UseEffectTime : FadeTime);
    // While this flag is set, _AnnounceUsable starts the tutorial in place of the buttons' own
    // reaction. It is dropped only after a skill was really used, not when the menu merely closes.
    if (wasUsed && GameMain::Instance())
        GameMain::Instance()->SetFlag(GameMain::DISP_WAY_TO_USE_SKILL_TUTORIAL, false);
    SetInvalid();
}

engine::Task BattleHudSkillButton::_Scale(float from, float to, float seconds)
{
    return hud::Over(
        seconds, [this, from, to](float rate) { GetNode()->SetLocalScale(Vec3::One * engine::Lerp(from, to, rate)); });
}

// Shrinks to 0.8, lights the effect, swells to 1.3, holds, and settles at full size: 0.035 + 0.1 +
// 0.4 + 0.133, about 0.67 seconds in all.
engine::Task BattleHudSkillButton::_ShowBecameUsable()
{
    using namespace battle_hud_skill_menu;
    co_await _Scale(1.0f, SunkScale, ShrinkTime);
    UsableEffect->SetActive(true);
    co_await _Scale(SunkScale, SwollenScale, GrowTime);
    co_await engine::Seconds(HoldTime);
    co_await _Scale(SwollenScale, 1.0f, SettleTime);
    UsableEffect->SetActive(false);
}

void BattleHudSkillMenu::RequestMenu(const Shared<BattleHudCharacterContext>& character,
                                     const std::vector<int>& passiveIds, const std::vector<Shared<SkillParam>>& skills)
{
    // For anyone but a player, and in the arena, nothing is touched: the earlier character, choice
    // and buttons stay as they were.
    if (character->Type != BattleHudCharacterContext::CharacterType::PLAYER ||
        BattleContext::IsCategory(QUEST_CATEGORY::PVP))
        return;
    _Context = character;
    _PassiveIds = passiveIds;
    _IsButtonActive = true;

    // The loop below skips empty slots and never reaches buttons past the list, so without this
    // they would keep the last character's skills.
    for (const Ref<BattleHudSkillButton>& button : SkillButtons)
        button->SetInvalid();
    const auto skillCount =
        std::ranges::count_if(character->SkillList, [](const auto& skill) { return skill.Id != 0; });
    for (int slot = 0; slot < _SlotCount(); ++slot)
    {
        const BattleHudCharacterContext::SkillInfo& skill = character->SkillList[slot];
        if (skill.Id == 0)
            continue;
        // Slot 0 reads entry 1, slot 1 entry 2. `at` throws if `skills` has no such entry for a
        // filled slot.
        const std::string name = skill.Name + " Lv" + std::to_string(skills.at(slot + 1)->SkillLevel);
        SkillButtons[slot]->SetParameter(IconHolderSystem::Instance()->Skill->GetIcon(skill.IconId), skill.Mana, name);
        SkillButtons[slot]->SetAnimation(static_cast<int>(skillCount));
    }
    // Has to come before UpdateButton, which would otherwise show the last character's choice on
    // the new skills.
    _SelectIndex = NoSlot;
    UpdateButton(true);
}

void BattleHudSkillMenu::OnButton(int index)
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!_IsButtonActive || (game && game->AutoPlay) || index < 0 || index >= _SlotCount())
        return;
    // The chosen slot passes even if it can no longer be selected, so it can still be let go.
    // Tapping slot 1 twice goes from NoSlot to 1 and back; tapping slot 2 after slot 1 moves the
    // choice straight over.
    if (index == _SelectIndex || _IsSelectable(index))
    {
        _SelectIndex = index == _SelectIndex ? NoSlot : index;
        SkillButtons[index]->ButtonSelectReaction();
        hud::Play("system_decide_01");
    }
    UpdateButton(false);
}

// The slot at `useButtonIndex` plays the use effect and the others just fade; with NoSlot all of
// them just fade. _SelectIndex is kept, so the choice can still be read until the next
// RequestMenu.
void BattleHudSkillMenu::CancelMenu(int useButtonIndex)
{
    _CloseCaption();
    _IsButtonActive = false;
    // Its last step would light the fading buttons again.
    StopTask("_ReactToUsable");
    for (int slot = 0; slot < std::ssize(SkillButtons); ++slot)
        slot == useButtonIndex ? SkillButtons[slot]->SetInvalidFadeAndUseEffect()
                               : SkillButtons[slot]->SetInvalidFade();
}

void BattleHudSkillMenu::UpdateButton(bool isCharacterChanging)
{
    for (int slot = 0; slot < _SlotCount(); ++slot)
    {
        const BattleHudSkillButton::ModeType mode = _ModeOf(slot);
        SkillButtons[slot]->SetMagicSealed(_Context->SkillList[slot].IsSkillUnusable);
        SkillButtons[slot]->UpdateButton(mode);
        if (mode == BattleHudSkillButton::ModeType::SELECTED)
            _OpenSlillName(SkillButtons[slot]->SkillName, _IsLegendary(slot));
    }
    // A caption opened through OpenSlillName with the flag set survives this; otherwise it closes
    // as soon as nothing is selected.
    if (_SelectIndex == NoSlot && !_IsNotSkillNameAutoUpdate)
        _CloseCaption();
    BattleHudManager::Instance()->TopMenu->SetActiveManaCount(
        _SelectIndex == NoSlot ? 0 : SkillButtons[_SelectIndex]->ManaCount);
    // Only a change of character announces. _ReactToUsable ends in UpdateButton(false); with true
    // it would start itself over and over.
    if (isCharacterChanging && _Context)
        _AnnounceUsable();
}

void BattleHudSkillMenu::OpenSlillName(const std::string& skillName, bool isNotSkillNameAutoUpdate)
{
    _IsNotSkillNameAutoUpdate = isNotSkillNameAutoUpdate;
    _OpenSlillName(skillName, false);
}

void BattleHudSkillMenu::CloseSkillName()
{
    _IsNotSkillNameAutoUpdate = false;
    _CloseCaption();
}

int BattleHudSkillMenu::SelectSkillId() const
{
    return _SelectIndex == NoSlot ? NoSlot : _Context->SkillList.at(_SelectIndex).Id;
}

int BattleHudSkillMenu::_SlotCount() const
{
    // The shorter list decides: five skills and four buttons give four slots, and no character
    // gives none.
    return _Context ? static_cast<int>(std::min(_Context->SkillList.size(), SkillButtons.size())) : 0;
}

bool BattleHudSkillMenu::_IsSelectable(int slot) const
{
    const BattleHudCharacterContext::SkillInfo& skill = _Context->SkillList[slot];
    // `canSelect` overrides both the mana and the seal. Without it, a skill costing 40 is refused
    // at 30 mana, and a sealed one at any mana.
    return skill.Id != 0 && (skill.canSelect || (_Context->Mana() >= skill.Mana && !skill.IsSkillUnusable));
}

bool BattleHudSkillMenu::_IsLegendary(int slot) const
{
    const int skillId = _Context->SkillList[slot].Id;
    // Whole division drops the last digit: passives 1200 to 1209 all belong to skill 120.
    return std::ranges::any_of(_PassiveIds,
                               [skillId](int id) { return id / battle_hud_skill_menu::PassivesPerSkill == skillId; });
}

BattleHudSkillButton::ModeType BattleHudSkillMenu::_ModeOf(int slot) const
{
    using enum BattleHudSkillButton::ModeType;
    const BattleHudCharacterContext::SkillInfo& skill = _Context->SkillList[slot];
    // Tested first, so a chosen slot that can no longer be paid for shows as unusable, not as
    // selected.
    if (!_IsSelectable(slot))
        return UNUSABLE;
    if (slot == _SelectIndex)
        return SELECTED;
    // UNSELECTED needs another slot to be chosen and a skill that costs mana and lacks
    // `canSelect`; free skills stay USABLE.
    return _SelectIndex != NoSlot && !skill.canSelect && skill.Mana != 0 ? UNSELECTED : USABLE;
}

void BattleHudSkillMenu::_AnnounceUsable()
{
    // Indexed by slot below, so it must hold an entry for each slot.
    const std::vector<bool> isDue = _Context->IsPossibleSkillUsableAnimation();
    std::vector<Ref<BattleHudSkillButton>> buttons;
    for (int slot = 0; slot < _SlotCount(); ++slot)
    {
        if (isDue[slot])
            buttons.push_back(SkillButtons[slot]);
    }
    if (buttons.empty())
        return;
    const Ref<GameMain> game = GameMain::Instance();
    // The tutorial points at the first due button only, and the others then give no reaction.
    if (game && game->HasFlag(GameMain::DISP_WAY_TO_USE_SKILL_TUTORIAL))
        BattleHudManager::Instance()->StartTutorialWayToUseMagic(buttons.front()->GetRect(),
                                                                 buttons.front()->SkillName);
    else
        StartTask(_ReactToUsable(std::move(buttons)), "_ReactToUsable");
}

// Takes the list by value because the task outlives the call that started it.
engine::Task BattleHudSkillMenu::_ReactToUsable(std::vector<Ref<BattleHudSkillButton>> buttons)
{
    co_await engine::Seconds(battle_hud_skill_menu::ReactionDelay);
    for (const Ref<BattleHudSkillButton>& button : buttons)
        button->ButtonUsableReaction();
    // Waits out the shrinking, so the repaint falls at the moment the buttons are smallest.
    co_await engine::Seconds(battle_hud_skill_menu::ShrinkTime);
    UpdateButton(false);
}

void BattleHudSkillMenu::_OpenSlillName(const std::string& skillName, bool isLegendary)
{
    using namespace battle_hud_skill_menu;
    // UpdateButton passes the selected name on each call; without this check the caption would
    // start again each time.
    if (skillName == NowSelectSkillName)
        return;
    NowSelectSkillName = skillName;
    // Moves on to the next caption, with two of them 0, 1, 0. The list must not be empty, since
    // its size is the divisor.
    _VisibleSkillNameListId = (_VisibleSkillNameListId + 1) % SkillNameTextList.size();
    SkillNameTextList[_VisibleSkillNameListId]->SetText(skillName);
    SkillNameTextList[_VisibleSkillNameListId]->Color = isLegendary ? LegendaryCaptionColor : CaptionColor;
    _AnimateCaptions();
}

void BattleHudSkillMenu::_CloseCaption()
{
    // Only the remembered name is cleared. The text keeps its words, so the name can still be read
    // while it closes.
    NowSelectSkillName.clear();
    _AnimateCaptions();
}

void BattleHudSkillMenu::_AnimateCaptions()
{
    for (size_t i = 0; i < SkillNameTextList.size(); ++i)
    {
        const bool isOpen = i == _VisibleSkillNameListId && !NowSelectSkillName.empty();
        hud::FireOnly(SkillNameTextList[i]->GetComponent<engine::Animator>(), isOpen ? "OpenText" : "CloseText",
                      {"OpenText", "CloseText"});
    }
}
