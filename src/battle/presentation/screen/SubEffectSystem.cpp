/*
 * Creates one instance of each small effect under its own node on the first frame, then replays
 * those instances instead of spawning new ones. While the touch effects are switched on, OnFrame
 * reads the first touch and starts or stops the sparkle and the trail. Pick-up bursts play at
 * fixed HUD points, and the smash calls hand their points on to SubEffectSmash. Whatever its
 * source, a position passes through ToPlane last.
 */
#include "battle/presentation/screen/SubEffectSystem.h"

#include "battle/presentation/screen/SubEffectSmash.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"

namespace sub_effect_system
{
// Where the HUD's gold and treasure counters are, in screen heights from the centre.
constexpr Vec3 CoinPoint{-0.01f, -0.48f, 0};
constexpr Vec3 TreasurePoint{0.102f, -0.48f, 0};
constexpr float DragThreshold = 1e-5f;
} // namespace sub_effect_system

void SubEffectSystem::Emitters::Create(const Shared<engine::Template>& source, Ref<engine::Node> parent)
{
    Root = engine::Instantiate(source, parent);
    Systems = Root->GetComponentsInChildren<engine::ParticleSystem>();
    // Keeps the new instance quiet until PlayAt, even if its template starts playing by itself.
    Stop();
}

void SubEffectSystem::Emitters::PlayAt(Vec3 position) const
{
    // Before Create has run there is no Root, and the call does nothing.
    if (!Root)
        return;
    Root->SetLocalPosition(position);
    for (const auto& system : Systems)
        system->Play();
}

void SubEffectSystem::Emitters::Stop() const
{
    for (const auto& system : Systems)
        system->Stop();
}

void SubEffectSystem::OnFirstFrame()
{
    _TouchEffect.Create(TouchEffectObjectPrefab, GetNode());
    _DragEffect.Create(DragEffectObjectPrefab, GetNode());
    _CoinGetEffect.Create(CoinGetEffectObjectPrefab, GetNode());
    _TreasureGetEffect.Create(TreasureGetEffectObjectPrefab, GetNode());
    _SmashEffect = engine::Instantiate(SmashEffectObjectPrefab, GetNode())->GetComponent<SubEffectSmash>();
}

void SubEffectSystem::OnFrame()
{
    if (!_IsTouchDragRunning)
        return;
    // Also guards the front() below, which needs at least one touch. Only the trail is stopped
    // here.
    if (engine::Input::TouchCount() == 0)
    {
        _DragEffect.Stop();
        return;
    }

    const engine::Touch& touch = engine::Input::Touches().front();
    const Vec3 position = SubEffectSmash::Normalize(touch.Position);
    // std::exchange stores the new position and yields the old one, so this is the step since the
    // last frame with a touch. For a new touch it spans the gap from the previous one, so Began is
    // tested before the distance counts.
    const float moved = engine::Distance(position, std::exchange(_LastTouchPosition, position));
    if (touch.Phase == engine::TouchPhase::Began)
        _TouchEffect.PlayAt(ToPlane(position));
    else if (touch.Phase == engine::TouchPhase::Moved &&
             moved * engine::Time::Delta() > sub_effect_system::DragThreshold)
        _DragEffect.PlayAt(ToPlane(position));
    else
        _DragEffect.Stop();
}

Vec3 SubEffectSystem::ToPlane(Vec3 normalized) const
{
    // OrthographicSize is half the view's height, so twice that is one screen height. With a size
    // of 5, CoinPoint's y of -0.48 becomes -4.8.
    return normalized * (2 * SubEffectCamera->OrthographicSize);
}

void SubEffectSystem::StopTouchDragEffect()
{
    // OnFrame returns early once the flag is cleared, so the emitters have to be stopped here.
    _TouchEffect.Stop();
    _DragEffect.Stop();
    _IsTouchDragRunning = false;
}

void SubEffectSystem::CallCoinGetEffect()
{
    _CoinGetEffect.PlayAt(ToPlane(sub_effect_system::CoinPoint));
}

void SubEffectSystem::CallTreasureGetEffect()
{
    _TreasureGetEffect.PlayAt(ToPlane(sub_effect_system::TreasurePoint));
}

void SubEffectSystem::StopGetEffect()
{
    _CoinGetEffect.Stop();
    _TreasureGetEffect.Stop();
}

void SubEffectSystem::CallSmashEffectStart(Vec2 point)
{
    _SmashEffect->CallStart(ToPlane(SubEffectSmash::Normalize(point)));
}

void SubEffectSystem::CallSmashEffectUpdate(Vec2 point)
{
    CallSmashEffectUpdate(point, point);
}

void SubEffectSystem::CallSmashEffectUpdate(Vec2 base, Vec2 current)
{
    _SmashEffect->CallUpdate(ToPlane(SubEffectSmash::Normalize(base)), ToPlane(SubEffectSmash::Normalize(current)));
}

void SubEffectSystem::CallSmashEffectFinal(Vec2 start, Vec2 end, int level)
{
    _SmashEffect->CallEndTest(ToPlane(SubEffectSmash::Normalize(start)), ToPlane(SubEffectSmash::Normalize(end)),
                              level);
}

void SubEffectSystem::CancelSmashEffect()
{
    // Can be called before OnFirstFrame has made the effect; the other smash calls need it to
    // exist.
    if (_SmashEffect)
        _SmashEffect->Cancel();
}

REFLECT(SubEffectSystem, engine::Component,
        FIELDS(SubEffectCamera, TouchEffectObjectPrefab, DragEffectObjectPrefab, CoinGetEffectObjectPrefab,
               TreasureGetEffectObjectPrefab, SmashEffectObjectPrefab));
