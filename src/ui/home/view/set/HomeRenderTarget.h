#pragma once

#include "core/Core.h"

namespace engine
{
class ParticleSystem;
class RenderTexture;
} // namespace engine

/// A small set that is drawn into textures for a menu.
class HomeRenderTarget : public engine::Component
{
public:
    std::vector<Shared<engine::RenderTexture>> Textures;

    /// None for an index outside the list.
    /// Not called yet: a view that draws a model into a picture would read this.
    Shared<engine::RenderTexture> GetRenderTexture(int index) const;
    virtual bool IsBusy() const { return true; }
};

/// The burst of an opening sphere, which hides itself when its particles are done.
class HomeRenderTargetSphereOpen : public HomeRenderTarget
{
public:
    std::vector<Ref<engine::ParticleSystem>> Particles;

    bool IsBusy() const override { return GetNode()->IsActiveSelf(); }

protected:
    void OnFrame() override;
};
