#pragma once

#include "engine/math/Quat.h"
#include "engine/object/Ref.h"

#include <functional>

namespace engine
{
class Node;

enum class Ease
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InBack,
    OutBack,
    OutBounce,
};

/// The curve's value at t in 0 to 1; the "Back" curves leave that range on the way.
float Evaluate(Ease ease, float t);

struct TweenOptions
{
    float Time = 1.0f;
    Ease Easing = Ease::Linear;
    float Delay = 0.0f;
    bool Unscaled = false;
    std::function<void()> OnComplete = nullptr;
};

/// Changes a value over time. A tween belongs to a node: it rests while the node is inactive and ends with it.
///     Tween::Value(GetNode(), 0.0f, 1.0f, {.Time = 0.2f, .Easing = Ease::OutBack}, [this](float v) { ... });
class Tween
{
public:
    enum class Kind
    {
        Value,
        Move,
        Rotate,
        Scale,
    };

    static void Value(Ref<Node> owner, float from, float to, TweenOptions options, std::function<void(float)> step);
    static void Value(Ref<Node> owner, Vec2 from, Vec2 to, TweenOptions options, std::function<void(Vec2)> step);
    static void Value(Ref<Node> owner, Vec3 from, Vec3 to, TweenOptions options, std::function<void(Vec3)> step);

    /// These start from the node's present local pose, and replace its running tween of the same kind.
    static void MoveTo(Ref<Node> node, Vec3 localPosition, TweenOptions options);
    static void RotateTo(Ref<Node> node, Quat localRotation, TweenOptions options);
    static void ScaleTo(Ref<Node> node, Vec3 localScale, TweenOptions options);

    /// Stopped tweens stay where they are and do not complete.
    static void Stop(Ref<Node> owner);
    static void Stop(Ref<Node> owner, Kind kind);
    static bool IsRunning(Ref<Node> owner);
};
} // namespace engine
