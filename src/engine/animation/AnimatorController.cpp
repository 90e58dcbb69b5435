/*
 * Registers the parts of a controller for reflection and finds its states and parameters by name.
 * Both lookups share one linear search and return an index, which Animator also uses for the lists
 * that it keeps in the same order.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/object/Reflect.h"

#include <algorithm>

REFLECT(engine::StateBehaviour, void);
REFLECT_ENUM(engine::AnimatorParameter::Kind, Bool, Int, Float, Trigger);
REFLECT(engine::AnimatorParameter, void, FIELDS(Name, Type, Default));
REFLECT_ENUM(engine::AnimatorCondition::Test, If, IfNot, Equals, NotEqual, Greater, Less);
REFLECT(engine::AnimatorCondition, void, FIELDS(Parameter, Mode, Value));
REFLECT(engine::AnimatorTransition, void, FIELDS(To, Conditions, ExitTime, Duration, ToSelf));
REFLECT(engine::AnimatorState, void, FIELDS(Name, Clip, Speed, Transitions, Behaviours));
REFLECT(engine::AnimatorController, engine::Asset, FIELDS(Parameters, States, AnyStateTransitions, WriteDefaults));

namespace engine
{
namespace animator_controller
{
// Works for any list whose elements have a Name. Of several equal names the first wins, so the
// later ones can't be reached by name.
template <class Named>
int IndexOf(const std::vector<Named>& list, std::string_view name)
{
    const auto found = std::ranges::find(list, name, &Named::Name);
    return found != list.end() ? static_cast<int>(found - list.begin()) : -1;
}
} // namespace animator_controller

int AnimatorController::FindState(std::string_view name) const
{
    return animator_controller::IndexOf(States, name);
}

int AnimatorController::FindParameter(std::string_view name) const
{
    return animator_controller::IndexOf(Parameters, name);
}
} // namespace engine
