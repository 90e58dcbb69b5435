/*
 * Turns the particles of the system on the same node into triangles, anew on each call.
 * AddTriangles chooses the texture, then gives each particle a tint and a frame of three scaled
 * axes, from which AddPicture makes a quad and AddMesh a lit copy of the mesh. FrameOf alone deals
 * with alignment, size and rotation, so both ways of drawing follow the same settings. The
 * particles are only read here.
 */
#include "engine/particles/ParticleRenderer.h"

#include "engine/object/Reflect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

REFLECT_ENUM(engine::ParticleRenderer::Alignment, View, Velocity, Local, Heading);
REFLECT(engine::ParticleRenderer, engine::BatchedRenderer,
        FIELDS(Sprite, Mesh, Align, Stretch, Lift, ColorOverLife, SizeOverLife, Glow, Pulse, PulseRate));

namespace engine
{
namespace particle_renderer
{
/// Particle meshes are always made at this detail, however large they are shown.
constexpr float MeshPixelsPerUnit = 80.0f;

// Blends between evenly spaced stops. With three stops, a life of 0.75 gives place 1.5, halfway
// between the second and the third.
template <class T>
T OverLife(const std::vector<T>& stops, float life, const T& fallback)
{
    if (stops.empty())
        return fallback;
    const float place = Clamp01(life) * static_cast<float>(stops.size() - 1);
    const auto index = static_cast<size_t>(place);
    // At the end of life the index is already the last one, so the next has to be held back to
    // stay inside the list.
    return Lerp(stops[index], stops[std::min(index + 1, stops.size() - 1)], place - static_cast<float>(index));
}

/// The direction as the camera sees it, or upwards if it points straight at the camera.
Vec3 OnScreen(const Vec3& direction, const ViewFrame& view)
{
    const Vec3 flat = (direction - view.Forward * Dot(direction, view.Forward)).Normalized();
    // A particle that stands still has no direction either, and gets the camera's up as well.
    return flat != Vec3::Zero ? flat : view.Up;
}
} // namespace particle_renderer

void ParticleRenderer::AddTriangles(DrawList& list, const ViewFrame& view)
{
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system || system->Particles.empty())
        return;

    const Material& material = CurrentMaterial();
    const Vec2 offset = material.GetTextureOffset();
    const Vec2 scale = material.GetTextureScale();
    Rect uv{offset.x, offset.y, scale.x, scale.y};
    // A mesh switches to the atlas even if the material has a picture, because AddMesh points all
    // its vertices at the white spot there.
    if (DrawState state = list.State(); !state.Picture || Mesh)
    {
        state.Picture = &ParticleAtlas::Instance();
        list.SetState(state);
        uv = ParticleAtlas::UvOf(Sprite);
    }

    const Color materialTint = material.Tint();
    for (const Particle& particle : system->Particles)
    {
        const float life = particle.Age / particle.Lifetime;
        const Color tint = particle_renderer::OverLife(ColorOverLife, life, {1.0f, 1.0f, 1.0f, 1.0f}) * materialTint;
        const Frame frame = FrameOf(*system, particle, view);
        if (Mesh)
            AddMesh(list, frame, tint, view);
        else
            AddPicture(list, frame, PackColor(tint, Glow), uv);
    }
}

ParticleRenderer::Frame ParticleRenderer::FrameOf(const ParticleSystem& system, const Particle& particle,
                                                  const ViewFrame& view) const
{
    const Mat4 toWorld = GetNode()->WorldMatrix();
    // Particles in world space are already placed; the others go through the node's matrix each
    // time and so follow the node.
    Frame frame{system.WorldSpace ? particle.Position : toWorld.TransformPoint(particle.Position),
                toWorld.TransformVector(Vec3::Right), toWorld.TransformVector(Vec3::Up),
                toWorld.TransformVector(Vec3::Forward)};
    if (Align != Alignment::Local)
    {
        Vec3 top = view.Up;
        if (Align == Alignment::Heading)
            top = particle_renderer::OnScreen(frame.Along, view);
        else if (Align == Alignment::Velocity)
            top = particle_renderer::OnScreen(
                system.WorldSpace ? particle.Velocity : toWorld.TransformVector(particle.Velocity), view);
        const float scale = frame.Across.Length();
        // Particles facing the camera take one scale from the node's X axis; Heading takes its
        // length from the Z axis. On a node scaled by (2, 1, 3), View gives 2 by 2 and Heading 2
        // by 3.
        const float lengthScale = Align == Alignment::Heading ? frame.Along.Length() : scale;
        // Out points back at the camera, which is what turns a mesh's Y axis to the viewer.
        frame = {frame.Center, Cross(top, view.Forward) * scale, view.Forward * -scale, top * lengthScale};
    }

    // PulseRate 1 is one full swing a second. With a Pulse of 0.2 the size runs between 0.8 and
    // 1.2, in step for all particles of the system.
    const float pulse = 1.0f + Pulse * std::sin(system.TotalTime() * PulseRate * 360.0f * DegToRad);
    const float size =
        particle.Size * pulse * particle_renderer::OverLife(SizeOverLife, particle.Age / particle.Lifetime, 1.0f);
    const float cosine = std::cos(particle.Rotation * DegToRad);
    const float sine = std::sin(particle.Rotation * DegToRad);
    // Rotation turns Across and Along within their plane and leaves Out alone. Stretch comes after
    // it and so acts along the turned axes.
    return {frame.Center, (frame.Across * cosine - frame.Along * sine) * (size * Stretch.x),
            frame.Out * (size * Stretch.y), (frame.Along * cosine + frame.Across * sine) * (size * Stretch.z)};
}

