#pragma once

#include "core/fsm/FsmFlow.h"

namespace SorvaneLibrary
{
class Fsm;
using FsmEvent = engine::Event<Ref<Fsm>>;

/// Runs a private copy of a flow for its owner, who sets parameters by name and listens to the states coming and going.
/// Listeners may call back into the machine.
class Fsm : public engine::Component
{
public:
    enum class FsmKind
    {
        MAIN,
        SUB
    };

    Shared<FsmFlow> Flow;
    FsmEvent OnEnterState;
    FsmEvent OnUpdateState;
    FsmEvent OnLeaveState;
    FsmKind Kind = FsmKind::MAIN;

    bool IsReady() const { return _FlowInstance != nullptr; }
    /// Not called yet: a debug panel that shows a flow's graph would read this.
    const Shared<FsmFlow>& FlowInstance() const { return _FlowInstance; }

    int CurrentStateId() const { return _CurrentStateId; }
    FsmStateInfo CurrentState() const { return CreateInfo(_CurrentStateId); }
    /// Not called yet: a rule that looks at the state being entered would read this.
    FsmStateInfo NextState() const { return CreateInfo(_NextStateId); }
    FsmStateInfo LastState() const { return CreateInfo(_LastStateId); }
    FsmStateInfo CreateInfo(int stateId) const;

    /// One step, for a flow whose timing is NONE.
    void CallUpdate();

    // Setting tries the immediate transitions. A missing parameter, or one of another type, gives a warning.
    void SetParameter(std::string_view name, bool value);
    void SetParameter(std::string_view name, int value);
    void SetParameter(std::string_view name, float value);
    bool GetBoolParameter(std::string_view name);
    int GetIntParameter(std::string_view name);
    float GetFloatParameter(std::string_view name);
    bool IsBoolParameterExist(std::string_view name);
    bool IsIntParameterExist(std::string_view name);
    /// Not called yet: a think that feeds a flow only the numbers it declares would ask this.
    bool IsFloatParameterExist(std::string_view name);

    bool IsStateExist(std::string_view name) const;
    /// -1, with a warning, for an unknown name.
    int GetStateId(std::string_view name) const;
    /// Asks for a NORMAL state at the next step; refused while a request of a higher priority is pending.
    bool ShiftState(std::string_view name, int priority = 0);

    // A listener is a method or a lambda that takes a `Ref<Fsm>`. Adding one readies the machine.
    template <class Owner, class F>
    void AddListenerOnEnterState(Owner* owner, F f)
    {
        Listen(OnEnterState, owner, f);
    }
    template <class Owner, class F>
    void AddListenerOnUpdateState(Owner* owner, F f)
    {
        Listen(OnUpdateState, owner, f);
    }
    template <class Owner, class F>
    void AddListenerOnLeaveState(Owner* owner, F f)
    {
        Listen(OnLeaveState, owner, f);
    }
    /// Not called yet: an owner that stops following a state's entry would call this.
    template <class F>
    void RemoveListenerOnEnterState(const Object* owner, F f)
    {
        OnEnterState.Remove(owner, f);
    }
    /// Not called yet: an owner that stops following a state's update would call this.
    template <class F>
    void RemoveListenerOnUpdateState(const Object* owner, F f)
    {
        OnUpdateState.Remove(owner, f);
    }
    /// Not called yet: an owner that stops following a state's leaving would call this.
    template <class F>
    void RemoveListenerOnLeaveState(const Object* owner, F f)
    {
        OnLeaveState.Remove(owner, f);
    }
    /// Not called yet: an owner that stops following every state's entry would call this.
    void RemoveAllListenersOnEnterState() { OnEnterState.Clear(); }
    /// Not called yet: an owner that stops following every state's update would call this.
    void RemoveAllListenersOnUpdateState() { OnUpdateState.Clear(); }
    /// Not called yet: an owner that stops following every state's leaving would call this.
    void RemoveAllListenersOnLeaveState() { OnLeaveState.Clear(); }

protected:
    void OnCreated() override { _Init(); }
    void OnFrame() override;
    void OnLateFrame() override;

private:
    using TypeTest = bool (FsmFlow::Parameter::*)() const;

    static constexpr int _INVALID_ID = -1;
    static constexpr int LowestPriority = std::numeric_limits<int>::min();

    template <class Owner, class F>
    void Listen(FsmEvent& event, Owner* owner, F listener)
    {
        if (_Init())
            event.Add(owner, std::move(listener));
    }

    /// Whether the machine is ready afterwards.
    bool _Init();
    engine::Task RunAtEndOfFrame();
    void _Run();
    void _UpdateTransition();
    void _UpdateImmediateTransition();
    void _UpdateTime();
    void _ClearTime();
    void _UpdateTrigger();
    void _Shift(int stateId);
    void RaiseEnter();
    void RaiseLeave();

    bool HasRequest() const { return _ExternalNextStateId != _INVALID_ID; }
    const FsmFlow::Transition* FirstThatHolds(bool onlyImmediate) const;
    int FindState(std::string_view name) const;
    FsmFlow::Parameter* FindParameter(std::string_view name);
    FsmFlow::Parameter* RequireParameter(std::string_view name, TypeTest hasType);

    Shared<FsmFlow> _FlowInstance;
    std::vector<int> _AnyStateIds;
    int _CurrentStateId = 0;
    int _NextStateId = 0;
    int _LastStateId = 0;
    int _ExternalNextStateId = _INVALID_ID;
    int _ExternalNextStatePriority = LowestPriority;
    bool _Startup = false;
    bool _Entered = false;
    bool _Leaved = false;
    bool _HasImmediate = false;
};
} // namespace SorvaneLibrary
