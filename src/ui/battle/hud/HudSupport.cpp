#include "ui/battle/hud/HudSupport.h"

#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"

#include <algorithm>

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
    for (const std::string_view other : triggers)
        animator->ResetTrigger(other);
    animator->SetTrigger(trigger);
}

void Shake(const Ref<engine::Animator>& animator)
{
    constexpr int ShakeCount = 3;
    animator->SetTrigger("Start" + std::to_string(engine::Random::Range(0, ShakeCount) + 1));
}

bool RunsOut(float& timer)
{
    if (timer == 0.0f)
        return false;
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

float KeepBelow(const Ref<engine::UiRect>& bossGauge, float y, float panelHeight)
{
    if (!bossGauge->GetNode()->IsActiveSelf())
        return y;
    const float clearance = (bossGauge->Height() + bossGauge->SizeDelta.y) * 0.5f;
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
