#pragma once

#include "debug/DebugMenuPanelBase.h"

/// A panel with one field of every kind that the panel base draws, to see and try each control.
class SampleDebugMenu : public DebugMenuPanelBase
{
public:
    DebugAction Button;
    bool Toggle = false;
    int Int = 0;
    int IntSlider = 0;
    float Float = 0.0f;
    float FloatSlider = 0.0f;
    engine::Vec2 Vector2;
    engine::Vec3 Vector3;
    std::string Text = "fuga";
    std::string TextArea;
    std::vector<int> Ints;
    std::vector<float> Floats;
    std::vector<std::string> Texts;

    /// Shows the time and adds a random element to each list.
    void ButtonAction();

protected:
    void OnCreated() override;
};
