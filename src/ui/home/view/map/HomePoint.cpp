/*
 * Hides a point that is given a delay, counts the delay down, and shows the point when it runs
 * out.
 */
#include "ui/home/view/map/HomePoint.h"

#include "engine/ui/WorldText.h"

REFLECT(HomePoint, engine::Component, OPTIONAL_FIELDS(Text));
REFLECT(HomePointHolder, engine::Component, FIELDS(PointBases));

void HomePoint::Setup(int worldId, int areaId, float time, const std::string& text)
{
    _WorldId = worldId;
    _AreaId = areaId;
    _PopTimer = time;
    if (Text)
        Text->SetText(text);
    GetNode()->SetActive(time == 0.0f);
}

void HomePoint::UpdateTime()
{
    // Zero means that the delay is over, so the node is not activated again on later frames.
    if (_PopTimer == 0.0f)
        return;
    // The clamp makes the countdown end on exactly zero, which both comparisons rely on.
    _PopTimer = std::max(0.0f, _PopTimer - engine::Time::Delta());
    if (_PopTimer == 0.0f)
        GetNode()->SetActive(true);
}
