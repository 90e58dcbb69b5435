#pragma once

#include "core/Core.h"
#include "engine/particles/ParticleSystem.h"

#include <vector>

namespace engine
{
class Camera;
class Node;
class ParticleSystem;

} // namespace engine

/// The coin burst test: coins fall, bounce on the floor three times, then fly to a point near the bottom centre of the
/// screen; once all have arrived they vanish and a button offers the next burst, of a random size.
class CoinEfcTest : public engine::Component
{
public:
    static constexpr float COIN_REF = 0.9f;
    static constexpr int COIN_REF_CNT = 3;
    static constexpr float COIN_VAC_SPD = 100.0f;
    static constexpr int COIN_MAX = 1000;

    /// One coin's state: 0 falling and bouncing, 1 flying to the target, 2 arrived.
    struct CoinWork
    {
        int rno = 0;
        int hitCnt = 0;
    };

    Ref<engine::Camera> cam;
    Ref<engine::ParticleSystem> ps;
    /// The button that starts the next burst.
    Ref<engine::Node> CoinButton;

    std::vector<engine::Particle> particles;
    std::vector<CoinWork> coinWork;
    bool isBusy = false;
    short debugCoinNum = 100;

    void prepare();
    void init(int _coinNum);
    /// Moves one coin on; true while it is still moving.
    bool updateParticle(int no);
    void OnCoinButton();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Vec3 _Target() const;
};
