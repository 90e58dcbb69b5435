/*
 * Caps a badge at 99, so 120 shows as 99, and keeps the capped count for `OnCreated` to draw
 * again.
 */
#include "ui/home/dock/HomeSubMenuButton.h"

#include "ui/framework/widgets/OptionalParts.h"

REFLECT(HomeSubMenuButton, engine::Component, OPTIONAL_FIELDS(BadgeFrame, Badge));

void HomeSubMenuButton::SetBadge(int count)
{
    constexpr int HighestShown = 99;
    _Badge = std::min(count, HighestShown);
    parts::SetNumber(Badge, _Badge);
    parts::Show(BadgeFrame, count != 0);
}
