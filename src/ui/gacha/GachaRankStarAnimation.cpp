/*
 * Animates one star by script: it waits, turns and shrinks from the intro pose to its own, then
 * plays its sound and particle and flashes a flare. _IsAutoStart is the trigger: _StartAnimation
 * clears it on entry, and OnFrame resets the star and starts again when it finds it set.
 */
#include "ui/gacha/GachaRankStarAnimation.h"

#include "battle/presentation/effect/VfxObject.h"
#include "core/audio/AudioSystem.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Widgets.h"

// The flare and the particle may be left unset, which is why each use of them is tested.
REFLECT(GachaRankStarAnimation, engine::Component,
        FIELDS(_WaitTime, _IntroStarScale, _IntroStarEulerAngles, _IntroAnimationTime, _StarHilightWaitTime,
               _StarHilightAnimationTime, _IsAutoStart, _IsPlaySe),
        OPTIONAL_FIELDS(_FlareStar, _Particle));

void GachaRankStarAnimation::OnFirstFrame()
{
    // The resting pose must be read before _Init, which writes these values back to the node.
    _DefaultEulerAngles = GetNode()->LocalEulerAngles();
    _DefaultScale = GetNode()->LocalScale();
    _MyImage = GetComponent<engine::Image>();
    _Init();
    if (_IsAutoStart)
        StartTask(_StartAnimation());
}

void GachaRankStarAnimation::OnFrame()
{
    if (!_IsAutoStart)
        return;
    _Init();
    StartTask(_StartAnimation());
}

// Returns the star to its state before the animation: image and flare hidden, pose restored,
// particle stopped and rewound.
void GachaRankStarAnimation::_Init()
{
    if (_MyImage)
        _MyImage->SetEnabled(false);
    if (_FlareStar)
        _FlareStar->GetNode()->SetActive(false);
    GetNode()->SetLocalEulerAngles(_DefaultEulerAngles);
    GetNode()->SetLocalScale(_DefaultScale);
    if (_Particle)
    {
        _Particle->Stop();
        _Particle->Reset();
    }
}

engine::Task GachaRankStarAnimation::_StartAnimation()
{
    // Cleared before the first wait, otherwise OnFrame would start another run on every frame.
    _IsAutoStart = false;
    co_await engine::Seconds(_WaitTime);
    if (_MyImage)
        _MyImage->SetEnabled(true);

    for (float elapsed = 0.0f; elapsed < _IntroAnimationTime;)
    {
        elapsed += engine::Time::Delta();
        // With the default 0.2 seconds, 0.1 gives rate 0.5: a star resting at scale 1 and angle 0
        // stands at scale 2.5 and 75 degrees. The clamp makes the last step land exactly on the
        // resting pose.
        const float rate = engine::Clamp01(elapsed / _IntroAnimationTime);
        GetNode()->SetLocalEulerAngles(engine::Lerp(_IntroStarEulerAngles, _DefaultEulerAngles, rate));
        GetNode()->SetLocalScale(engine::Lerp(_IntroStarScale, _DefaultScale, rate));
        co_await engine::NextFrame();
    }

    if (_IsPlaySe)
        AudioSystem::Instance()->Play("system_gacha_result_charastar");
    if (_Particle)
    {
        _Particle->GetNode()->SetActive(true);
        _Particle->Play();
    }
    co_await engine::Seconds(_StarHilightWaitTime);

    // The flare rises over the fly-in's length, so a longer flare falls back before it is hidden.
    if (_FlareStar)
        _FlareStar->GetNode()->SetActive(true);
    for (float elapsed = 0.0f; elapsed < _StarHilightAnimationTime;)
    {
        elapsed += engine::Time::Delta();
        // With an intro of 0.2 and a flare of 0.4 seconds, alpha reaches 1 at 0.2, is back to 0.5
        // at 0.3 and ends at 0.
        const float alpha = engine::PingPong(elapsed / _IntroAnimationTime, 1.0f);
        if (_FlareStar)
            _FlareStar->Color = engine::Color{1.0f, 1.0f, 1.0f, alpha};
        co_await engine::NextFrame();
    }
    if (_FlareStar)
        _FlareStar->GetNode()->SetActive(false);
}
