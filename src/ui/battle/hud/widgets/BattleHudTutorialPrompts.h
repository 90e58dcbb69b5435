#pragma once

#include "core/Core.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetsFwd.h"

#include <string>
#include <vector>

class PlayerBase;

namespace engine
{
class Animator;
}

/// Covers the parts of the HUD that the tutorial has not introduced yet.
class BattleHudTutorialHidePannel : public engine::Component
{
public:
    std::vector<Ref<engine::Node>> Panels;

    void Call() { _Show(true); }
    void Cancel() { _Show(false); }

private:
    void _Show(bool isShown);
};

/// The finger that shows a flick along an arrow, or a tap on a skill.
class BattleHudTutorialAnimation : public engine::Component
{
public:
    Ref<engine::Node> ArrowGroup;
    /// In tiles of the arrow's picture per second.
    float ArrowScrollSpeed = 0.0f;
    Ref<engine::Animator> Finger;
    Ref<engine::UiRect> TargetSkillIcon;
    Ref<engine::Image> Img;

    /// Both points are shares of the screen.
    void CallScrollArrowAnimation(Vec2 start, Vec2 end);
    void CallTapAndSkillActiveAnimation();
    void Cancel();

protected:
    void OnCreated() override { Cancel(); }
    void OnFrame() override;

private:
    void _Point(Vec2 position, float angle, bool isFlick);
};

/// Shows once how a skill becomes usable: a ball of light grows and flies into its button, while input is held off.
class BattleHudTutorialWayToUseMagic : public engine::UiComponent
{
    REFLECTED;

public:
    void StartTutorial(Ref<engine::UiRect> targetSkillIcon, const std::string& skillName);
    void ResetTutorial() { _IsPossibleToPlay = true; }

protected:
    void OnCreated() override;
    void OnDisabled() override { _ReleaseInput(); }

private:
    engine::Task _Play(Ref<engine::UiRect> targetSkillIcon, std::string skillName);
    void _ScaleBall(float from, float to, float seconds, engine::Ease ease);
    void _HoldInput();
    void _ReleaseInput();

    Ref<engine::Animator> _CanUseMagicAnimation;
    Ref<engine::UiRect> _ParticleLightBall;
    bool _IsPossibleToPlay = true;
    Vec3 _LightBallDefaultScale;
    bool _IsHoldingInput = false;
    Ref<PlayerBase> _HeldPlayer;
};
