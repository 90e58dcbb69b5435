/*
 * Keeps the enabled lights in a roster and picks from it the one colour that lights a layer;
 * lights do not add up.
 */
#include "engine/render/Light.h"

#include "engine/object/Reflect.h"
#include "engine/scene/Roster.h"

REFLECT(engine::Light, engine::Component, FIELDS(Color, Intensity, CullingMask));

namespace engine
{
void Light::OnEnabled()
{
    Roster<Light>::Join(this);
}

void Light::OnDisabled()
{
    Roster<Light>::Leave(this);
}

engine::Color Light::On(int layer)
{
    engine::Color result{1.0f, 1.0f, 1.0f, 1.0f};
    for (const Light* light : Roster<Light>::Members())
    {
        // Later members overwrite earlier ones, so the roster's order decides.
        if (Layers::Contains(light->CullingMask, layer))
            result = light->Color * light->Intensity;
    }
    return result;
}
} // namespace engine
