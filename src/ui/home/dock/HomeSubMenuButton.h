#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// The count in a button's corner, hidden while it is 0.
class HomeSubMenuButton : public engine::Component
{
public:
    Ref<engine::Node> BadgeFrame;
    Ref<engine::Text> Badge;

    void SetBadge(int count);

protected:
    void OnCreated() override { SetBadge(_Badge); }

private:
    int _Badge = 0;
};
