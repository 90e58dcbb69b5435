/*
 * Keeps enabled cameras in a roster and converts points between the world, the viewport and target
 * pixels. The pixel conversions only add the offset and size from PixelRect to the viewport ones,
 * and both viewport conversions size the view with HalfHeightAt and Aspect, which keeps the two
 * directions inverse to each other. Nothing is cached, so a changed field or screen size counts
 * from the next call.
 */
#include "engine/render/Camera.h"

#include "engine/object/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Roster.h"

#include <algorithm>
#include <cmath>

REFLECT_ENUM(engine::Camera::ClearMode, SolidColor, DepthOnly, Nothing);
REFLECT(engine::Camera, engine::Component,
        FIELDS(Orthographic, OrthographicSize, FieldOfView, NearClip, FarClip, Depth, IsOverInterface, CullingMask,
               Clear, BackgroundColor, Viewport, TargetTexture, ReplacementShader, ImagePasses));

namespace engine
{
void Camera::OnEnabled()
{
    Roster<Camera>::Join(this);
}

void Camera::OnDisabled()
{
    Roster<Camera>::Leave(this);
}

Ref<Camera> Camera::Main()
{
    for (Camera* camera : Roster<Camera>::Members())
    {
        if (camera->GetNode()->Tag == "MainCamera")
            return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::All()
{
    std::vector<Camera*> cameras = Roster<Camera>::Members();
    // Cameras of equal depth keep their roster order. The sort works on a local list, so the order
    // that Main searches is untouched.
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    return cameras;
}

Rect Camera::PixelRect() const
{
    const auto width = static_cast<float>(TargetTexture ? TargetTexture->Width : Screen::Width);
    const auto height = static_cast<float>(TargetTexture ? TargetTexture->Height : Screen::Height);
    // On a target 800 wide, a viewport with x 0.5 and width 0.5 starts at pixel 400 and is 400
    // wide.
    return {Viewport.x * width, Viewport.y * height, Viewport.width * width, Viewport.height * height};
}

int Camera::PixelWidth() const
{
    return RoundToInt(PixelRect().width);
}

int Camera::PixelHeight() const
{
    return RoundToInt(PixelRect().height);
}

float Camera::Aspect() const
{
    const Rect pixels = PixelRect();
    // A target without height counts as square, which avoids a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

float Camera::HalfHeightAt(float distance) const
{
    // The orthographic size holds at any distance. In perspective, 60 degrees at distance 10 give
    // 10 * tan(30°), about 5.77.
    return Orthographic ? OrthographicSize : distance * std::tan(FieldOfView * 0.5f * DegToRad);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& point) const
{
    const Ref<Node> node = GetNode();
    const Vec3 offset = point - node->Position();
    const float distance = Dot(offset, node->Forward());
    const float height = 2.0f * HalfHeightAt(distance);
    // A point level with a perspective camera has no view height to divide by, so it lands in the
    // centre. Behind the camera the height is negative and mirrors x and y, so callers have to
    // look at the sign of z.
    if (height == 0.0f)
        return {0.5f, 0.5f, distance};
    return {0.5f + Dot(offset, node->Right()) / (height * Aspect()), 0.5f + Dot(offset, node->Up()) / height, distance};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& point) const
{
    const Ref<Node> node = GetNode();
    const float height = 2.0f * HalfHeightAt(point.z);
    // With a height of 10 and an aspect of 2, x = 1 lies 0.5 * 10 * 2 = 10 units to the right of
    // the axis.
    return node->Position() + node->Forward() * point.z + node->Right() * ((point.x - 0.5f) * height * Aspect()) +
           node->Up() * ((point.y - 0.5f) * height);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& point) const
{
    const Rect pixels = PixelRect();
    const Vec3 inViewport = WorldToViewportPoint(point);
    return {pixels.x + inViewport.x * pixels.width, pixels.y + inViewport.y * pixels.height, inViewport.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& point) const
{
    const Rect pixels = PixelRect();
    return ViewportToWorldPoint({(point.x - pixels.x) / pixels.width, (point.y - pixels.y) / pixels.height, point.z});
}

Ray Camera::ScreenPointToRay(Vec2 point) const
{
    const Vec3 origin = ScreenToWorldPoint({point.x, point.y, NearClip});
    // Orthographic rays run parallel, while perspective rays fan out from the node's position. The
    // latter need a NearClip other than 0, or the origin would coincide with that position and
    // leave no direction.
    return {origin, Orthographic ? GetNode()->Forward() : (origin - GetNode()->Position()).Normalized()};
}
} // namespace engine
