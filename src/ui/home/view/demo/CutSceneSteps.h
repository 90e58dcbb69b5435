#pragma once

#include "battle/presentation/effect/VfxSystem.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace cut_scene_steps
{
/// Lifts the black cover once the scene is moving, and keeps lifting it after the scene has ended. The cover is clear
/// `fadeTime` seconds after it began to lift, and from then on it is no longer fading.
template <class Rno>
void StepFade(Rno rno, float fadeTime, float& fadeAlpha, bool& isFading, float& fadeTimer)
{
    if ((rno == Rno::MOVE && isFading) || rno == Rno::END)
    {
        fadeAlpha = std::clamp(1.0f - fadeTimer / fadeTime, 0.0f, 1.0f);
        fadeTimer += engine::Time::Delta();
        if (fadeAlpha <= 0.0f)
            isFading = false;
    }
}

/// One frame of a cut-scene's steps: its effects are pooled, it waits for them to load, its models are put in place,
/// and from then on `move` runs the scene every frame until it has ended.
template <class Rno, class Load, class Init, class Move>
void StepScene(Rno& rno, Load&& vfxLoad, Init&& initModels, Move&& move)
{
    switch (rno)
    {
    case Rno::VFX_LOAD:
        rno = Rno::LOADING;
        vfxLoad();
        break;
    case Rno::LOADING:
        if (!VfxSystem::Instance()->IsLoading())
            rno = Rno::INIT;
        break;
    case Rno::INIT:
        rno = Rno::MOVE;
        initModels();
        break;
    case Rno::MOVE: move(); break;
    case Rno::END: break;
    }
}
} // namespace cut_scene_steps
