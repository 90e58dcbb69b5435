/*
 * Flips a switch and lets it turn off the others in its group. Taps and setters go through _Set,
 * which is also how one toggle switches its neighbours. A group's list is filled by the toggles
 * themselves, through _JoinGroup, when they are enabled or change.
 */
#include "engine/ui/Toggle.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine
{
Ref<Toggle> ToggleGroup::ActiveToggle() const
{
    const auto found = std::ranges::find_if(
        _Toggles, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn() && toggle->GetNode()->IsActive(); });
    return found == _Toggles.end() ? nullptr : *found;
}

void Toggle::SetIsOn(bool isOn)
{
    _Set(isOn, true);
}

void Toggle::_Set(bool isOn, bool notify)
{
    // Toggles of a group that are already off stop here and raise nothing.
    if (_IsOn == isOn)
        return;
    _IsOn = isOn;
    _ShowMarks();
    _JoinGroup();
    if (isOn && Group)
    {
        // Walks a copy, since a handler run by this loop may make another toggle join the list.
        for (const Ref<Toggle>& other : std::vector(Group->_Toggles))
        {
            if (other && other.Get() != this)
                other->_Set(false, notify);
        }
    }
    if (notify)
        OnValueChanged.Raise(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    // Binds taps only: SetIsOn(false) can still leave the group with none on.
    const bool mustStayOn = _IsOn && Group && !Group->AllowSwitchOff;
    if (IsInteractable() && !mustStayOn)
        SetIsOn(!_IsOn);
}

void Toggle::OnEnabled()
{
    _JoinGroup();
    _ShowMarks();
    const Ref<Toggle> active = Group ? Group->ActiveToggle() : nullptr;
    // Gives way to the toggle that is already active, without an event.
    if (_IsOn && active && active.Get() != this)
        _Set(false, false);
}

void Toggle::_JoinGroup()
{
    if (Group && std::ranges::none_of(Group->_Toggles, [this](const Ref<Toggle>& t) { return t.Get() == this; }))
        Group->_Toggles.emplace_back(this);
}

void Toggle::_ShowMarks()
{
    if (OnMark)
        OnMark->SetActive(_IsOn);
    if (OffMark)
        OffMark->SetActive(!_IsOn);
}
} // namespace engine

REFLECT(engine::ToggleGroup, engine::Component, FIELDS(AllowSwitchOff));
REFLECT(engine::Toggle, engine::Selectable, FIELD_AS("IsOn", _IsOn), FIELDS(OnValueChanged),
        OPTIONAL_FIELDS(OnMark, OffMark, Group), METHODS(SetIsOn));
