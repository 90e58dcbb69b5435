/*
 * Registers the state graph's types with reflection and answers two questions about a graph:
 * whether a transition may be taken, and in which state it lands. A parameter holds the current
 * value and a condition holds the operand it is compared with. Both questions look states and
 * parameters up by index, and OnLoaded is where those indices are checked against the loaded
 * lists.
 */
#include "core/fsm/FsmFlow.h"

REFLECT_ENUM(SorvaneLibrary::FsmFlow::TimingType, UPDATE, LATE_UPDATE, END_OF_FRAME, NONE);
REFLECT_ENUM(SorvaneLibrary::FsmFlow::StateType, NORMAL, GHOST, ANY);
REFLECT_ENUM(SorvaneLibrary::FsmFlow::ParameterType, INT, FLOAT, BOOL, TRIGGER, TIME, TIME_UNSCALE);
REFLECT_ENUM(SorvaneLibrary::FsmFlow::EvaluateType, EQUAL, NOT, LESS, LESS_EQUAL, GREATER, GREATER_EQUAL);
// Reflection knows these members by the quoted names, so renaming a member leaves the strings as
// they are.
REFLECT(SorvaneLibrary::FsmFlow::Value, void, FIELD_AS("_BoolValue", ValueAsBool), FIELD_AS("_IntValue", ValueAsInt),
        FIELD_AS("_FloatValue", ValueAsFloat));
REFLECT(SorvaneLibrary::FsmFlow::Parameter, SorvaneLibrary::FsmFlow::Value, FIELDS(Name, Type));
REFLECT(SorvaneLibrary::FsmFlow::Condition, SorvaneLibrary::FsmFlow::Value, FIELDS(ParameterId, Evaluate));
REFLECT(SorvaneLibrary::FsmFlow::Transition, void, FIELDS(To, Immediate, Conditions));
REFLECT(SorvaneLibrary::FsmFlow::State, void, FIELDS(Name, Type, Datas, Transitions));
REFLECT(SorvaneLibrary::FsmFlow, engine::Asset, FIELDS(Timing, States, Parameters));

namespace SorvaneLibrary
{
namespace fsm_flow_detail
{
template <class T>
bool Compare(FsmFlow::EvaluateType comparison, T value, T operand)
{
    using enum FsmFlow::EvaluateType;
    switch (comparison)
    {
    case EQUAL: return value == operand;
    case NOT: return value != operand;
    case LESS: return value < operand;
    case LESS_EQUAL: return value <= operand;
    case GREATER: return value > operand;
    case GREATER_EQUAL: return value >= operand;
    }
    // Reached only by a value that is none of the six enumerators; it counts as holding.
    return true;
}
} // namespace fsm_flow_detail

bool FsmFlow::Condition::HoldsFor(const Parameter& parameter) const
{
    using fsm_flow_detail::Compare;
    // The parameter is the left side: with GREATER and an operand of 3, a parameter of 5 holds
    // because 5 > 3.
    if (parameter.IsInt())
        return Compare(Evaluate, parameter.ValueAsInt, ValueAsInt);
    // Both time types take this branch too, since IsFloat includes them.
    if (parameter.IsFloat())
        return Compare(Evaluate, parameter.ValueAsFloat, ValueAsFloat);
    // Flags have no order: such a comparison always holds.
    const bool testsEquality = Evaluate == EvaluateType::EQUAL || Evaluate == EvaluateType::NOT;
    return !parameter.IsBool() || !testsEquality || Compare(Evaluate, parameter.ValueAsBool, ValueAsBool);
}

bool FsmFlow::Holds(const Transition& transition) const
{
    // One failing condition is enough to refuse; a transition without conditions always holds.
    for (const Condition& condition : transition.Conditions)
        if (!condition.HoldsFor(Parameters.at(condition.ParameterId)))
            return false;
    return true;
}

int FsmFlow::TargetOf(const Transition& transition) const
{
    const State& target = States.at(transition.To);
    // Only one hop is followed, and the conditions of the ghost's own transition are not looked
    // at. A ghost that leads to a second ghost yields the index of that second one.
    return target.Type == StateType::GHOST ? target.Transitions.at(0).To : transition.To;
}

void FsmFlow::OnLoaded(engine::JsonReader& reader)
{
    // A state's id travels to the other players in one byte.
    constexpr size_t MaxStates = 254;
    if (States.empty() || States.size() > MaxStates)
        reader.Report(engine::JsonProblemKind::BrokenRule, engine::Format("a flow has 1 to {} states", MaxStates));

    for (const State& state : States)
    {
        const engine::JsonReader::Place place(reader, state.Name);
        if (state.Type == StateType::GHOST && state.Transitions.empty())
            reader.Report(engine::JsonProblemKind::BrokenRule, "a ghost state needs a transition");
        for (const Transition& transition : state.Transitions)
        {
            // The cast turns a negative index into a huge one, so a single comparison covers both
            // ends of the range: -1 becomes the largest size_t.
            if (static_cast<size_t>(transition.To) >= States.size())
                reader.Report(engine::JsonProblemKind::BrokenRule, "a transition leads to no state");
            for (const Condition& condition : transition.Conditions)
                if (static_cast<size_t>(condition.ParameterId) >= Parameters.size())
                    reader.Report(engine::JsonProblemKind::BrokenRule, "a condition names no parameter");
        }
    }
}
} // namespace SorvaneLibrary
