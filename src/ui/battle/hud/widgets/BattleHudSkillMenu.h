#pragma once

#include "core/Core.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetsFwd.h"

#include <string>
#include <vector>

class BattleHudCharacterContext;
class SkillParam;

namespace engine
{
class Animator;
}

/// One skill's button, with its icon and cost.
class BattleHudSkillButton : public engine::UiComponent
{
    REFLECTED;

public:
    enum class ModeType
    {
        UNUSABLE,
        USABLE,
        UNSELECTED,
        SELECTED,
    };

    Ref<engine::Image> Icon;
    /// The seal mark.
    Ref<engine::Node> SaledIcon;
    Ref<engine::Node> UsableEffect;
    Ref<engine::Text> Mana;
    Ref<engine::Image> ManaOverlay;
    std::string SkillName;
    int ManaCount = 0;

    /// Also shows the button.
    void SetParameter(Shared<engine::Sprite> icon, int mana, const std::string& name);
    void SetInvalid() { GetNode()->SetActive(false); }
    void SetInvalidFade();
    void SetInvalidFadeAndUseEffect();
    void SetAnimation(int skillCount);
    void SetMagicSealed(bool isSealed) { SaledIcon->SetActive(isSealed); }
    void UpdateButton(ModeType mode);
    void ButtonSelectReaction();
    void ButtonUsableReaction();

protected:
    void OnEnabled() override;

private:
    void _SetLook(std::string_view trigger);
    engine::Task _FadeOut(bool wasUsed);
    engine::Task _Scale(float from, float to, float seconds);
    engine::Task _ShowBecameUsable();

    Ref<engine::Animator> _ButtonAnimator;
    Ref<engine::Animator> _BgIconAnimator;
};

/// The acting character's skill buttons. It only keeps the choice; the turn's act polls it.
class BattleHudSkillMenu : public engine::Component
{
public:
    static constexpr int NoSlot = -1;

    std::vector<Ref<BattleHudSkillButton>> SkillButtons;
    /// Captions with animators, used in turns so that one name can leave while the next comes.
    std::vector<Ref<engine::Text>> SkillNameTextList;

    /// Entry 0 of `skills` is the normal attack, which has no button.
    void RequestMenu(const Shared<BattleHudCharacterContext>& character, const std::vector<int>& passiveIds,
                     const std::vector<Shared<SkillParam>>& skills);
    void OnButton(int index);
    void CancelMenu(int useButtonIndex);
    void UpdateButton(bool isCharacterChanging);
    /// With `isNotSkillNameAutoUpdate` the caption stays while nothing is selected.
    void OpenSlillName(const std::string& skillName, bool isNotSkillNameAutoUpdate);
    void CloseSkillName();

    int SelectIndex() const { return _SelectIndex; }
    int SelectSkillId() const;

private:
    int _SlotCount() const;
    bool _IsSelectable(int slot) const;
    bool _IsLegendary(int slot) const;
    BattleHudSkillButton::ModeType _ModeOf(int slot) const;
    void _AnnounceUsable();
    engine::Task _ReactToUsable(std::vector<Ref<BattleHudSkillButton>> buttons);
    void _OpenSlillName(const std::string& skillName, bool isLegendary);
    void _CloseCaption();
    void _AnimateCaptions();

    Shared<BattleHudCharacterContext> _Context;
    int _SelectIndex = NoSlot;
    bool _IsButtonActive = false;
    size_t _VisibleSkillNameListId = 0;
    std::string NowSelectSkillName;
    bool _IsNotSkillNameAutoUpdate = false;
    std::vector<int> _PassiveIds;
};
