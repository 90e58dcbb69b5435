#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <string>

/// Sets a text, and sizes its rectangle and its frame to fit.
class TextFrameSizeFitter : public engine::Component
{
public:
    Ref<engine::Text> TargetText;
    Ref<engine::UiRect> TargetRect;
    Ref<engine::LayoutElement> TargetLayoutElement;
    int PaddingWidth = 0;
    int PaddingHeight = 0;

    void SetText(const std::string& text, bool need_adjust_text = true, bool need_adjust_frame = true);

private:
    Vec2 _TextSize() const;
    void _AdjustTextSize();
    void _AdjustFrameSize();
};
