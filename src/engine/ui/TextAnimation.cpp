/*
 * Turns one running Progress into a pose for each letter. OnFrame advances it while playing, and
 * PoseOf, which changes nothing, derives a letter's pose from it when the text is painted. Setting
 * Progress by hand thus poses the letters too.
 */
#include "engine/ui/TextAnimation.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace engine
{
void TextAnimation::Play()
{
    Progress = 0.0f;
    _IsPlaying = true;
}

TextAnimation::LetterPose TextAnimation::PoseOf(int letter, int letterCount) const
{
    constexpr float MaxStagger = 0.99f;
    const float stagger = letterCount > 1 ? std::min(Stagger, MaxStagger) : 0.0f;
    // With Stagger 0.5 and three letters, the middle one starts at 0.25 and, at Progress 0.5, has
    // t = 0.5.
    const float start = stagger * static_cast<float>(letter) / static_cast<float>(std::max(letterCount - 1, 1));
    const float t = Clamp01((Progress - start) / (1.0f - stagger));
    const float away = 1.0f - Evaluate(Easing, t);

    LetterPose pose;
    pose.Offset = FromOffset * away + Vec2{0.0f, Hop * 4.0f * t * (1.0f - t)};
    pose.Scale = 1.0f + (FromScale - 1.0f) * away;
    pose.Alpha = Lerp(FromAlpha, 1.0f, t * 2.0f);
    return pose;
}

void TextAnimation::OnEnabled()
{
    if (PlayOnEnable)
        Play();
}

void TextAnimation::OnFrame()
{
    if (!_IsPlaying)
        return;
    Progress = Duration > 0.0f ? Progress + Time::Delta() / Duration : 1.0f;
    if (Progress < 1.0f)
        return;
    Progress = Loop ? 0.0f : 1.0f;
    _IsPlaying = Loop;
    // Raised last, so that a handler's Play() is not undone.
    OnComplete.Raise();
}
} // namespace engine

REFLECT(engine::TextAnimation, engine::Component,
        FIELDS(Duration, Progress, PlayOnEnable, Loop, Stagger, Easing, FromOffset, FromScale, FromAlpha, Hop,
               OnComplete),
        METHODS(Play, Stop));
