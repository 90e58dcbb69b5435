/*
 * Builds a circle, whose normal becomes zero if it is too short to give a direction, and derives a
 * triangle's unit normal from two of its edges.
 */
#include "core/math/Geometry.h"

#include "core/math/MathExt.h"

namespace SorvaneLibrary::inline Geometry
{
AgCircle::AgCircle(Vec3 pos, Vec3 normal, float radius)
    : pos(pos), normal(normal.Length() > MathExt::Epsilon ? normal : Vec3::Zero), radius(radius)
{
}

Vec3 AgTriangle::normal() const
{
    // The order of the corners decides the side: swapping two of them flips the normal.
    const Vec3 product = Cross(pos[1] - pos[0], pos[2] - pos[0]);
    if (product.Length() == 0)
    {
        const auto text = [](Vec3 v) { return engine::Format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); };
        Log::Info("{}{} , {} , {} }}", "ポリゴンが縮退しています。(x, y, z) = {", text(pos[0]), text(pos[1]),
                  text(pos[2]));
    }
    return product.Normalized();
}
} // namespace SorvaneLibrary::inline Geometry
