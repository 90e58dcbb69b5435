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

/// Spends a material to raise a character's brave points, up to the limit that its brave board can use; the menu
/// closes itself once they are there.
class LimitBreakPointMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        TOP,
    };
    using _Buttons = GrowPointButton;

    /// The price of one brave point, a row of its table.
    static inline int DUPLICATE_POINT_REQUIRED_MATERIAL_ID = 1;

    Ref<CharacterStatus> _TopCharacterStatus;
    Ref<ItemStatus> _TopRequiredMaterialStatuse;
    Ref<engine::Animator> _TopGrowEffectAnimator;
    Ref<engine::Node> _TopGrowParticleEffect;
    _Buttons _UseButton, _UpButton, _DownButton, _MaxUpButton;
    Ref<engine::Text> _CurrentPointText, _PlusText;

    LimitBreakPointMenu() : HudManagerBase(CanvasType::TOP) {}

    void RequestStart(const std::string& character_id, std::function<void()> on_use, std::function<void()> on_close,
                      int duplicate_point_max);
    void RequestEnd();

    void OnBack();
    void OnUp();
    void OnDown();
    void OnMaxUp();
    void OnUseConfirm();
    void _ButtonsUpdate();

    int Plus() const { return _Amount.Plus; }

private:
    REFLECTED;

    void _OnUseConfirmCallBack();
    void _SetupTop();
    void _TextUpdate();
    void _OnUseAnimation();
    engine::Task _OnUseAnimationSequence();

    std::string _CharacterId;
    int _CurrentTotalPoint = 0;
    grow_point::Amount _Amount;
    std::function<void()> _OnUse, _OnClose;
    int _DuplicatePointMax = 0;
};
