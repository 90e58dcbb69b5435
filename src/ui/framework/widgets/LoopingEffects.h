#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// Switches its image on and off at a steady beat.
class Blinker : public engine::Component
{
public:
    float interval = 0.5f;

    /// Stops the blinking with the image shown.
    void PauseCoroutine();
    void RestartCoroutine();

protected:
    void OnEnabled() override;

private:
    engine::Task Flashing();

    bool _isPaused = false;
};

/// Fades its image in and out without end.
class CycleFader : public engine::Component
{
public:
    /// Seconds each way.
    float CycleTime = 0.5f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Ref<engine::Graphic> _Image;
    engine::Color _ImageColor;
};

/// Swells and shrinks its node without end.
class CycleScaler : public engine::Component
{
    REFLECTED;

public:
    /// Seconds each way.
    float CycleTime = 0.5f;

protected:
    void OnFrame() override;

private:
    Vec2 _MinScale;
    Vec2 _MaxScale;
};

/// Hides and shows its text in turns.
class CycleTextBlink : public engine::Component
{
public:
    float CycleTime = 0.5f;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    Ref<engine::Text> _Text;
    engine::Color _Color;
};
