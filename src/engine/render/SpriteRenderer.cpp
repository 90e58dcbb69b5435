/*
 * Draws a sprite as one quad in world space, spanned by two edge vectors from its bottom left
 * corner.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"

REFLECT(engine::SpriteRenderer, engine::BatchedRenderer, FIELDS(Sprite, Color, PixelsPerUnit, Pivot, FacesCamera));

namespace engine
{
void SpriteRenderer::AddTriangles(DrawList& list, const ViewFrame& view)
{
    if (!Sprite)
        return;

    // The sprite's own texture replaces the material's in the state, while the rest of the state
    // stays. It must be set before the quad is added.
    DrawState state = list.State();
    state.Picture = Sprite->GetTexture().Get();
    list.SetState(state);

    const Ref<Node> node = GetNode();
    const Vec3 scale = node->WorldScale();
    // A picture 200 wide at 100 pixels per unit and a scale of 1.5 spans 3 units; a pivot of 0.5
    // then starts it 1.5 units to the left of the node.
    const Vec3 across = (FacesCamera ? view.Right : node->Right()) * (scale.x * Sprite->Size.x / PixelsPerUnit);
    const Vec3 up = (FacesCamera ? view.Up : node->Up()) * (scale.y * Sprite->Size.y / PixelsPerUnit);
    const Vec3 origin = node->Position() - across * Pivot.x - up * Pivot.y;
    const PackedColor tint = PackColor(Color * CurrentMaterial().Tint(), CurrentMaterial().Glow);
    const auto corner = [&](float u, float v) { return DrawVertex{origin + across * u + up * v, {u, v}, tint}; };
    list.AddQuad(corner(0.0f, 0.0f), corner(1.0f, 0.0f), corner(1.0f, 1.0f), corner(0.0f, 1.0f));
}
} // namespace engine
