#pragma once

#include "core/Core.h"

#include <vector>

namespace engine
{
struct Particle;
class ParticleSystem;
} // namespace engine

/// A burst of coins that bounce on the floor and fly into the gold bag, each with its share of the gold.
class DropCoin : public engine::Component
{
public:
    enum class Phase
    {
        Launch,
        Bounce,
        Rest,
        Fly,
        Arrived
    };

    struct CoinWork
    {
        Phase rno = Phase::Launch;
        int cnt = 0; ///< Bounces so far.
        int gold = 0;
        float size = 1;
        Vec3 dir;
        float timer = 0;
        float throwSpeed = 0; ///< How hard it is thrown, times the drop's own velocity.
    };

    static constexpr int COIN_MAX = 200;

    int Gold = 0;
    int BaseNum = 1; ///< The least number of coins, and how many of one size make the next.
    bool IsBoss = false;
    Vec3 Velocity;

    /// The coins of a burst, small to large, with all of the gold shared out among them.
    static std::vector<CoinWork> MintCoins(int gold, int baseNum, int extraMid, int extraBig);

protected:
    void OnFirstFrame() override { prepare(); }
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void prepare();
    void updateParticle(CoinWork& coin, engine::Particle& particle) const;
    void Bounce(CoinWork& coin, engine::Particle& particle) const;
    static void Rest(CoinWork& coin, engine::Particle& particle);
    static void Fly(CoinWork& coin, engine::Particle& particle);
    static void Collect(CoinWork& coin);
    static Vec3 GoldBagPosition();

    Ref<engine::ParticleSystem> ps;
    std::vector<CoinWork> coinWork;
};
