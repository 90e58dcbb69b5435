#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <vector>

namespace engine
{
class Animator;
}

/// One picture of the rank-up caption, which zooms in, glints now and then, and zooms out again.
class BattleHudResultRankUpWordAnimation : public engine::Component
{
    REFLECTED;

public:
    void CloseAnimation();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    engine::Task _Zoom(Vec3 from, Vec3 to, float seconds);
    engine::Task _Appear();
    engine::Task _Depart();

    Ref<engine::Image> _FlareWord;
    /// Before it comes, and before it leaves.
    float _WaitTime = 0.0f;
    Vec3 _IntroWordScale{4.0f, 4.0f, 4.0f};
    float _IntroAnimationTime = 0.2f;
    float _WordHilightWaitTime = 1.5f;
    float _StarHilightAnimationTime = 0.2f;
    Vec3 _OutroWordScale{4.0f, 4.0f, 4.0f};
    float _OutroAnimationTime = 0.2f;
    bool _IsAutoStart = true;
    Vec3 _DefaultScale;
    Ref<engine::Image> _MyImage;
};

/// The window that celebrates a new rank, and closes by itself.
class BattleHudResultRankUpAnimation : public engine::Component
{
    REFLECTED;

public:
    /// On a hidden window it starts as soon as that is shown.
    void PlayAnimation(bool isEquipmentBoxExpanded);
    void CloseAnimation();
    void CloseAnimationImmediately() { _Close("CloseWindowImmediately"); }
    bool IsAnimationEnd() const { return !_IsPlayAnimation; }

protected:
    void OnEnabled() override;

private:
    void _Close(std::string_view trigger);
    engine::Task _Timeline();

    std::vector<Ref<BattleHudResultRankUpWordAnimation>> _TargetWordAnimation;
    std::vector<Ref<engine::TextAnimation>> _TargetTypefaceAnimation;
    std::vector<Ref<engine::TextAnimation>> _TargetTypefaceEquipmentAnimation;
    Ref<engine::Animator> _RankUpAnimator;
    bool _IsPlayAnimation = false;
    bool _IsEquipmentBoxExpanded = false;
};