void ParticleRenderer::AddPicture(DrawList& list, const Frame& frame, PackedColor tint, const Rect& uv) const
{
    const auto corner = [&](float u, float v) {
        // The centre lies at u = v = 0.5. A Lift of 0.5 puts the bottom edge on the particle's
        // position, so the picture stands on it.
        return DrawVertex{frame.Center + frame.Across * (u - 0.5f) + frame.Along * (v - 0.5f + Lift),
                          {uv.x + u * uv.width, uv.y + v * uv.height},
                          tint};
    };
    list.AddQuad(corner(0.0f, 0.0f), corner(1.0f, 0.0f), corner(1.0f, 1.0f), corner(0.0f, 1.0f));
}

void ParticleRenderer::AddMesh(DrawList& list, const Frame& frame, const Color& tint, const ViewFrame& view) const
{
    // Draw lists have neither light nor culling, so solid shapes get a little of both here.
    constexpr float Shading = 0.11f;
    const MeshGeometry& geometry = Mesh->Geometry(particle_renderer::MeshPixelsPerUnit);
    const auto turned = [&](const Vec3& v) { return frame.Across * v.x + frame.Out * v.y + frame.Along * v.z; };
    // The light comes from the upper left of the view and turns with the camera.
    const Vec3 toLight = (view.Up - view.Right * 0.6f).Normalized();
    const Vec2 white = ParticleAtlas::SolidUv();

    std::vector<DrawVertex> vertices;
    vertices.reserve(geometry.Vertices.size());
    for (const MeshVertex& source : geometry.Vertices)
    {
        // Runs from 1 for a surface facing the light through 0.89 side-on to 0.78 facing away.
        // Unlit vertices keep their full colour.
        const float light =
            source.IsLit ? 1.0f - Shading * (1.0f - Dot(turned(source.Normal).Normalized(), toLight)) : 1.0f;
        // Colours are multiplied by the tint's opacity here, while Glow lowers only the alpha
        // below. At Glow 1 alpha is 0 but the colour stays, so it is added to what lies behind.
        const float strength = Clamp01(tint.a) * light;
        const auto scaled = [&](int channel, float factor) {
            // Clamping the factor keeps the product within a byte when a tint goes above 1.
            return static_cast<uint8_t>(source.Tint[channel] * Clamp01(factor));
        };
        vertices.push_back({frame.Center + turned(source.Position),
                            white,
                            {scaled(0, tint.r * strength), scaled(1, tint.g * strength), scaled(2, tint.b * strength),
                             scaled(3, tint.a * (1.0f - Glow))}});
    }

    std::vector<uint32_t> indices;
    for (size_t i = 0; i < geometry.Indices.size(); i += 3)
    {
        const uint32_t* corners = &geometry.Indices[i];
        const MeshVertex& first = geometry.Vertices[corners[0]];
        const Vec3& origin = vertices[corners[0]].Position;
        // Taken from the corners as placed in the world, so the test below sees the triangle after
        // turning and stretching.
        const Vec3 normal = Cross(vertices[corners[1]].Position - origin, vertices[corners[2]].Position - origin);
        // Drops outlines, and lit triangles that face away from the camera. Unlit ones stay
        // visible from both sides. The first corner's flags decide for the whole triangle.
        if (!first.IsOutline && (!first.IsLit || Dot(normal, view.Forward) < 0.0f))
            indices.insert(indices.end(), corners, corners + 3);
    }
    list.AddTriangles(vertices, indices);
}
} // namespace engine
