/*
 * Lays the label out at one fixed font size, then draws it through a painter whose axes carry the
 * conversion to world units.
 */
#include "engine/ui/WorldText.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextLayout.h"

namespace engine
{
void WorldText::AddTriangles(DrawList& list, const ViewFrame& view)
{
    constexpr float LayoutFontSize = 56.0f;
    const Ref<Node> node = GetNode();
    // With Size 1 on an unscaled node, one layout unit becomes 1/56 of a world unit.
    const Vec3 scale = node->WorldScale() * (Size / LayoutFontSize);
    Painter painter{list, node->Position(), (FaceCamera ? view.Right : node->Right()) * scale.x,
                    (FaceCamera ? view.Up : node->Up()) * scale.y};
    // Layout units again: a width of 0.1 becomes 5.6.
    const TextLook look{.Fill = Color, .OutlineColor = OutlineColor, .OutlineWidth = OutlineWidth * LayoutFontSize};
    TextLayout({Value, LayoutFontSize}).Paint(painter, {}, look);
}
} // namespace engine

REFLECT(engine::WorldText, engine::Renderer, FIELDS(Value, Size, Color, OutlineWidth, OutlineColor, FaceCamera));
