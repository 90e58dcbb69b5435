#pragma once

#include "core/Core.h"
#include "engine/ui/PointerHandler.h"

#include <string>

/// Raises its event once for a tap, and again and again while it is held.
class LongPressButton : public engine::PointerHandler
{
    REFLECTED;

public:
    void PressDown();
    void PressUp() { _isPressing = false; }
    void Click();

    void OnPointerDown(const engine::PointerEvent&) override { PressDown(); }
    void OnPointerUp(const engine::PointerEvent&) override { PressUp(); }
    void OnPointerClick(const engine::PointerEvent&) override { Click(); }

protected:
    void OnDisabled() override { PressUp(); }
    void OnFrame() override;

private:
    engine::Event<> _event;
    float _longPressTime = 1.0f;
    float _invokeInterval = 0.2f;
    float _waitTime = 0.0f;
    bool _isPressing = false;
    bool _isInvokedEvent = false;
};

/// Tells when its node has been held for a while, and when it is let go after that.
class ButtonExtension : public engine::PointerHandler
{
public:
    float PressStartTime = 0.0f;
    engine::Event<> OnPressStart;
    engine::Event<> OnPressEnd;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override { OnPointerUp(event); }

protected:
    void OnFrame() override;

private:
    bool _IsPress = false;
    float _Timer = 0.0f;
};

/// Plays a sound when its node's control is tapped, for controls whose handlers play none.
class ClickSound : public engine::PointerHandler
{
public:
    std::string Bank;

    void OnPointerClick(const engine::PointerEvent& event) override;
};
