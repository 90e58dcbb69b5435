#include "engine/math/Rect.h"

#include "engine/object/Reflect.h"

#include <algorithm>

REFLECT(engine::Rect, void, FIELDS(x, y, width, height));

namespace engine
{
Rect Rect::Intersection(const Rect& other) const
{
    const Vec2 min{std::max(x, other.x), std::max(y, other.y)};
    const Vec2 max{std::min(Max().x, other.Max().x), std::min(Max().y, other.Max().y)};
    return FromCorners(min, {std::max(min.x, max.x), std::max(min.y, max.y)});
}
} // namespace engine
