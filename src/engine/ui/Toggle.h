#pragma once

#include "engine/object/Reflect.h"
#include "engine/ui/Button.h"

#include <vector>

namespace engine
{
class Toggle;

/// Keeps at most one of its toggles on.
class ToggleGroup : public UiComponent
{
public:
    bool AllowSwitchOff = false;

    /// The enabled toggle that is on, or none.
    Ref<Toggle> ActiveToggle() const;

private:
    friend class Toggle;

    std::vector<Ref<Toggle>> _Toggles;
};

/// A switch that a tap flips.
class Toggle : public Selectable
{
    REFLECTED;

public:
    /// Shown only while on, and only while off.
    Ref<Node> OnMark;
    Ref<Node> OffMark;
    Ref<ToggleGroup> Group;
    Event<bool> OnValueChanged;

    bool IsOn() const { return _IsOn; }
    /// A change raises OnValueChanged, on the group's other toggles too.
    void SetIsOn(bool isOn);
    /// The same, raising no OnValueChanged here or in the group.
    void SetIsOnWithoutNotify(bool isOn) { _Set(isOn, false); }

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnabled() override;

private:
    void _Set(bool isOn, bool notify);
    void _JoinGroup();
    void _ShowMarks();

    bool _IsOn = false;
};
} // namespace engine
