/*
 * Declares the hero point menu: its widgets and button handlers are public, while the state of one
 * opening is private. RequestStart names the character and hands over both callbacks, and Plus()
 * lets others read the amount currently chosen.
 */
#pragma once

#include "ui/character/growth/GrowPointButton.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

namespace engine
{
class Animator;
}
class CharacterStatusOpenSphere;
class ItemStatus;

/// Spends hero medals, one a point, to raise a character's hero points towards the top; the menu closes itself once
/// they are there.
class HeroPointMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
    };
    using _Buttons = GrowPointButton;

    Ref<CharacterStatusOpenSphere> HeroPointCharacterStatus;
    Ref<ItemStatus> HeroPointGrowItemStatuses;
    Ref<engine::Animator> HeroPointGrowAnimator;
    Ref<engine::Image> HeroPointGrowTargetTextImage, HeroPointGrowTargetTextHilightImage;
    Shared<engine::Sprite> HeroPointUpTextImage;
    Ref<engine::Node> HeroPointUpParticleEffect;
    _Buttons _HeroGrowButton, _HeroUpButton, _HeroDownButton, _HeroMaxUpButton;
    Ref<engine::Text> _HeroPointText, _HeroPlusPointText;

    HeroPointMenu() : HudManagerBase(CanvasType::TOP) {}

    void RequestStart(const std::string& character_id, std::function<void()> on_grow, std::function<void()> on_close);
    void RequestEnd();

    void OnHeroPointGrowBack();
    void OnHeroPointUp();
    void OnHeroPointDown();
    void OnHeroPointMaxUp();
    void OnHeroPointGrowConfirm();

    int Plus() const { return _Amount.Plus; }

private:
    REFLECTED;

    void _HeroPointGrowGrowCallBack();
    void _HeroPointSetUp();
    void _HeroPointTextUpdate();
    void _HeroPointButtonsUpdate();
    void _HeroPointGrowAnimation();
    engine::Task _HeroPointAnimation();
    void _SetGrowUpHeroPointTextImage(const Shared<engine::Sprite>& wordSprite, engine::Color hilightColor);

    std::string _CharacterId;
    // The hero points as of the last _HeroPointSetUp, not a live value; the limit checks and the
    // raised number use it.
    int _HeroPointNow = 0;
    grow_point::Amount _Amount;
    // Either may be empty and is tested before the call; _OnGrow follows each raise, _OnClose runs
    // on back and on the automatic close.
    std::function<void()> _OnGrow, _OnClose;
};
