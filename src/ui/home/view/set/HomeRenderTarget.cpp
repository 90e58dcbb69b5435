/*
 * Hands out a menu set's textures by index and switches the opening sphere off once its particles
 * have stopped.
 */
#include "ui/home/view/set/HomeRenderTarget.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"

REFLECT(HomeRenderTarget, engine::Component, FIELDS(Textures));
REFLECT(HomeRenderTargetSphereOpen, HomeRenderTarget, FIELDS(Particles));

Shared<engine::RenderTexture> HomeRenderTarget::GetRenderTexture(int index) const
{
    return index >= 0 && index < std::ssize(Textures) ? Textures[index] : nullptr;
}

void HomeRenderTargetSphereOpen::OnFrame()
{
    // An empty list also counts as finished, so the node then hides at once.
    if (std::ranges::none_of(Particles, [](const Ref<engine::ParticleSystem>& system) { return system->IsPlaying(); }))
        GetNode()->SetActive(false);
}
