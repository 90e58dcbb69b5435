#pragma once

#include "ui/character/growth/GrowPointButton.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

namespace engine
{
class Animator;
}
class CharacterStatus;
class ItemStatus;

/// Spends luck medals to raise a character's own luck level by level, each level at its own price; the luck that a VIP
/// course adds is left out of what it shows, prices and limits.
class LuckMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
    };
    using _Buttons = GrowPointButton;

    Ref<CharacterStatus> LuckCharacterStatus;
    Ref<ItemStatus> LuckGrowOrbStatuse;
    Ref<engine::Animator> LuckGrowAnimator;
    Ref<engine::Image> LuckGrowUpTargetTextImage, LuckGrowUpTargetTextHilightImage;
    Shared<engine::Sprite> LuckUpTextImage;
    Ref<engine::Node> LuckUpParticleEffect;
    _Buttons _LuckGrowButton, _LuckUpButton, _LuckDownButton, _LuckMaxUpButton;
    Ref<engine::Text> _LuckText, _LuckPlusText;

    LuckMenu() : HudManagerBase(CanvasType::TOP) {}

    void RequestStart(const std::string& character_id, std::function<void()> on_grow, std::function<void()> on_close);
    void RequestEnd();

    void OnLuckGrowBack();
    void OnLuckUp();
    void OnLuckDown();
    void OnLuckMaxUp();
    void OnLuckGrowConfirm();
    void _LuckButtonsUpdate();

    int Plus() const { return _Amount.Plus; }
    /// The medals that the chosen levels cost together.
    int MedalTotal() const;

private:
    REFLECTED;

    void _LuckGrowGrowCallBack();
    void _SetLuckGrow();
    void _LuckTextUpdate();
    void _LuckGrowAnimation();
    engine::Task _LuckAnimation();
    void _SetGrowUpLuckTextImage(const Shared<engine::Sprite>& wordSprite, engine::Color hilightColor);

    std::string _CharacterId;
    int _LuckBoostValue = 0;
    int _LuckNow = 0;
    grow_point::Amount _Amount;
    std::function<void()> _OnGrow, _OnClose;
};
