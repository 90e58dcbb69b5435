/*
 * Runs timed changes of a value as entries in a TweenRunner, a component that Start adds to the
 * owning node on first use. A call that starts a tween wraps its target in a function of progress,
 * built by Blend or around Slerp. In OnFrame the runner advances each entry's clock, sends the
 * fraction through Evaluate and hands the result to that function. Stopping only marks entries,
 * and OnFrame removes them after its round.
 */
#include "engine/ui/Tween.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine
{
namespace tween
{
// With this figure InBack dips to about -0.1, near t = 0.42, before it rises to 1.
constexpr float BackOvershoot = 1.70158f;

float InBack(float t)
{
    return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
}

float InOutPower(float t, float power)
{
    // The second half is the first turned about (0.5, 0.5): with power 2, t = 0.25 gives 0.125 and
    // 0.75 gives 0.875.
    return t < 0.5f ? std::pow(2.0f * t, power) / 2.0f : 1.0f - std::pow(2.0f - 2.0f * t, power) / 2.0f;
}

/// A fall and three ever smaller parabolic hops.
float OutBounce(float t)
{
    constexpr float Steepness = 7.5625f;
    constexpr float Span = 2.75f;
    // Each hop is a parabola with its low point at middle / Span. Steepness is Span squared, so
    // the pieces meet at 1: at t = 1 / Span the second gives 0.5 * 0.5 + 0.75.
    const auto hop = [t](float middle, float lowest) {
        const float fromMiddle = t - middle / Span;
        return Steepness * fromMiddle * fromMiddle + lowest;
    };
    if (t < 1.0f / Span)
        return hop(0.0f, 0.0f);
    if (t < 2.0f / Span)
        return hop(1.5f, 0.75f);
    return t < 2.5f / Span ? hop(2.25f, 0.9375f) : hop(2.625f, 0.984375f);
}
} // namespace tween

/// Steps the tweens of one node.
class TweenRunner : public Component
{
public:
    struct Entry
    {
        Tween::Kind Kind;
        TweenOptions Options;
        std::function<void(float)> Apply;
        float Elapsed = 0.0f;
        bool IsOver = false;
    };

    std::vector<std::shared_ptr<Entry>> Entries;

protected:
    void OnFrame() override
    {
        // A callback may start or stop tweens of this node.
        for (const std::shared_ptr<Entry>& entry : std::vector(Entries))
        {
            if (!entry->IsOver)
                _Step(*entry);
        }
        std::erase_if(Entries, [](const std::shared_ptr<Entry>& entry) { return entry->IsOver; });
    }

private:
    static void _Step(Entry& entry)
    {
        const TweenOptions& options = entry.Options;
        entry.Elapsed += options.Unscaled ? Time::UnscaledDelta() : Time::Delta();
        const float running = entry.Elapsed - options.Delay;
        if (running < 0.0f)
            return;
        const bool isLastStep = running >= options.Time;
        // Set before the callbacks, which may ask IsRunning or start a successor.
        entry.IsOver = isLastStep;
        // The last step passes exactly 1, whatever the curve or frame time. A Time of 0 gets there
        // at once and is never divided by.
        entry.Apply(isLastStep ? 1.0f : Evaluate(options.Easing, running / options.Time));
        if (isLastStep && options.OnComplete)
            options.OnComplete();
    }
};

namespace tween
{
void Start(Ref<Node> owner, Tween::Kind kind, TweenOptions options, std::function<void(float)> apply)
{
    // Value tweens may run side by side on a node, while two of another kind would fight over its
    // pose. This precedes the push, or the new entry would be stopped as well.
    if (kind != Tween::Kind::Value)
        Tween::Stop(owner, kind);
    Ref<TweenRunner> runner = owner->GetComponent<TweenRunner>();
    if (!runner)
        runner = owner->AddComponent<TweenRunner>();
    runner->Entries.push_back(std::make_shared<TweenRunner::Entry>(kind, std::move(options), std::move(apply)));
}

template <class T>
std::function<void(float)> Blend(T from, T to, std::function<void(T)> step)
{
    // At 1 the target itself is passed, free of the rounding in from + (to - from).
    return [from, to, step = std::move(step)](float t) { step(t == 1.0f ? to : from + (to - from) * t); };
}
} // namespace tween

float Evaluate(Ease ease, float t)
{
    using namespace tween;
    t = Clamp01(t);
    const float rest = 1.0f - t;
    switch (ease)
    {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - rest * rest;
    case Ease::InOutQuad: return InOutPower(t, 2.0f);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - rest * rest * rest;
    case Ease::InOutCubic: return InOutPower(t, 3.0f);
    case Ease::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine: return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine: return (1.0f - std::cos(t * Pi)) / 2.0f;
    // The power alone would give about 0.001 at t = 0, so the end is pinned, as it is for OutExpo
    // at 1.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::exp2(-10.0f * rest);
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return 1.0f - InBack(rest);
    case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

void Tween::Value(Ref<Node> owner, float from, float to, TweenOptions options, std::function<void(float)> step)
{
    tween::Start(owner, Kind::Value, std::move(options), tween::Blend(from, to, std::move(step)));
}

void Tween::Value(Ref<Node> owner, Vec2 from, Vec2 to, TweenOptions options, std::function<void(Vec2)> step)
{
    tween::Start(owner, Kind::Value, std::move(options), tween::Blend(from, to, std::move(step)));
}

void Tween::Value(Ref<Node> owner, Vec3 from, Vec3 to, TweenOptions options, std::function<void(Vec3)> step)
{
    tween::Start(owner, Kind::Value, std::move(options), tween::Blend(from, to, std::move(step)));
}

void Tween::MoveTo(Ref<Node> node, Vec3 localPosition, TweenOptions options)
{
    const auto move = [node](Vec3 position) { node->SetLocalPosition(position); };
    // The start is read now, not when a delay is over. Vec3 is named because T cannot be deduced
    // from a lambda passed as a std::function.
    tween::Start(node, Kind::Move, std::move(options), tween::Blend<Vec3>(node->LocalPosition(), localPosition, move));
}

void Tween::RotateTo(Ref<Node> node, Quat localRotation, TweenOptions options)
{
    tween::Start(node, Kind::Rotate, std::move(options), [node, from = node->LocalRotation(), localRotation](float t) {
        node->SetLocalRotation(Slerp(from, localRotation, t));
    });
}

void Tween::ScaleTo(Ref<Node> node, Vec3 localScale, TweenOptions options)
{
    const auto resize = [node](Vec3 scale) { node->SetLocalScale(scale); };
    tween::Start(node, Kind::Scale, std::move(options), tween::Blend<Vec3>(node->LocalScale(), localScale, resize));
}

void Tween::Stop(Ref<Node> owner)
{
    for (const Kind kind : {Kind::Value, Kind::Move, Kind::Rotate, Kind::Scale})
        Stop(owner, kind);
}

void Tween::Stop(Ref<Node> owner, Kind kind)
{
    const Ref<TweenRunner> runner = owner->GetComponent<TweenRunner>();
    if (!runner)
        return;
    // Marking also reaches entries in the copy that OnFrame is walking, which erasing them here
    // would not.
    for (const auto& entry : runner->Entries)
        entry->IsOver = entry->IsOver || entry->Kind == kind;
}

bool Tween::IsRunning(Ref<Node> owner)
{
    const Ref<TweenRunner> runner = owner->GetComponent<TweenRunner>();
    // A tween still waiting out its delay counts as running.
    return runner && std::ranges::any_of(runner->Entries, [](const auto& entry) { return !entry->IsOver; });
}
} // namespace engine

REFLECT_ENUM(engine::Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine,
             InOutSine, InExpo, OutExpo, InBack, OutBack, OutBounce);
REFLECT(engine::TweenRunner, engine::Component);
