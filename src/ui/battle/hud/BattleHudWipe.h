#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

namespace SorvaneLibrary
{
class Fsm;
}

/// The panel that slides over the screen to hide a change of stage. Its flow decides when it moves on.
class BattleHudWipe : public engine::Component
{
public:
    Ref<engine::Node> Root;
    Ref<SorvaneLibrary::Fsm> AnimationFsm;
    /// The seconds of one slide, at 60 frames a second.
    float AnimationTime = 0.0f;

    /// Covers the screen, and uncovers it.
    void CallOut();
    /// Covers it without the slide, where nobody would see the slide.
    void CallOutAtOnce();
    void CallIn();
    bool IsBusy() const { return Root->IsActiveSelf(); }
    bool IsWiped() const;
    /// Whether the panel hides the whole screen: wiped, or sliding with its edge out of sight.
    bool IsCovering() const;

    void OnEnterState(Ref<SorvaneLibrary::Fsm> fsm);
    void OnUpdateState(Ref<SorvaneLibrary::Fsm> fsm);

protected:
    void OnCreated() override;

private:
    Ref<engine::UiRect> WipeRect;
};

/// Darkens the screen for good when the battle is lost.
class BattleHudGameoverBlackout : public engine::Component
{
public:
    Ref<engine::Node> GameoverBlackoutAnimation;

    void CallGameOver() { GameoverBlackoutAnimation->SetActive(true); }
};

/// Makes an element jitter, by drawing its pose anew several times a second.
class BattleHudRandomAnimation : public engine::Component
{
    REFLECTED;

protected:
    void OnFrame() override;

private:
    Ref<engine::UiRect> _TargetRect;
    float _Fps = 30.0f;
    /// The ranges are full widths.
    Vec2 _PositionRange{50.0f, 50.0f};
    Vec2 _MinScale{1.0f, 1.0f};
    Vec2 _MaxScale{1.0f, 1.0f};
    float _RotationRange = 0.0f;
    bool _IsReversibleX = true;
    bool _IsReversibleY = true;
    float _Timer = 0.0f;
    Vec2 _DefaultPosition;
    float _DefaultRotaion = 0.0f;
};
