#pragma once

#include "core/Core.h"

// Data that a flow's states carry for the listeners of a scene root. Battle units keep theirs beside their acts.

/// Clears the screen over `Time` seconds.
struct FsmComponentFaderIn : engine::Asset
{
    float Time = 1;
};

/// Covers the screen over `Time` seconds.
struct FsmComponentFaderOut : engine::Asset
{
    float Time = 1;
};

/// Asks a yes-or-no question.
struct FsmComponentDialog : engine::Asset
{
    bool Cancelable = false;
    std::string Title;
    std::string Message;
};

/// Shows a message for `Time` seconds.
struct FsmComponentNotification : engine::Asset
{
    float Time = 0.5f;
    std::string Message;
};

/// Stops every sound.
struct FsmComponentAudioStop : engine::Asset
{
};

/// Loads a scene additively.
struct FsmComponentAdditiveSceneRegister : engine::Asset
{
    std::string Scene;
};

/// Watches for the end of the additive scene whose root has this name.
struct FsmComponentAdditiveSceneEndChecker : engine::Asset
{
    std::string SceneRoot;
};

/// Destroys the additive scenes that have ended, when the state is left.
struct FsmComponentAdditiveSceneDisposer : engine::Asset
{
};
