/*
 * Keeps the list of enabled renderers and decides which material each is drawn with: its own, else
 * the shared one, else the default of its kind.
 */
#include "engine/render/Renderer.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Roster.h"

REFLECT(engine::Renderer, engine::Component, FIELDS(SharedMaterial, SortingOrder));
REFLECT(engine::BatchedRenderer, engine::Renderer);

namespace engine
{
const std::vector<Renderer*>& Renderer::All()
{
    return Roster<Renderer>::Members();
}

void Renderer::OnEnabled()
{
    Roster<Renderer>::Join(this);
}

void Renderer::OnDisabled()
{
    Roster<Renderer>::Leave(this);
}

Shared<Material> Renderer::GetMaterial()
{
    // Cloning also keeps changes away from the static default, which renderers without a material
    // share. Once the copy exists, assigning SharedMaterial no longer alters the look.
    if (!_ownMaterial)
        _ownMaterial = CurrentMaterial().Clone();
    return _ownMaterial;
}

void Renderer::SetMaterial(Shared<Material> material)
{
    // Both point to the same material, so GetMaterial then returns it uncopied and changes reach
    // its other users. Null clears both and brings back the default.
    SharedMaterial = material;
    _ownMaterial = std::move(material);
}

const Material& Renderer::CurrentMaterial() const
{
    if (_ownMaterial)
        return *_ownMaterial;
    return SharedMaterial ? *SharedMaterial : DefaultMaterial();
}

const Material& Renderer::DefaultMaterial() const
{
    static const Material toon(Shader::Toon);
    return toon;
}

const Material& BatchedRenderer::DefaultMaterial() const
{
    static const Material transparent(Shader::Unlit, RenderQueue::Transparent);
    return transparent;
}
} // namespace engine
