/*
 * Steps a state machine over a private copy of its flow. The flow's timing picks which callback
 * drives _Run: the frame, the late frame, the end of the frame or an outside CallUpdate. A step
 * raises the update event, looks for a transition or a pending request, then either stays and
 * advances the clocks or leaves, shifts and enters. Setting a parameter can also shift at once,
 * through the immediate transitions, without waiting for a step.
 */
#include "core/fsm/Fsm.h"

REFLECT_ENUM(SorvaneLibrary::Fsm::FsmKind, MAIN, SUB);
REFLECT(SorvaneLibrary::Fsm, engine::Component, FIELDS(Flow, OnEnterState, OnUpdateState, OnLeaveState, Kind));

namespace SorvaneLibrary
{
// Without a Flow this returns false and can be tried again, so a flow assigned later is picked up
// by the next frame or parameter call.
bool Fsm::_Init()
{
    if (IsReady() || !Flow)
        return IsReady();

    _FlowInstance = New<FsmFlow>(*Flow);
    for (int id = 0; FsmFlow::State & state : _FlowInstance->States)
    {
        _HasImmediate |= std::ranges::any_of(state.Transitions, &FsmFlow::Transition::Immediate);
        // Copying the flow copies only the shared pointers, so the data objects need copies of
        // their own to be private to this machine.
        for (Shared<engine::Asset>& data : state.Datas)
            data = engine::DeepCopy(data);
        if (state.Type == FsmFlow::StateType::ANY)
            _AnyStateIds.push_back(id);
        ++id;
    }
    return true;
}

void Fsm::OnFrame()
{
    if (!_Init())
        return;
    if (_FlowInstance->Timing == FsmFlow::TimingType::END_OF_FRAME)
        StartTask(RunAtEndOfFrame());
    else if (_FlowInstance->Timing == FsmFlow::TimingType::UPDATE)
        _Run();
}

void Fsm::OnLateFrame()
{
    if (IsReady() && _FlowInstance->Timing == FsmFlow::TimingType::LATE_UPDATE)
        _Run();
}

void Fsm::CallUpdate()
{
    if (IsReady() && _FlowInstance->Timing == FsmFlow::TimingType::NONE)
        _Run();
}

engine::Task Fsm::RunAtEndOfFrame()
{
    co_await engine::EndOfFrame();
    _Run();
}

void Fsm::_Run()
{
    // The first step enters state 0. _Startup is set after the event, so a parameter set by an
    // enter listener here cannot yet cause an immediate shift.
    if (!_Startup)
    {
        RaiseEnter();
        _Startup = true;
    }
    OnUpdateState.Raise(this);
    _UpdateTransition();

    const bool servesRequest = HasRequest();
    // A transition that leads back to the current state counts as staying, and the clocks run on.
    // A request for the current state does leave and enter it again.
    if (!servesRequest && _NextStateId == _CurrentStateId)
    {
        // Time is added after the transitions were tested. With steps of 0.1 s, the first step
        // after a shift tests a clock at 0 and the second tests it at 0.1.
        _UpdateTime();
        _UpdateTrigger();
        return;
    }
    RaiseLeave();
    // Triggers last until the end of one step, used or not. Clearing them between the two events
    // drops one set by a leave listener but keeps one set by an enter listener for the next step.
    _UpdateTrigger();
    // Read only now: a leave listener may have replaced the request.
    _Shift(servesRequest ? _ExternalNextStateId : _NextStateId);
    RaiseEnter();
}

// The current state's transitions go first, in list order, then those of the ANY states; the first
// that holds wins.
const FsmFlow::Transition* Fsm::FirstThatHolds(bool onlyImmediate) const
{
    const FsmFlow& flow = *_FlowInstance;
    const auto firstOf = [&](int stateId) -> const FsmFlow::Transition* {
        for (const FsmFlow::Transition& transition : flow.States.at(stateId).Transitions)
            if ((transition.Immediate || !onlyImmediate) && flow.Holds(transition))
                return &transition;
        return nullptr;
    };
    const FsmFlow::Transition* found = firstOf(_CurrentStateId);
    for (size_t i = 0; !found && i < _AnyStateIds.size(); ++i)
        found = firstOf(_AnyStateIds[i]);
    return found;
}

// A pending request suspends the ordinary transitions. If none holds, _NextStateId keeps the value
// from _Shift, which equals the current state.
void Fsm::_UpdateTransition()
{
    if (const FsmFlow::Transition* transition = HasRequest() ? nullptr : FirstThatHolds(false))
        _NextStateId = _FlowInstance->TargetOf(*transition);
}

// Runs inside SetParameter, so the leave and enter listeners are called before the setter returns.
// Triggers are not cleared here; they wait for the next step.
void Fsm::_UpdateImmediateTransition()
{
    if (!_HasImmediate || !_Startup || HasRequest())
        return;
    if (const FsmFlow::Transition* transition = FirstThatHolds(true))
    {
        _NextStateId = _FlowInstance->TargetOf(*transition);
        RaiseLeave();
        _Shift(_NextStateId);
        RaiseEnter();
    }
}

// Both flags are set before the listeners run, so that one who sets a parameter cannot raise the same event again.
void Fsm::RaiseEnter()
{
    if (!std::exchange(_Entered, true))
        OnEnterState.Raise(this);
}

void Fsm::RaiseLeave()
{
    if (!std::exchange(_Leaved, true))
        OnLeaveState.Raise(this);
}

// Sets both ids alike, forgets the request and rearms the enter and leave events. The lowest
// priority lets any new request through.
void Fsm::_Shift(int stateId)
{
    _ClearTime();
    _LastStateId = _CurrentStateId;
    _CurrentStateId = _NextStateId = stateId;
    _ExternalNextStateId = _INVALID_ID;
    _ExternalNextStatePriority = LowestPriority;
    _Entered = _Leaved = false;
}

void Fsm::_UpdateTime()
{
    for (FsmFlow::Parameter& parameter : _FlowInstance->Parameters)
    {
        if (parameter.Type == FsmFlow::ParameterType::TIME)
            parameter.ValueAsFloat += engine::Time::Delta();
        else if (parameter.Type == FsmFlow::ParameterType::TIME_UNSCALE)
            parameter.ValueAsFloat += engine::Time::UnscaledDelta();
    }
}

void Fsm::_ClearTime()
{
    for (FsmFlow::Parameter& parameter : _FlowInstance->Parameters)
        if (parameter.IsTime())
            parameter.ValueAsFloat = 0;
}

void Fsm::_UpdateTrigger()
{
    for (FsmFlow::Parameter& parameter : _FlowInstance->Parameters)
        if (parameter.Type == FsmFlow::ParameterType::TRIGGER)
            parameter.ValueAsBool = false;
}

// Needs a ready machine and a valid id: at() throws for the -1 that GetStateId gives for an
// unknown name.
FsmStateInfo Fsm::CreateInfo(int stateId) const
{
    const FsmFlow::State& state = _FlowInstance->States.at(stateId);
    return {state.Name, state.Datas};
}

// A state's id is its index in the flow; of two states with one name, the first is found.
int Fsm::FindState(std::string_view name) const
{
    const auto& states = _FlowInstance->States;
    const auto found = std::ranges::find(states, name, &FsmFlow::State::Name);
    return found == states.end() ? _INVALID_ID : static_cast<int>(found - states.begin());
}

bool Fsm::IsStateExist(std::string_view name) const
{
    return FindState(name) != _INVALID_ID;
}

int Fsm::GetStateId(std::string_view name) const
{
    const int id = FindState(name);
    if (id == _INVALID_ID)
        Log::Warning("Fsm State {0} not found.  FsmFlow ={1}", name, Flow->Name);
    return id;
}

bool Fsm::ShiftState(std::string_view name, int priority)
{
    // Equal priority replaces the pending request. After a request at 0, another at 0 or one at 5
    // is taken, but once 5 is pending, 3 is refused.
    if (!_Init() || priority < _ExternalNextStatePriority)
        return false;
    const int id = GetStateId(name);
    if (id == _INVALID_ID || _FlowInstance->States[id].Type != FsmFlow::StateType::NORMAL)
        return false;
    _ExternalNextStateId = id;
    _ExternalNextStatePriority = priority;
    return true;
}

// Readies the machine itself, so parameters can be used before the first frame.
FsmFlow::Parameter* Fsm::FindParameter(std::string_view name)
{
    if (_Init())
        for (FsmFlow::Parameter& parameter : _FlowInstance->Parameters)
            if (parameter.Name == name)
                return &parameter;
    return nullptr;
}

FsmFlow::Parameter* Fsm::RequireParameter(std::string_view name, TypeTest hasType)
{
    FsmFlow::Parameter* parameter = FindParameter(name);
    // A machine with no flow returns null here without a warning, since the messages below read
    // Flow->Name.
    if (!IsReady() || (parameter && (parameter->*hasType)()))
        return parameter;

    if (!parameter)
        Log::Warning("Fsm Parameter {0} not found. FsmFlow ={1}", name, Flow->Name);
    else if (hasType == &FsmFlow::Parameter::IsBool)
        Log::Warning("Fsm Parameter {0} is not a Bool parameter.  FsmFlow ={1}", name, Flow->Name);
    else if (hasType == &FsmFlow::Parameter::IsInt)
        Log::Warning("Fsm Parameter {0} is not a Int parameter.  FsmFlow ={1}", name, Flow->Name);
    else
        Log::Warning("Fsm Parameter {0} is not a Float parameter. FsmFlow ={1}", name, Flow->Name);
    return nullptr;
}

void Fsm::SetParameter(std::string_view name, bool value)
{
    if (FsmFlow::Parameter* parameter = RequireParameter(name, &FsmFlow::Parameter::IsBool))
        parameter->ValueAsBool = value;
    // Tried even when the parameter was refused. On a machine that is not ready, _HasImmediate is
    // still false, which stops the call before it touches the flow.
    _UpdateImmediateTransition();
}

bool Fsm::GetBoolParameter(std::string_view name)
{
    const FsmFlow::Parameter* parameter = RequireParameter(name, &FsmFlow::Parameter::IsBool);
    // False can also mean a missing parameter; IsBoolParameterExist tells the two apart without a
    // warning.
    return parameter ? parameter->ValueAsBool : false;
}

bool Fsm::IsBoolParameterExist(std::string_view name)
{
    const FsmFlow::Parameter* parameter = FindParameter(name);
    return parameter && parameter->IsBool();
}

void Fsm::SetParameter(std::string_view name, int value)
{
    if (FsmFlow::Parameter* parameter = RequireParameter(name, &FsmFlow::Parameter::IsInt))
        parameter->ValueAsInt = value;
    _UpdateImmediateTransition();
}

int Fsm::GetIntParameter(std::string_view name)
{
    const FsmFlow::Parameter* parameter = RequireParameter(name, &FsmFlow::Parameter::IsInt);
    return parameter ? parameter->ValueAsInt : 0;
}

bool Fsm::IsIntParameterExist(std::string_view name)
{
    const FsmFlow::Parameter* parameter = FindParameter(name);
    return parameter && parameter->IsInt();
}

// The argument's type picks the overload: 2.0f comes here, while a plain 2 goes to the int version
// and is checked with IsInt.
void Fsm::SetParameter(std::string_view name, float value)
{
    if (FsmFlow::Parameter* parameter = RequireParameter(name, &FsmFlow::Parameter::IsFloat))
        parameter->ValueAsFloat = value;
    _UpdateImmediateTransition();
}

float Fsm::GetFloatParameter(std::string_view name)
{
    const FsmFlow::Parameter* parameter = RequireParameter(name, &FsmFlow::Parameter::IsFloat);
    return parameter ? parameter->ValueAsFloat : 0;
}

bool Fsm::IsFloatParameterExist(std::string_view name)
{
    const FsmFlow::Parameter* parameter = FindParameter(name);
    return parameter && parameter->IsFloat();
}

} // namespace SorvaneLibrary
