#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>

/// A button that reports its own index when pressed.
class IndexedButton : public engine::Component
{
public:
    Ref<engine::Button> Button;

    /// Not called yet: a reward menu built round these buttons would call this.
    void AddListener(std::function<void(int)> action, int index);
    /// Not called yet: a reward button that is shut while a request runs would call this.
    void SetInteractive(bool interactive);

private:
    int _Index = 0;
};

// The names under which layouts know it.

class PresentButton : public IndexedButton
{
};

class NotifyButton : public IndexedButton
{
};

class NormaButton : public IndexedButton
{
};
