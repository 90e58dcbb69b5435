#pragma once

#include "engine/object/Event.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiRect.h"

namespace engine
{
/// Moves the letters of the node's Text one after another, from a start pose to rest as Progress goes from 0 to 1.
class TextAnimation : public UiComponent
{
public:
    struct LetterPose
    {
        Vec2 Offset{0.0f, 0.0f};
        float Scale = 1.0f;
        float Alpha = 1.0f;
    };

    float Duration = 0.5f;
    float Progress = 1.0f;
    bool PlayOnEnable = false;
    bool Loop = false;
    /// The share of the duration between the first letter's start and the last one's.
    float Stagger = 0.5f;
    Ease Easing = Ease::OutBack;
    Vec2 FromOffset{0.0f, 0.0f};
    float FromScale = 1.0f;
    float FromAlpha = 1.0f;
    /// The height of an arc that each letter hops on its way.
    float Hop = 0.0f;
    Event<> OnComplete;

    /// Plays from the start.
    void Play();
    /// Halts at the present progress.
    void Stop() { _IsPlaying = false; }
    LetterPose PoseOf(int letter, int letterCount) const;

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    bool _IsPlaying = false;
};
} // namespace engine
