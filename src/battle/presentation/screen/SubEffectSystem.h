#pragma once

#include "core/Singleton.h"

namespace engine
{
class Camera;
class ParticleSystem;
} // namespace engine
class SubEffectSmash;

/// Draws small effects over everything else: the finger's sparkle and trail, pick-up bursts and the flick's aim marks.
/// Positions are screen pixels.
class SubEffectSystem : public Singleton<SubEffectSystem>
{
public:
    void RunTouchDragEffect() { _IsTouchDragRunning = true; }
    void StopTouchDragEffect();
    void CallCoinGetEffect();
    void CallTreasureGetEffect();
    void StopGetEffect();

    void CallSmashEffectStart(Vec2 point);
    /// Not called yet: a flick line that restarts from the finger would call this.
    void CallSmashEffectUpdate(Vec2 point);
    void CallSmashEffectUpdate(Vec2 base, Vec2 current);
    /// Shows the arrow of that flick level.
    void CallSmashEffectFinal(Vec2 start, Vec2 end, int level);
    void CancelSmashEffect();

    Ref<engine::Camera> SubEffectCamera;
    Shared<engine::Template> TouchEffectObjectPrefab;
    Shared<engine::Template> DragEffectObjectPrefab;
    Shared<engine::Template> CoinGetEffectObjectPrefab;
    Shared<engine::Template> TreasureGetEffectObjectPrefab;
    Shared<engine::Template> SmashEffectObjectPrefab;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    /// A node and all the emitters below it.
    struct Emitters
    {
        void Create(const Shared<engine::Template>& source, Ref<engine::Node> parent);
        void PlayAt(Vec3 position) const;
        void Stop() const;

        Ref<engine::Node> Root;
        std::vector<Ref<engine::ParticleSystem>> Systems;
    };

    /// From screen heights off the screen's centre to the sub-effect camera's plane.
    Vec3 ToPlane(Vec3 normalized) const;

    bool _IsTouchDragRunning = false;
    Emitters _TouchEffect;
    Emitters _DragEffect;
    Emitters _CoinGetEffect;
    Emitters _TreasureGetEffect;
    Vec3 _LastTouchPosition;
    Ref<SubEffectSmash> _SmashEffect;
};
