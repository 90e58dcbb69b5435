/*
 * Moves, scales and turns an interface element at random whenever it is enabled, each part behind
 * its own switch.
 */
#include "core/components/SetRandomPosition.h"

#include "engine/ui/UiRect.h"

REFLECT(SetRandomPosition, engine::Component,
        FIELDS(_UseRandomPosition, _RangeForRandomPosition, _UseRandomScale, _RangeForMinRandomScale,
               _RangeForMaxRandomScale, _UseRandomRotation, _RangeForMinRandomRotation, _RangeForMaxRandomRotation));

void SetRandomPosition::OnEnabled()
{
    using engine::Random::Range;
    const Ref<engine::UiRect> rect = GetComponent<engine::UiRect>();
    // The exchange lets only the first enabling store the position. Later offsets start from that
    // point, so they do not add up. The rect is needed here even when random position is off.
    if (!std::exchange(_IsInit, true))
        _DefaultLocalPosition = rect->AnchoredPosition;

    if (_UseRandomPosition)
    {
        // A range of 100 by 40 gives offsets from -50 to 50 across and -20 to 20 down.
        const Vec2 half = _RangeForRandomPosition / 2;
        rect->AnchoredPosition = _DefaultLocalPosition + Vec2{Range(-half.x, half.x), Range(-half.y, half.y)};
    }
    if (_UseRandomScale)
    {
        const Vec3 min = _RangeForMinRandomScale;
        const Vec3 max = _RangeForMaxRandomScale;
        GetNode()->SetLocalScale({Range(min.x, max.x), Range(min.y, max.y), Range(min.z, max.z)});
    }
    if (_UseRandomRotation)
    {
        Vec3 angles = GetNode()->LocalEulerAngles();
        angles.z = Range(_RangeForMinRandomRotation, _RangeForMaxRandomRotation);
        GetNode()->SetLocalEulerAngles(angles);
    }
}
