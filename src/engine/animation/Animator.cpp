/*
 * Plays a controller's states on a node: Advance moves the clocks, gathers events, may take a
 * transition, notifies behaviours, applies the pose and then sends the events. The controller is
 * started by whichever call needs it first, and anew once the Controller field differs from the
 * one running. One state plays in _current, joined by _next during a cross-fade; states that were
 * left wait in _left for their exit calls. Parameters and behaviour copies are stored by their
 * index in the running controller.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatedPose.h"
#include "engine/object/Log.h"
#include "engine/object/Reflect.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

REFLECT(engine::Animator, engine::Component, FIELDS(Controller, Speed, UseUnscaledTime));

namespace engine
{
namespace animator
{
const FrameStep AnimateAll(Frame::Phase::Animation, 0, [] {
    Roster<Animator>::Run("animation", [](Animator& each) {
        each.Advance(each.UseUnscaledTime ? Time::UnscaledDelta() : Time::Delta());
    });
});
} // namespace animator

// Defined here because destroying the unique_ptr member needs the complete AnimatedPose, which the
// header only declares.
Animator::Animator() = default;
Animator::~Animator() = default;

bool Animator::Start()
{
    if (_running == Controller)
        return static_cast<bool>(_running);

    // Stopping comes before the pose is dropped, as it may use that pose to return the nodes to
    // rest.
    Stop();
    _pose.reset();
    if (!Controller || Controller->States.empty())
        return false;
    _running = Controller;
    _pose = std::make_unique<AnimatedPose>(GetNode());
    for (const AnimatorState& state : _running->States)
    {
        std::vector<Shared<StateBehaviour>>& copies = _behaviours.emplace_back();
        for (const Shared<StateBehaviour>& behaviour : state.Behaviours)
            copies.push_back(DeepCopy(behaviour));
    }
    Reset();
    return true;
}

void Animator::Stop()
{
    if (_running && _running->WriteDefaults)
        _pose->ReturnToRest();
    _running = nullptr;
    _behaviours.clear();
    _current = _next = {};
}

// Requires a running controller. States abandoned here get no exit call, since _left is emptied
// too, and the nodes stay as they were posed.
void Animator::Reset()
{
    _parameters.clear();
    for (const AnimatorParameter& parameter : _running->Parameters)
        _parameters.push_back(parameter.Default);
    _current = {.State = 0};
    _next = {};
    _left.clear();
}

void Animator::SetController(Shared<AnimatorController> controller)
{
    // This clears _running, so even the same controller starts afresh at its next use.
    Stop();
    Controller = std::move(controller);
}

bool Animator::IsInitialized() const
{
    return Controller && IsActiveAndEnabled();
}

void Animator::OnEnabled()
{
    Roster<Animator>::Join(this);
}

void Animator::OnDisabled()
{
    Roster<Animator>::Leave(this);
    // Switching off only the component is a pause.
    if (_running && !GetNode()->IsActive())
        Reset();
}

void Animator::WarnOnce(const char* kind, std::string_view name)
{
    if (std::ranges::find(_warned, name) != _warned.end())
        return;
    _warned.emplace_back(name);
    Log::Warning("The animator of \"{}\" has no {} \"{}\".", GetNode()->Name, kind, name);
}

int Animator::StateIndex(std::string_view name)
{
    if (!Start())
        return -1;
    const int index = _running->FindState(name);
    if (index < 0)
        WarnOnce("state", name);
    return index;
}

int Animator::ParameterIndex(std::string_view name)
{
    if (!Start())
        return -1;
    const int index = _running->FindParameter(name);
    if (index < 0)
        WarnOnce("parameter", name);
    return index;
}

void Animator::SetFloat(std::string_view name, float value)
{
    // Looking up the index starts the controller first, so a value set before the first frame
    // isn't overwritten by the defaults later.
    if (const int index = ParameterIndex(name); index >= 0)
        _parameters[index] = value;
}

float Animator::GetFloat(std::string_view name)
{
    const int index = ParameterIndex(name);
    return index >= 0 ? _parameters[index] : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const
{
    return Controller && Controller->FindParameter(name) >= 0;
}

float Animator::LengthOf(int state) const
{
    // Keeps divisions by the length away from zero when a clip has a length of 0.
    constexpr float ShortestLength = 0.001f;
    const Shared<AnimationClip>& clip = _running->States[state].Clip;
    return clip ? std::max(clip->Length, ShortestLength) : 1.0f;
}

AnimatorStateInfo Animator::InfoOf(const Playback& playback) const
{
    if (playback.State < 0)
        return {};
    const AnimatorState& state = _running->States[playback.State];
    const float length = LengthOf(playback.State);
    return {state.Name, playback.Time / length, length, state.Clip && state.Clip->Loop};
}

AnimatorStateInfo Animator::CurrentState()
{
    Start();
    return InfoOf(_current);
}

AnimatorStateInfo Animator::NextState()
{
    Start();
    return InfoOf(_next);
}

Shared<AnimationClip> Animator::CurrentClip()
{
    return Start() ? _running->States[_current.State].Clip : nullptr;
}

Vec3 Animator::RootPosition() const
{
    return GetNode()->Position();
}

Quat Animator::RootRotation() const
{
    return GetNode()->Rotation();
}

void Animator::Play(std::string_view state, std::optional<float> normalizedTime)
{
    const int index = StateIndex(state);
    if (index >= 0 && (normalizedTime || index != _current.State || IsInTransition()))
        Jump(index, normalizedTime.value_or(0.0f) * LengthOf(index));
}

void Animator::CrossFade(std::string_view state, float duration, float normalizedTime)
{
    // The duration counts in lengths of the current state and the offset in lengths of the target:
    // 0.25 of 2 s fades for 0.5 s, while 0.5 of 4 s starts at 2 s.
    if (const int index = StateIndex(state); index >= 0)
        CrossFadeInFixedTime(state, duration * LengthOf(_current.State), normalizedTime * LengthOf(index));
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, float offsetSeconds)
{
    const int index = StateIndex(state);
    if (index >= 0 && seconds > 0.0f)
        Switch(index, seconds, offsetSeconds);
    else if (index >= 0)
        Jump(index, offsetSeconds);
}

// Scrubbing moves the event time along with the clock, so events between the old and the new
// position are skipped.
void Animator::Jump(int state, float offsetSeconds)
{
    // Scrubbing the current state neither leaves nor enters it.
    if (state == _current.State && !IsInTransition())
        _current.Time = _current.EventTime = offsetSeconds;
    else
        Switch(state, 0.0f, offsetSeconds);
}

void Animator::Switch(int state, float fadeSeconds, float offsetSeconds)
{
    const Playback started{state, offsetSeconds, offsetSeconds};
    _fadesFromSnapshot = IsInTransition();
    if (IsInTransition())
    {
        // The half-blended pose stems from two states, so it is frozen before FinishFade makes the
        // target of the old fade the current state.
        _pose->TakeSnapshot();
        FinishFade();
    }

    if (fadeSeconds <= 0.0f)
    {
        // Playing C amid a fade from A to B puts both A and B into _left, in that order.
        _left.push_back(std::exchange(_current, started));
        return;
    }
    _next = started;
    _fadeLength = fadeSeconds;
    _fadeTime = 0.0f;
}

void Animator::FinishFade()
{
    // The inner exchange empties _next, which ends the transition; its state becomes current and
    // the former one waits for its exit call.
    _left.push_back(std::exchange(_current, std::exchange(_next, {})));
}

void Animator::Advance(float seconds)
{
    if (!Start())
        return;

    // A speed worked out from a frame time of zero must not poison the clock.
    const float step = seconds * Speed;
    MoveTime(std::isfinite(step) ? step : 0.0f);
    std::vector<AnimationEvent> events;
    // Collected before a transition can replace the state, so events passed in its final step
    // still count. In a cross-fade only the incoming state sends any.
    CollectEvents(IsInTransition() ? _next : _current, events);
    TakeTransition();
    RunBehaviours();
    // A behaviour may have replaced the controller, in which case this starts the new one before
    // posing.
    if (Start())
        ApplyPose();
    for (const AnimationEvent& event : events)
        Send(event);
}

void Animator::MoveTime(float seconds)
{
    _current.Time += seconds * _running->States[_current.State].Speed;
    if (!IsInTransition())
        return;
    _next.Time += seconds * _running->States[_next.State].Speed;
    // The fade runs on the animator's clock, unaffected by the speeds of the two states.
    _fadeTime += seconds;
    if (_fadeTime >= _fadeLength)
        FinishFade();
}

void Animator::TakeTransition()
{
    const auto takeFirst = [this](const std::vector<AnimatorTransition>& transitions) {
        // The search stops at the first transition taken, so the rest of the list is not tried in
        // this step.
        return std::ranges::any_of(transitions, [this](const auto& transition) { return TryTransition(transition); });
    };
    if (!takeFirst(_running->AnyStateTransitions) && !IsInTransition())
        takeFirst(_running->States[_current.State].Transitions);
}

bool Animator::TryTransition(const AnimatorTransition& transition)
{
    if (transition.ExitTime && _current.Time < *transition.ExitTime * LengthOf(_current.State))
        return false;
    if (!std::ranges::all_of(transition.Conditions, [this](const auto& condition) { return Holds(condition); }))
        return false;
    const int target = StateIndex(transition.To);
    // In a cross-fade the comparison is with the incoming state, so without ToSelf a condition
    // that stays true doesn't restart it every frame.
    if (target < 0 || (!transition.ToSelf && target == (IsInTransition() ? _next : _current).State))
        return false;

    for (const AnimatorCondition& condition : transition.Conditions)
    {
        // The index is valid because Holds has found each parameter. Triggers are cleared only
        // after all the checks, so a refused transition doesn't use them up.
        const int index = _running->FindParameter(condition.Parameter);
        if (_running->Parameters[index].Type == AnimatorParameter::Kind::Trigger)
            _parameters[index] = 0.0f;
    }
    // What the state has set by now may be meant to stay, such as the last key of a clip that has ended.
    if (!_running->WriteDefaults)
        ApplyPose();
    Switch(target, transition.Duration, 0.0f);
    return true;
}

bool Animator::Holds(const AnimatorCondition& condition)
{
    const int index = ParameterIndex(condition.Parameter);
    // An unknown parameter fails every test, IfNot included.
    if (index < 0)
        return false;

    using enum AnimatorCondition::Test;
    const float value = _parameters[index];
    switch (condition.Mode)
    {
    case If: return value != 0.0f;
    case IfNot: return value == 0.0f;
    case Equals: return value == condition.Value;
    case NotEqual: return value != condition.Value;
    case Greater: return value > condition.Value;
    case Less: return value < condition.Value;
    }
    return false;
}

void Animator::ApplyPose()
{
    const auto sample = [this](const Playback& playback) {
        return AnimatedPose::Sample{_running->States[playback.State].Clip.Get(), playback.Time};
    };

    if (!IsInTransition())
        _pose->Show(sample(_current), _running->WriteDefaults);
    else
        _pose->Blend(_fadesFromSnapshot ? std::nullopt : std::optional(sample(_current)), sample(_next),
                     _fadeTime / _fadeLength, _running->WriteDefaults);
}

void Animator::RunBehaviours()
{
    // A behaviour may do anything to this animator, so each list is copied before it is called.
    const Shared<AnimatorController> controller = _running;
    // The playback is passed by value because a hook may switch states. Once the controller has
    // changed, the remaining lists are skipped, since the indices belong to the old one.
    const auto notify = [&](const Playback playback, auto hook) {
        if (_running != controller || playback.State < 0 || _behaviours[playback.State].empty())
            return;
        const AnimatorStateInfo info = InfoOf(playback);
        for (const Shared<StateBehaviour>& behaviour : std::vector(_behaviours[playback.State]))
            ((*behaviour).*hook)(*this, info);
    };

    for (const Playback& playback : std::exchange(_left, {}))
    {
        // A state entered and left between two steps never had its enter call, so it gets no exit
        // call either.
        if (playback.IsEntered)
            notify(playback, &StateBehaviour::OnStateExit);
    }
    for (Playback* playback : {&_current, &_next})
    {
        // Marked before the call, so that a state whose enter hook switches away at once still
        // gets its exit call.
        const bool wasEntered = std::exchange(playback->IsEntered, true);
        notify(*playback, wasEntered ? &StateBehaviour::OnStateUpdate : &StateBehaviour::OnStateEnter);
    }
}

void Animator::CollectEvents(Playback& playback, std::vector<AnimationEvent>& events) const
{
    // The window runs from the previous event time up to, but not including, the present one, so
    // successive steps don't send the same occurrence twice.
    const float from = std::exchange(playback.EventTime, playback.Time);
    const Shared<AnimationClip>& clip = _running->States[playback.State].Clip;
    if (!clip)
        return;

    const float length = LengthOf(playback.State);
    for (const AnimationEvent& event : clip->Events)
    {
        // Finds the first round in which the event isn't before the window: from 2.3, with the
        // event at 0.2 and a length of 1, ceil(2.1) is 3, so it is due at 3.2.
        const float roundsBefore = clip->Loop ? std::max(0.0f, std::ceil((from - event.Time) / length)) : 0.0f;
        // An event on the very last frame is sent by the step that reaches it.
        const float due = std::min(event.Time, std::nextafter(length, 0.0f)) + roundsBefore * length;
        if (due >= from && due < playback.Time)
            events.push_back(event);
    }
}

void Animator::Send(const AnimationEvent& event)
{
    if (!GetNode()->CallMethod(event.Method, event.Argument))
        WarnOnce("receiver for the event", event.Method);
}
} // namespace engine
