#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine
{
class AnimatedPose;

/// Runs an animator controller on a node and everything below it, between the updates and the late updates of each
/// frame. Deactivating the node resets its state and its parameters. An unknown state or parameter is a warning.
class Animator : public Component
{
public:
    Animator();
    ~Animator() override;

    /// Starts over with another controller.
    void SetController(Shared<AnimatorController> controller);
    /// Whether it has a controller and is running.
    bool IsInitialized() const;

    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
    void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }
    bool GetBool(std::string_view name) { return GetFloat(name) != 0.0f; }
    int GetInteger(std::string_view name) { return static_cast<int>(GetFloat(name)); }
    float GetFloat(std::string_view name);
    bool HasParameter(std::string_view name) const;

    /// Switches to a state at once. Without a time, a state that is already playing goes on.
    void Play(std::string_view state, std::optional<float> normalizedTime = std::nullopt);
    /// Fades over `duration` lengths of the current state.
    void CrossFade(std::string_view state, float duration, float normalizedTime = 0.0f);
    /// Fades over `seconds`, starting `offsetSeconds` into the state.
    void CrossFadeInFixedTime(std::string_view state, float seconds, float offsetSeconds = 0.0f);
    /// Moves on by that much time, poses the nodes and sends the events that were passed.
    void Advance(float seconds);

    /// During a cross-fade this is still the state being left.
    AnimatorStateInfo CurrentState();
    /// The state being faded to; it has no name outside a cross-fade.
    AnimatorStateInfo NextState();
    bool IsInTransition() const { return _next.State >= 0; }
    /// The clip of `CurrentState`, if it has one.
    Shared<AnimationClip> CurrentClip();

    /// Where the animation has put the animator's own node, in the world.
    Vec3 RootPosition() const;
    Quat RootRotation() const;

    /// Replace it through `SetController`.
    Shared<AnimatorController> Controller;
    /// 0 holds the pose; `Play` with a time then scrubs.
    float Speed = 1.0f;
    bool UseUnscaledTime = false;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Playback
    {
        int State = -1;
        /// Seconds into the clip.
        float Time = 0.0f;
        /// The time up to which events were sent.
        float EventTime = 0.0f;
        bool IsEntered = false;
    };

    bool Start();
    void Stop();
    void Reset();
    int StateIndex(std::string_view name);
    int ParameterIndex(std::string_view name);
    void WarnOnce(const char* kind, std::string_view name);
    float LengthOf(int state) const;
    AnimatorStateInfo InfoOf(const Playback& playback) const;
    void Switch(int state, float fadeSeconds, float offsetSeconds);
    void Jump(int state, float offsetSeconds);
    void FinishFade();
    void MoveTime(float seconds);
    void TakeTransition();
    bool TryTransition(const AnimatorTransition& transition);
    bool Holds(const AnimatorCondition& condition);
    void ApplyPose();
    void RunBehaviours();
    void CollectEvents(Playback& playback, std::vector<AnimationEvent>& events) const;
    void Send(const AnimationEvent& event);

    /// The controller that the fields below were made for; none while stopped.
    Shared<AnimatorController> _running;
    std::vector<float> _parameters;
    std::vector<std::vector<Shared<StateBehaviour>>> _behaviours;
    std::unique_ptr<AnimatedPose> _pose;
    Playback _current;
    Playback _next;
    /// States that were left and whose behaviours have not been told yet.
    std::vector<Playback> _left;
    float _fadeLength = 0.0f;
    float _fadeTime = 0.0f;
    /// The cross-fade interrupted another, and so starts from the pose that was showing.
    bool _fadesFromSnapshot = false;
    std::vector<std::string> _warned;
};
} // namespace engine
