#pragma once

#include "core/Core.h"

#include <array>

class UnitBase;

/// Tints a unit with the sum of up to five overlay colours that fade in, hold and fade out in real time.
class ColorManager : public engine::Component
{
public:
    enum class TYPE
    {
        DAMAGE,
        FREEZE,
        BURN,
        ANGER,
        STANDBY,
        NUM,
    };

    /// One overlay; times are in 1/60 s frames.
    struct _Work
    {
        bool Busy = false;
        engine::Color Color{0, 0, 0, 0};
        float Time = 0; ///< Negative is endless.
        float Timer = 0;
        float FadeIn = 0;
        float FadeOut = 0;
    };

    Ref<UnitBase> Unit;
    std::array<_Work, static_cast<size_t>(TYPE::NUM)> Work;
    bool Busy = false;

    /// Not called yet: a battle that resets its colour overlays would call this.
    void Init();
    /// Holds the colour for `frame` frames between its fades; a negative `frame` holds it until ResetColor.
    void SetColor(TYPE type, engine::Color color, float frame, float fadeInFrame, float fadeOutFrame);
    void ResetColor(TYPE type, float fadeOut);
    void UpdateColor();
};
