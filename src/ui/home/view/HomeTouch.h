#pragma once

#include "core/touch/TouchSystem.h"
#include "engine/platform/Screen.h"

/// The finger on the 3D views, that is, one that did not begin on a menu.
namespace HomeTouch
{
inline Shared<SorvaneLibrary::TouchInfo> First()
{
    const Ref<TouchSystem> touches = TouchSystem::Instance();
    return touches && touches->touchCountGame() > 0 ? touches->GetTouchGame(0) : nullptr;
}

/// None while more than one is down.
inline Shared<SorvaneLibrary::TouchInfo> Only()
{
    return First() && TouchSystem::Instance()->touchCountGame() == 1 ? First() : nullptr;
}

/// The finger's movement in this frame, reversed, on a screen of 1080 by 1920.
inline Vec2 Pull(SorvaneLibrary::TouchInfo& touch)
{
    constexpr Vec2 Reference{1080.0f, 1920.0f};
    return -engine::Scale(touch.deltaPosition(),
                          {Reference.x / engine::Screen::Width, Reference.y / engine::Screen::Height});
}
} // namespace HomeTouch
