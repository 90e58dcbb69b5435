#pragma once

#include "core/Core.h"

namespace SorvaneLibrary
{
/// The graph of a state machine. States and parameters are addressed by their index; state 0 is the first to run.
class FsmFlow : public engine::Asset
{
public:
    enum class TimingType
    {
        UPDATE,
        LATE_UPDATE,
        END_OF_FRAME,
        NONE ///< only when the owner calls `CallUpdate`
    };

    enum class StateType
    {
        NORMAL,
        GHOST, ///< passes on to the target of its first transition
        ANY    ///< holds transitions that are tried from every state
    };

    enum class ParameterType
    {
        INT,
        FLOAT,
        BOOL,
        TRIGGER, ///< a bool that every step resets
        TIME,    ///< the seconds spent in the current state
        TIME_UNSCALE
    };

    enum class EvaluateType
    {
        EQUAL,
        NOT,
        LESS,
        LESS_EQUAL,
        GREATER,
        GREATER_EQUAL
    };

    /// A parameter's value or a condition's operand; the parameter's type says which member counts.
    struct Value
    {
        bool ValueAsBool = false;
        int ValueAsInt = 0;
        float ValueAsFloat = 0;
    };

    struct Parameter : Value
    {
        std::string Name;
        ParameterType Type = ParameterType::INT;

        bool IsBool() const { return Type == ParameterType::BOOL || Type == ParameterType::TRIGGER; }
        bool IsInt() const { return Type == ParameterType::INT; }
        bool IsTime() const { return Type == ParameterType::TIME || Type == ParameterType::TIME_UNSCALE; }
        bool IsFloat() const { return Type == ParameterType::FLOAT || IsTime(); }
    };

    struct Condition : Value
    {
        int ParameterId = 0;
        EvaluateType Evaluate = EvaluateType::EQUAL;

        bool HoldsFor(const Parameter& parameter) const;
    };

    struct Transition
    {
        int To = 0;
        bool Immediate = false; ///< also tried at once whenever a parameter is set
        std::vector<Condition> Conditions;
    };

    struct State
    {
        std::string Name;
        StateType Type = StateType::NORMAL;
        std::vector<Shared<engine::Asset>> Datas;
        std::vector<Transition> Transitions; ///< by priority

        static State RootState() { return {"Root"}; }
        /// Not called yet: a flow built in code with transitions from any state would call this.
        static State AnyState() { return {"Any", StateType::ANY}; }
    };

    TimingType Timing = TimingType::UPDATE;
    std::vector<State> States{State::RootState()};
    std::vector<Parameter> Parameters;

    bool Holds(const Transition& transition) const;
    /// The state in which a transition lands, one ghost hop included.
    int TargetOf(const Transition& transition) const;

    void OnLoaded(engine::JsonReader& reader) override;
};

/// A state as the machine's listeners see it.
struct FsmStateInfo
{
    std::string Name;
    std::vector<Shared<engine::Asset>> Datas;

    /// The first data object of this class or of one derived from it.
    template <class T>
    Shared<T> FindData() const
    {
        for (const Shared<engine::Asset>& data : Datas)
            if (Shared<T> match = data.As<T>())
                return match;
        return nullptr;
    }
};
} // namespace SorvaneLibrary
