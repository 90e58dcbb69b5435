/*
 * Shared helpers for the battle HUD: sounds, animator triggers, timers, and the mapping of world
 * points and models onto a panel. The mapping goes through the main camera's viewport, whose
 * shares of 0 to 1 are multiplied by the panel's size, and yields nothing without that camera.
 * Boxes are built per posed part first and then merged, so a caller can take either the parts or
 * the whole.
 */
#include "ui/battle/hud/HudSupport.h"

#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"

#include <algorithm>

namespace hud_support
{
/// Widens a screen box (left, bottom, right, top), none at first, to take in another.
void Grow(std::optional<Vec4>& box, const Vec4& by)
{
    box =
        box ? Vec4{std::min(box->x, by.x), std::min(box->y, by.y), std::max(box->z, by.z), std::max(box->w, by.w)} : by;
}
} // namespace hud_support

namespace hud
{
void Play(const std::string& bank)
{
    AudioSystem::Instance()->Play(bank);
}

void ShowPips(const std::vector<Ref<engine::Image>>& pips, int count)
{
    for (int i = 0; i < std::ssize(pips); ++i)
        Show(pips[i], i < count);
}

void FireOnly(const Ref<engine::Animator>& animator, std::string_view trigger,
              std::initializer_list<std::string_view> triggers)
{
    // The resets come first, since the list may hold the chosen trigger too and would otherwise
    // withdraw it again.
    for (const std::string_view other : triggers)
        animator->ResetTrigger(other);
    animator->SetTrigger(trigger);
}

void Shake(const Ref<engine::Animator>& animator)
{
    constexpr int ShakeCount = 3;
    // The integer range leaves out its upper end, so the draw is 0 to 2 and the 1 added gives the
    // suffixes 1 to 3.
    animator->SetTrigger("Start" + std::to_string(engine::Random::Range(0, ShakeCount) + 1));
}

bool RunsOut(float& timer)
{
    if (timer == 0.0f)
        return false;
    // Clamping lands on exactly 0, which makes the comparisons with 0 reliable: with 0.01 left and
    // a frame of 0.016 this call returns true, and the next one returns false at the top.
    timer = std::max(0.0f, timer - engine::Time::Delta());
    return timer == 0.0f;
}

void Replay(const Ref<engine::TextAnimation>& animation)
{
    animation->SetEnabled(true);
    animation->Play();
}

std::optional<Vec2> Project(Vec3 point, Vec2 panelSize)
{
    const Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera)
        return std::nullopt;
    const Vec3 viewport = camera->WorldToViewportPoint(point);
    return Vec2{viewport.x * panelSize.x, viewport.y * panelSize.y};
}

std::vector<Vec4> DrawnParts(const std::vector<Ref<engine::Renderer>>& models, Vec2 panelSize)
{
    std::vector<Vec4> boxes;
    const Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera)
        return boxes;
    std::vector<engine::MeshRendererBase::PosedPart> parts;
    for (const Ref<engine::Renderer>& renderer : models)
    {
        const Ref<engine::MeshRendererBase> model = renderer.As<engine::MeshRendererBase>();
        if (!model || !model->IsActiveAndEnabled())
            continue;
        model->GetPosedParts(parts);
        for (const engine::MeshRendererBase::PosedPart& part : parts)
        {
            // A part lies inside both its box and its sphere: the box is the closer round a flat or long part, the
            // sphere round a rounded one that the tilted view sees past its box's corners.
            std::optional<Vec4> corners;
            for (const Vec3& corner : part.Corners)
                if (const Vec3 seen = camera->WorldToViewportPoint(corner); seen.z > camera->NearClip)
                    hud_support::Grow(corners, {seen.x * panelSize.x, seen.y * panelSize.y, seen.x * panelSize.x,
                                                seen.y * panelSize.y});
            const Vec3 middle = camera->WorldToViewportPoint(part.Sphere.XYZ());
            // A part needs a corner and its middle beyond the near plane; the sphere's size on the
            // screen is worked out for such depths alone.
            if (!corners || middle.z <= camera->NearClip)
                continue;
            // The radius as a share of the view's height: radius 1 at a half height of 5 gives
            // 0.1. On a panel of 1920 by 1080 with a matching aspect, that is 108 units both ways.
            const float across = part.Sphere.w / (2.0f * camera->HalfHeightAt(middle.z));
            const Vec2 half{across / camera->Aspect() * panelSize.x, across * panelSize.y};
            const Vec2 center{middle.x * panelSize.x, middle.y * panelSize.y};
            const Vec4 round{center.x - half.x, center.y - half.y, center.x + half.x, center.y + half.y};
            // The overlap of the two boxes: the greater of the lower bounds and the lesser of the
            // upper ones.
            const Vec4 both{std::max(corners->x, round.x), std::max(corners->y, round.y), std::min(corners->z, round.z),
                            std::min(corners->w, round.w)};
            if (both.x < both.z && both.y < both.w)
                boxes.push_back(both);
        }
    }
    return boxes;
}

std::optional<Vec4> BoxAround(const std::vector<Vec4>& parts)
{
    // Starts as none and not as a box of zeros, which would stretch the result to the panel's
    // corner.
    std::optional<Vec4> whole;
    for (const Vec4& part : parts)
        hud_support::Grow(whole, part);
    return whole;
}

std::optional<Vec4> DrawnBox(const std::vector<Ref<engine::Renderer>>& models, Vec2 panelSize)
{
    return BoxAround(DrawnParts(models, panelSize));
}

float KeepBelow(const Ref<engine::UiRect>& bossGauge, float y, float panelHeight)
{
    if (!bossGauge->GetNode()->IsActiveSelf())
        return y;
    const float clearance = (bossGauge->Height() + bossGauge->SizeDelta.y) * 0.5f;
    // The gauge's position counts from the panel's middle and `y` from its bottom, hence the added
    // half height. With the gauge at 400, a clearance of 40 and a panel 1080 high the limit is
    // 900: 950 is lowered to it, 700 stays.
    return std::min(y, bossGauge->AnchoredPosition.y - clearance + panelHeight * 0.5f);
}

Vec2 Scatter(Vec2 reach)
{
    return {engine::Random::Range(-reach.x, reach.x), engine::Random::Range(-reach.y, reach.y)};
}

engine::Task Over(float seconds, std::function<void(float)> step)
{
    for (float elapsed = engine::Time::Delta(); elapsed < seconds; elapsed += engine::Time::Delta())
    {
        step(elapsed / seconds);
        co_await engine::NextFrame();
    }
    step(1.0f);
}
} // namespace hud
