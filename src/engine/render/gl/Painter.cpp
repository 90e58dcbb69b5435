/*
 * Carries out the drawing in OpenGL: clears, meshes, batches of triangles and passes over a
 * finished picture, each into the target of a View. The drawing methods first obtain their
 * textures and geometry, which are created on first use and kept in the Device of their source,
 * and then call Activate for the common state. Place leaves the joint matrices in _jointsToView
 * for the draw that follows it. A frame's clear is put off by ClearBeforeFirstUse until something
 * draws, and FinishFirstUse tells whether anything did. Stencil numbers from NextShapeGroup link
 * DrawMesh to the later TintHiddenShape.
 */
#include "engine/render/gl/Painter.h"

#include "engine/platform/Screen.h"
#include "engine/render/ModelPicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::gl
{
namespace painter
{
constexpr int PictureSamples = 4;
/// In world units, before the view's limits apply.
constexpr float OutlineWidth = 0.03f;
/// From the upper left, a little in front; in view space.
const Vec3 UsualLightDirection = Vec3{-0.42f, 0.52f, -0.74f}.Normalized();
/// The shaded tone leans to violet as well as being darker.
const Color UsualShade{0.78f, 0.69f, 0.8f, 1.0f};

void Switch(GLenum feature, bool on)
{
    if (on)
        glEnable(feature);
    else
        glDisable(feature);
}

void Scissor(const Rect& pixels)
{
    const int left = RoundToInt(pixels.x);
    const int bottom = RoundToInt(pixels.y);
    glScissor(left, bottom, std::max(0, RoundToInt(pixels.x + pixels.width) - left),
              std::max(0, RoundToInt(pixels.y + pixels.height) - bottom));
}

// Alpha is dropped here; colours that need it are sent with glUniform4f.
void SetColor(GLint uniform, const Color& color)
{
    glUniform3f(uniform, color.r, color.g, color.b);
}
} // namespace painter

// HalfHeight is in units for an orthographic view, and otherwise the half height seen at a
// distance of 1. A viewport 960 pixels high with HalfHeight 0.5 shows 96 pixels per unit at
// distance 10. Limiting the distance to Near keeps points at or behind the eye from giving zero or
// negative scales.
float View::PixelsPerUnit(float distance) const
{
    return 0.5f * Viewport.height / (Orthographic ? HalfHeight : HalfHeight * std::max(distance, Near));
}

Mat4 View::Projection() const
{
    const float aspect = Viewport.width / Viewport.height;
    if (Orthographic)
        return Mat4::Orthographic(-HalfHeight * aspect, HalfHeight * aspect, -HalfHeight, HalfHeight, Near, Far);
    // HalfHeight is the tangent of half the angle of view, so 1 gives 90 degrees.
    return Mat4::Perspective(2.0f * std::atan(HalfHeight) * RadToDeg, aspect, Near, Far);
}

// Takes a sphere in view space, with Z pointing forwards. The test errs towards true: near a
// corner a sphere may pass each plane's test and still lie outside the picture.
bool View::MaySee(Vec3 center, float radius) const
{
    if (center.z + radius < Near || center.z - radius > Far)
        return false;
    const float aspect = Viewport.width / Viewport.height;
    if (Orthographic)
        return std::abs(center.x) - radius <= HalfHeight * aspect && std::abs(center.y) - radius <= HalfHeight;

    // The side planes pass through the eye; their slopes are the half width and height at a distance of 1.
    const auto isWithin = [&](float across, float slope) {
        // The distance from the centre to the side plane, positive outside; the absolute value
        // lets one plane stand for both sides. With slope 1, a centre 5 across and 3 ahead is 1.41
        // outside, so a radius of 1.5 still reaches in.
        return (std::abs(across) - slope * center.z) / std::sqrt(1.0f + slope * slope) <= radius;
    };
    return isWithin(center.x, HalfHeight * aspect) && isWithin(center.y, HalfHeight);
}

// Reads _jointsToView, so Place has to fill it first. One sphere in view is enough, and spheres
// with a negative radius are passed over. The margin makes room for the outline.
bool Painter::MaySee(const View& view, const MeshGeometry& geometry, float margin)
{
    PlaceJointBounds(geometry, _jointsToView, _spheresInView);
    return std::ranges::any_of(_spheresInView, [&](const Vec4& sphere) {
        return sphere.w >= 0.0f && view.MaySee(sphere.XYZ(), sphere.w + margin);
    });
}

// Only notes the target and colour; Activate does the clearing when something first draws there.
// One target can wait at a time, and it has to live until it is used or FinishFirstUse is called.
void Painter::ClearBeforeFirstUse(Target& target, const Color& color)
{
    _unusedTarget = &target;
    _firstClear = color;
}

bool Painter::FinishFirstUse(bool clearAnyway)
{
    // Read before the clear below, which resets the pointer: a target cleared only here still
    // counts as unused.
    const bool isUsed = !_unusedTarget;
    if (!isUsed && clearAnyway)
        ClearIfFirstUse(*_unusedTarget);
    _unusedTarget = nullptr;
    return isUsed;
}

void Painter::ClearIfFirstUse(const Target& target)
{
    if (_unusedTarget != &target)
        return;
    View whole;
    // The pointer is emptied before Clear runs, because Clear calls Activate, which comes back to
    // this method and would otherwise recurse without end.
    whole.Into = std::exchange(_unusedTarget, nullptr);
    whole.Viewport = {0.0f, 0.0f, static_cast<float>(target.Width), static_cast<float>(target.Height)};
    Clear(whole, _firstClear);
}

// Sets what the draws have in common and undoes what earlier ones narrowed, such as a batch's
// scissor. The blend function expects colours already multiplied by their alpha. Culling,
// blending, the depth test and the depth mask are left to the caller.
void Painter::Activate(const View& view)
{
    ClearIfFirstUse(*view.Into);
    const Rect& area = view.Viewport;
    view.Into->Bind();
    glViewport(RoundToInt(area.x), RoundToInt(area.y), RoundToInt(area.width), RoundToInt(area.height));
    glEnable(GL_SCISSOR_TEST);
    painter::Scissor(area);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
}

// Clears only the view's area, since glClear keeps to the scissor. Without a colour the picture
// stays and just depth and stencil are reset.
void Painter::Clear(const View& view, std::optional<Color> color)
{
    Activate(view);
    // glClear obeys the write masks, and earlier draws may have left the depth mask off.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    // The stencil is zero again, so the figures' numbers start over with it.
    _shapeGroup = 0;
    if (color)
        glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

Target& Painter::TargetOf(const RenderTexture& texture)
{
    if (!Resource::In<Target>(texture.Device))
    {
        auto target = std::make_unique<Target>(texture.Width, texture.Height, _samples);
        View whole;
        whole.Into = target.get();
        whole.Viewport = {0.0f, 0.0f, static_cast<float>(target->Width), static_cast<float>(target->Height)};
        // A texture shown before a camera has drawn into it is thus transparent instead of
        // undefined.
        Clear(whole, Color{0.0f, 0.0f, 0.0f, 0.0f});
        target->Resolve();
        texture.Device.Resource = std::move(target);
    }
    return *Resource::In<Target>(texture.Device);
}

// Finds or creates the texture on the device; null stands for plain white. Creating one may draw
// into another target and change the bound state, so callers fetch their ids before setting up
// their own draw.
GLuint Painter::TextureId(const Texture* texture)
{
    if (!texture)
        texture = &_white;

    if (DeviceTexture* known = Resource::In<DeviceTexture>(texture->Device))
    {
        const auto* written = dynamic_cast<const BitmapTexture*>(texture);
        // Only the changed rows are sent again, and equal ends mean that none changed. Emptying
        // the range afterwards keeps the next call from repeating the upload.
        if (written && written->ChangedBegin != written->ChangedEnd)
        {
            known->Upload(written->Content, written->ChangedBegin, written->ChangedEnd);
            written->ChangedBegin = written->ChangedEnd = 0;
        }
        return known->Id;
    }

    if (const auto* target = dynamic_cast<const RenderTexture*>(texture))
        return TargetOf(*target).Id;

    if (const auto* picture = dynamic_cast<const ModelPicture*>(texture))
    {
        texture->Device.Resource = Photograph(*picture);
    }
    else
    {
        const Bitmap bitmap = texture->Paint();
        auto uploaded = std::make_unique<DeviceTexture>(bitmap.Width, bitmap.Height, texture->Repeat, texture->Mipmaps);
        uploaded->Upload(bitmap, 0, bitmap.Height);
        texture->Device.Resource = std::move(uploaded);
    }
    return Resource::In<DeviceTexture>(texture->Device)->Id;
}

// Draws the pieces once into a target of its own, which then serves as the texture. The depth
// range reaches 12 half heights to either side of the centre: a HalfHeight of 2 gives -24 to 24.
std::unique_ptr<Target> Painter::Photograph(const ModelPicture& picture)
{
    constexpr float DepthInHalfHeights = 12.0f;
    auto target = std::make_unique<Target>(picture.Width, picture.Height, painter::PictureSamples, picture.Mipmaps);
    View view;
    view.Into = target.get();
    view.Viewport = {0.0f, 0.0f, static_cast<float>(target->Width), static_cast<float>(target->Height)};
    view.WorldToView = Mat4::Compose(picture.Center, Quat::Euler(picture.ViewRotation), Vec3::One).Inverse();
    view.HalfHeight = picture.HalfHeight;
    view.Far = DepthInHalfHeights * picture.HalfHeight;
    view.Near = -view.Far;
    view.OutlineRange = {picture.OutlineWidth, picture.OutlineWidth};

    Clear(view, picture.Background);
    const Material toon(Shader::Toon);
    for (const ModelPicture::Piece& piece : picture.Pieces)
    {
        std::vector<Mat4> joints;
        // An unnamed joint of the mesh follows the joint that the piece hangs on.
        for (const std::string& joint : piece.Mesh->Joints())
            joints.push_back(picture.JointMatrix(joint.empty() ? piece.Joint : joint));
        DrawMesh(view, *piece.Mesh, joints, toon, toon.Shader, {1.0f, 1.0f, 1.0f, 1.0f});
    }
    // A second loop, so that a mesh used by two pieces is not released between their draws.
    for (const ModelPicture::Piece& piece : picture.Pieces)
        piece.Mesh->ReleaseGeometry();
    // The samples have to be resolved into the texture before their buffers are given up.
    target->Resolve();
    target->ReleaseBuffers();
    return target;
}

// The usual light is fixed in view space, so it turns with the camera, and both of its tones are
// multiplied by the light's colour. A spotlit material with a direction replaces direction and
// tones with its own and ignores that colour; with a zero direction it falls back to the usual
// light.
void Painter::SetLighting(Program& program, const View& view, const Material& material, Shader shader,
                          const Color& light)
{
    Vec3 toLight = painter::UsualLightDirection;
    Color lit = light;
    Color shade = painter::UsualShade * light;
    const Vec4 spot = material.GetVector("_PlWinLightDir");
    const Vec3 spotDirection{spot.x, spot.y, spot.z};
    if (shader == Shader::ToonSpotlit && spotDirection != Vec3::Zero)
    {
        // The material gives the way the light travels in the world, while the shader wants the
        // way towards it in view space.
        toLight = view.WorldToView.TransformVector(-spotDirection).Normalized();
        shade = material.GetColor("_PlWinAmbientColor");
        lit = (shade + material.GetColor("_PlWinLightColor")).WithAlpha(1.0f);
    }
    glUniform1f(program["takesLight"], shader == Shader::Unlit ? 0.0f : 1.0f);
    glUniform3f(program["toLight"], toLight.x, toLight.y, toLight.z);
    painter::SetColor(program["lightColor"], lit);
    painter::SetColor(program["shadeColor"], shade);
    painter::SetColor(program["addColor"], material.GetColor("_AddColor"));
}

// Prepares a mesh for drawing and gives null when it lies outside the view. It needs at least one
// joint, as the first sets the distance and scale for the whole mesh. The matrices in
// _jointsToView hold until the next call, so a draw has to send them before another mesh is
// placed.
const MeshGeometry* Painter::Place(const View& view, const Mesh& mesh, std::span<const Mat4> jointsToWorld,
                                   float& outlineWidth)
{
    _jointsToView.clear();
    for (const Mat4& joint : jointsToWorld)
        _jointsToView.push_back(view.WorldToView * joint);
    const Mat4& origin = _jointsToView.front();
    const float pixelsPerUnit = view.PixelsPerUnit(origin.TransformPoint(Vec3::Zero).z);
    // Detail follows the size on the screen: at 50 pixels per unit, a first joint scaled by 2 asks
    // for geometry fit for 100.
    const MeshGeometry& geometry = mesh.Geometry(pixelsPerUnit * origin.TransformVector(Vec3::Up).Length());
    // The outline's width is limited in pixels and then turned back into units. At 20 pixels per
    // unit, 0.03 units are 0.6 pixels; a lower limit of 1 pixel raises that to 0.05 units.
    const float outlinePixels = Clamp(painter::OutlineWidth * pixelsPerUnit, view.OutlineRange.x, view.OutlineRange.y);
    outlineWidth = outlinePixels / pixelsPerUnit;
    // The vertex stage of a software renderer runs on this thread, so what lies outside the view is not sent.
    if (!MaySee(view, geometry, outlineWidth))
        return nullptr;
    // Uploaded after the visibility test, so a mesh that has not come into view takes no device
    // memory.
    if (!Resource::In<DeviceMesh>(geometry.Device))
        geometry.Device.Resource = std::make_unique<DeviceMesh>(geometry);
    return &geometry;
}

void Painter::DrawMesh(const View& view, const Mesh& mesh, std::span<const Mat4> jointsToWorld,
                       const Material& material, Shader shader, const Color& light, int shapeGroup)
{
    // This may photograph a model, so it comes before any state is set.
    const Shared<Texture> texture = material.GetTexture();
    const GLuint textureId = texture ? TextureId(texture.Get()) : 0;

    float outlineWidth = 0.0f;
    const MeshGeometry* geometry = Place(view, mesh, jointsToWorld, outlineWidth);
    if (!geometry)
        return;

    const Color tint = material.Tint();
    const float alpha = Clamp01(tint.a);
    const bool isSolid = material.Queue == RenderQueue::Solid;
    const bool isOpaque = isSolid || material.Queue == RenderQueue::Backdrop;
    Activate(view);
    glEnable(GL_CULL_FACE);
    // Solids and backdrops blend only if their geometry or tint is translucent; the other queues
    // blend regardless.
    painter::Switch(GL_BLEND, !isOpaque || geometry->HasTranslucency || alpha < 1.0f);
    // Solids test and write depth, transparent meshes only test it, and the remaining queues do
    // neither, so their order alone decides what covers what.
    painter::Switch(GL_DEPTH_TEST, isSolid || material.Queue == RenderQueue::Transparent);
    glDepthMask(isSolid);

    Program& program = !texture                  ? _programs.Mesh
                       : shader == Shader::Unlit ? _programs.Backdrop
                                                 : _programs.TexturedMesh;
    program.Use();
    glBindTexture(GL_TEXTURE_2D, textureId);
    glUniformMatrix4fv(program["projection"], 1, GL_FALSE, view.Projection().Data());
    glUniformMatrix4fv(program["jointsToView"], static_cast<GLsizei>(_jointsToView.size()), GL_FALSE,
                       _jointsToView.front().Data());
    // Glow lowers the alpha but not the colour. Where blending is on, less of the background is
    // then taken away, and at a Glow of 1 the colour is simply added to it.
    glUniform4f(program["color"], tint.r * alpha, tint.g * alpha, tint.b * alpha, alpha * (1.0f - material.Glow));
    const Vec2 scale = material.GetTextureScale();
    const Vec2 offset = material.GetTextureOffset();
    glUniform4f(program["uvTransform"], scale.x, scale.y, offset.x, offset.y);
    glUniform1f(program["outlineWidth"], outlineWidth);
    SetLighting(program, view, material, shader, light);

    // A solid that writes no colour still fills the depth buffer, and so hides what is drawn
    // behind it later.
    const GLboolean writesColor = material.WritesColor || !isSolid ? GL_TRUE : GL_FALSE;
    glColorMask(writesColor, writesColor, writesColor, writesColor);
    // Where a figure that shows through is the nearest, neither its own hidden shape nor an earlier figure's is tinted.
    if (shapeGroup > 0)
    {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glStencilFunc(GL_ALWAYS, shapeGroup, 0xFF);
        // The number is written only where the depth test passes; where the figure is hidden, the
        // pixel keeps the number it had.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    Resource::In<DeviceMesh>(geometry->Device)->Draw();
    if (shapeGroup > 0)
        glDisable(GL_STENCIL_TEST);
    // Clear and the other draws do not set the colour mask, so it has to be open again here.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ++DrawCalls;
}

// The first number after a Clear is 1, as 0 means no figure. Figures past MaxShapeGroup share that
// last number, and the strict comparison in TintHiddenShape then leaves them untinted behind one
// another.
int Painter::NextShapeGroup()
{
    _shapeGroup = std::min(_shapeGroup + 1, MaxShapeGroup);
    return _shapeGroup;
}

// Draws the mesh again, flat, over the parts of it that are hidden. It is placed anew because
// other meshes have used _jointsToView since DrawMesh.
void Painter::TintHiddenShape(const View& view, const Mesh& mesh, std::span<const Mat4> jointsToWorld,
                              const Color& color, const Color& edge, int shapeGroup)
{
    float outlineWidth = 0.0f;
    const MeshGeometry* geometry = Place(view, mesh, jointsToWorld, outlineWidth);
    if (!geometry)
        return;

    // Only where something nearer was drawn, and only where the nearest came before the figure (the stencil holds
    // a lower number there); the pixel then takes the figure's number, which keeps it from being tinted again.
    Activate(view);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GREATER);
    // The depth of what stands in front has to stay, since the next hidden shapes are compared
    // with it too.
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    // Passes where the figure's number is above the stored one: figure 3 tints a pixel holding 1
    // and leaves 3 there, so its other faces fail on that pixel, as does figure 2 if it comes
    // later.
    glStencilFunc(GL_GREATER, shapeGroup, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);

    Program& program = _programs.Shape;
    program.Use();
    glUniformMatrix4fv(program["projection"], 1, GL_FALSE, view.Projection().Data());
    glUniformMatrix4fv(program["jointsToView"], static_cast<GLsizei>(_jointsToView.size()), GL_FALSE,
                       _jointsToView.front().Data());
    const float alpha = Clamp01(color.a);
    glUniform4f(program["color"], color.r * alpha, color.g * alpha, color.b * alpha, alpha);
    // An edge without alpha takes the figure's own tint.
    const Color& rim = edge.a > 0.0f ? edge : color;
    const float rimAlpha = Clamp01(rim.a);
    glUniform4f(program["edgeColor"], rim.r * rimAlpha, rim.g * rimAlpha, rim.b * rimAlpha, rimAlpha);
    glUniform4f(program["uvTransform"], 1.0f, 1.0f, 0.0f, 0.0f);
    // A rim of its own colour is drawn twice as wide as the figure's outline, so that it reads on a small screen.
    glUniform1f(program["outlineWidth"], edge.a > 0.0f ? 2.0f * outlineWidth : outlineWidth);
    glUniform1f(program["takesLight"], 0.0f);
    painter::SetColor(program["addColor"], Color{0.0f, 0.0f, 0.0f, 0.0f});
    Resource::In<DeviceMesh>(geometry->Device)->Draw();
    glDisable(GL_STENCIL_TEST);
    glDepthFunc(GL_LEQUAL);
    ++DrawCalls;
}

void Painter::DrawBatches(const View& view, const DrawList& list)
{
    // Leaving before Activate matters: an empty list then does not count as the first use of a
    // waiting target.
    if (list.Batches().empty())
        return;

    // Ids are collected before Activate, since fetching one may photograph a model and bind
    // another target.
    std::vector<GLuint> textureIds;
    for (const DrawList::Batch& batch : list.Batches())
        textureIds.push_back(TextureId(batch.State.Picture));

    Activate(view);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Batches may be hidden by depth but do not write it.
    glDepthMask(GL_FALSE);
    _list.Upload(list);

    const Mat4 worldToClip = view.Projection() * view.WorldToView;
    // Clips are in screen points. With a Screen::Height of 640 and a viewport 1280 pixels high, a
    // clip at x 10 starts at pixel 20.
    const float pixelsPerPoint = view.Viewport.height / Screen::Height;
    const Mat4 viewToWorld = view.WorldToView.Inverse();
    const Vec3 eye = viewToWorld.Translation();
    const Vec3 sight = viewToWorld.Columns[2].XYZ();
    const Program* inUse = nullptr;
    for (size_t i = 0; i < textureIds.size(); ++i)
    {
        const DrawList::Batch& batch = list.Batches()[i];
        const bool isGreyed = batch.State.Saturation < 1.0f;
        Program& program = isGreyed ? _programs.GreyedBatch : _programs.Batch;
        // These values hold for the whole list, so they are sent only when the program changes.
        if (&program != inUse)
        {
            inUse = &program;
            program.Use();
            glUniformMatrix4fv(program["worldToClip"], 1, GL_FALSE, worldToClip.Data());
            glUniform3f(program["eye"], eye.x, eye.y, eye.z);
            glUniform3f(program["sight"], sight.x, sight.y, sight.z);
            glUniform1f(program["orthographic"], view.Orthographic ? 1.0f : 0.0f);
        }
        // Uniforms and scissor outlast a draw, so a batch without a cut or clip has to replace
        // those of the batch before it.
        const Vec4 roundCut = batch.State.RoundCut.value_or(Vec4{});
        glUniform4f(program["roundCut"], roundCut.x, roundCut.y, roundCut.z, roundCut.w);
        if (isGreyed)
            glUniform1f(program["saturation"], batch.State.Saturation);

        const std::optional<Rect>& clip = batch.State.Clip;
        painter::Scissor(clip ? Rect{clip->x * pixelsPerPoint, clip->y * pixelsPerPoint, clip->width * pixelsPerPoint,
                                     clip->height * pixelsPerPoint}
                              : view.Viewport);
        painter::Switch(GL_DEPTH_TEST, batch.State.DepthTest);
        glBindTexture(GL_TEXTURE_2D, textureIds[i]);
        _list.Draw(batch);
        ++DrawCalls;
    }
}

void Painter::Prepare(const Texture& texture)
{
    // Asked before TextureId, which creates the texture and would make the answer false each time.
    const bool isNew = !Resource::In<DeviceTexture>(texture.Device);
    TextureId(&texture);
    if (!isNew)
        return;
    // A software renderer builds its code for drawing a kind of texture (its size, filters and wrapping) when the
    // first one is drawn. So it is drawn once here as the interface draws it, on a target like the screen's, with
    // triangles that have no area.
    if (!_rehearsal)
        _rehearsal = std::make_unique<Target>(1, 1, _samples);
    View view;
    view.Into = _rehearsal.get();
    view.Viewport = {0.0f, 0.0f, 1.0f, 1.0f};
    DrawList list;
    list.SetState({.Picture = &texture});
    const DrawVertex point;
    list.AddQuad(point, point, point, point);
    // The rehearsal is not part of the frame, so its draw is taken out of the count.
    const int frameCalls = DrawCalls;
    DrawBatches(view, list);
    DrawCalls = frameCalls;
}

// Redraws the view's area from a copy of the whole picture, because a texture cannot be reliably
// read while it is drawn into. A rate of zero returns before the target counts as used.
void Painter::RunImagePass(const View& view, const Material& material)
{
    const float rate = Clamp01(material.GetFloat("_Rate"));
    if (rate == 0.0f)
        return;

    Target& target = *view.Into;
    // The pass reads the picture before it draws.
    ClearIfFirstUse(target);
    // The copy is kept between passes and made again only when the target's size differs.
    if (!_passSource || _passSource->Width != target.Width || _passSource->Height != target.Height)
        _passSource = std::make_unique<DeviceTexture>(target.Width, target.Height, false, false);
    target.Resolve();
    glBindTexture(GL_TEXTURE_2D, _passSource->Id);
    // Reads from the framebuffer that Resolve leaves bound, so no other may be bound in between.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, target.Width, target.Height);

    Activate(view);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    Program& program = _programs.ScreenPass;
    program.Use();
    painter::SetColor(program["color"], material.GetColor());
    // One program serves both effects, and the rate of the one not asked for is zero.
    glUniform1f(program["tintRate"], material.Shader == Shader::ScreenTint ? rate : 0.0f);
    glUniform1f(program["drainRate"], material.Shader == Shader::ScreenDrain ? rate : 0.0f);
    glBindVertexArray(0);
    // No vertex data is bound: the vertex stage has only the numbers 0 to 2 from which to place
    // the corners.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++DrawCalls;
}
} // namespace engine::gl
