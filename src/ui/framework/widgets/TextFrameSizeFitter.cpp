/*
 * Writes a text, then measures it and passes the size on to the text's own rectangle and to the
 * frame around it. Both adjustments take their measure from _TextSize, so the frame fits even when
 * the text's rectangle is left alone.
 */
#include "ui/framework/widgets/TextFrameSizeFitter.h"

#include "engine/ui/Layout.h"

REFLECT(TextFrameSizeFitter, engine::Component, FIELDS(TargetText, PaddingWidth, PaddingHeight),
        OPTIONAL_FIELDS(TargetRect, TargetLayoutElement));

void TextFrameSizeFitter::SetText(const std::string& text, bool need_adjust_text, bool need_adjust_frame)
{
    if (!TargetText)
        return;
    TargetText->SetText(text);
    if (need_adjust_text)
        _AdjustTextSize();
    if (need_adjust_frame)
        _AdjustFrameSize();
}

Vec2 TextFrameSizeFitter::_TextSize() const
{
    // A wrapping text keeps the width it has and grows only in height; one that does not wrap
    // takes the width it prefers.
    return {TargetText->Wrap ? TargetText->GetRect()->Width() : TargetText->PreferredWidth(),
            TargetText->PreferredHeight()};
}

void TextFrameSizeFitter::_AdjustTextSize()
{
    const Vec2 size = _TextSize();
    TargetText->GetRect()->SetWidth(size.x);
    TargetText->GetRect()->SetHeight(size.y);
}

void TextFrameSizeFitter::_AdjustFrameSize()
{
    // The padding is the total for both sides: a text of 200 by 40 with paddings 20 and 10 gives a
    // frame of 220 by 50.
    const Vec2 size = _TextSize() + Vec2{static_cast<float>(PaddingWidth), static_cast<float>(PaddingHeight)};
    if (TargetRect)
    {
        TargetRect->SetWidth(size.x);
        TargetRect->SetHeight(size.y);
    }
    if (TargetLayoutElement)
    {
        TargetLayoutElement->PreferredWidth = size.x;
        TargetLayoutElement->PreferredHeight = size.y;
    }
}
