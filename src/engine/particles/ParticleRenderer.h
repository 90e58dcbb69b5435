#pragma once

#include "engine/particles/ParticleAtlas.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine
{
class ParticleSystem;
struct Particle;

/// Shows the particles of the emitter on its node, each as a picture or as a copy of a mesh.
class ParticleRenderer : public BatchedRenderer
{
public:
    enum class Alignment
    {
        /// Faces the camera; a mesh turns its Y axis to it.
        View,
        /// The same, with its top along the particle's way.
        Velocity,
        /// Lies in the emitter's XZ plane and takes on its scale.
        Local,
        /// Faces the camera, with its top along the emitter's Z axis as the camera sees that.
        Heading,
    };

    void AddTriangles(DrawList& list, const ViewFrame& view) override;

    /// Used when the material has no texture and there is no mesh.
    ParticleSprite Sprite = ParticleSprite::Glow;
    Shared<engine::Mesh> Mesh;
    Alignment Align = Alignment::View;
    /// Scales each particle across, out of its plane and along.
    Vec3 Stretch{1.0f, 1.0f, 1.0f};
    /// Moves a picture upwards by that many heights.
    float Lift = 0.0f;
    /// Spread evenly over a particle's life.
    std::vector<Color> ColorOverLife;
    std::vector<float> SizeOverLife;
    /// From 0 (covers what is behind it) to 1 (is added to it).
    float Glow = 0.0f;
    /// The size swells and shrinks by this fraction, `PulseRate` times a second.
    float Pulse = 0.0f;
    float PulseRate = 1.0f;

private:
    /// A particle's middle and its three axes, each as long as the particle is along it.
    struct Frame
    {
        Vec3 Center;
        Vec3 Across;
        Vec3 Out;
        Vec3 Along;
    };

    Frame FrameOf(const ParticleSystem& system, const Particle& particle, const ViewFrame& view) const;
    void AddPicture(DrawList& list, const Frame& frame, PackedColor tint, const Rect& uv) const;
    void AddMesh(DrawList& list, const Frame& frame, const Color& tint, const ViewFrame& view) const;
};
} // namespace engine
