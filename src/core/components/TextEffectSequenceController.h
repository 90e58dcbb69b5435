#pragma once

#include "core/Core.h"

namespace engine
{
class TextAnimation;
}

/// Plays letter animations one after another, forwards or backwards, and hides itself when they are done.
class TextEffectSequenceController : public engine::Component
{
public:
    enum class PlayStyle
    {
        ONCE,
        ASCENDING_ORDER,
        DESCENDING_ORDER
    };

    void Play(int index);
    /// Halts every animation where it is.
    void Stop();
    /// Stops, rewinds and disables every animation.
    void Reset();
    void AllEffectsDisable();

protected:
    void OnCreated() override { AllEffectsDisable(); }
    void OnEnabled() override;
    void OnDisabled() override { Reset(); }

private:
    REFLECTED;

    void OnCompleteHandler();

    std::vector<Ref<engine::TextAnimation>> _EffectList;
    PlayStyle _PlayStyle = PlayStyle::ASCENDING_ORDER;
    bool _PlayWhenShown = true;
    bool _HideAfterPlaying = true;
    int _DefaultPlayHeader = 0;
    int _PlayHeader = 0;
};
