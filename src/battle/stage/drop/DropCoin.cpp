/*
 * Splits an amount of gold into coins, shows each as a particle and pays it out as the coin
 * reaches the gold bag. prepare asks for one particle per coin, and from then on OnFrame pairs
 * coinWork and the particles by index. Each coin shown passes through launch, bounces, a short
 * rest, flight and arrival, and the node is destroyed once all have arrived. prepare has to run
 * before the first OnFrame, because an empty coinWork counts as all arrived.
 */
#include "battle/stage/drop/DropCoin.h"

#include "battle/framework/GameMain.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/drop/DropManager.h"
#include "battle/stage/drop/RewardLayer.h"
#include "core/audio/AudioSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "ui/battle/BattleHudGameContext.h"

#include <algorithm>

REFLECT(DropCoin, engine::Component);

namespace drop_coin
{
constexpr float COIN_REF = 0.5f;
constexpr float COIN_REF_BOSS = 0.6f;
constexpr int COIN_REF_CNT = 3;
constexpr int COIN_REF_CNT_BOSS = 4;
constexpr float COIN_WAIT_FRAME = 5;
constexpr float COIN_VAC_SPD = 200;

constexpr float SmallSize = 1;
constexpr float MidSize = 2.2f;
constexpr float BigSize = 3.2f;

// A boss throws its coins higher and adds large ones for show; half as many below high graphics.
constexpr float BossLaunchFactor = 1.5f;
constexpr int BossExtraMid = 20;
constexpr int BossExtraBig = 10;

constexpr float ThrowMin = 5;
constexpr float ThrowMax = 8;
constexpr float ThrowLossPerBounce = 2;

// The top menu measures from the middle of the picture's upper edge, in these units of its height.
constexpr float HudHeight = 1920;
constexpr float HudMiddle = 9.0f / 32;
} // namespace drop_coin

std::vector<DropCoin::CoinWork> DropCoin::MintCoins(int gold, int baseNum, int extraMid, int extraBig)
{
    using namespace drop_coin;
    const int base = std::clamp(baseNum, 1, COIN_MAX);
    const int big = std::min(gold / (base * base), COIN_MAX);
    const int mid = gold % (base * base) / base;
    // Small coins fill up to at least base coins in all, so the count below is never zero. Gold
    // 137 with base 10 gives 1 big, 3 mid and 7 small; gold 3 with base 5 gives 5 small.
    const int small = std::max(gold % base, base - big - mid);

    std::vector<CoinWork> coins;
    for (const auto& [count, size] :
         {std::pair{small, SmallSize}, {mid + extraMid, MidSize}, {big + extraBig, BigSize}})
    {
        CoinWork coin;
        coin.size = size;
        // Small coins go in first, so the cap below cuts off the largest.
        coins.insert(coins.end(), count, coin);
    }
    // The count is capped before the gold is shared, so that none is lost.
    coins.resize(std::min<size_t>(coins.size(), COIN_MAX));
    const int count = static_cast<int>(coins.size());
    // Size says nothing about worth: 137 gold on 11 coins is 13 for the first 5 and 12 for the
    // other 6.
    for (int i = 0; i < count; ++i)
        coins[i].gold = gold / count + (i < gold % count ? 1 : 0);
    return coins;
}

void DropCoin::prepare()
{
    using namespace drop_coin;
    const int divisor = GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH ? 1 : 2;
    coinWork = MintCoins(Gold, BaseNum, IsBoss ? BossExtraMid / divisor : 0, IsBoss ? BossExtraBig / divisor : 0);
    ps = GetComponent<engine::ParticleSystem>();
    ps->MaxParticles = static_cast<int>(coinWork.size());
    // The coins' throws come from the battle's seed, for the stage's end waits until the last has landed.
    RandomExt& flights = StageCtrl::Instance()->RewardFlightRandom;
    for (CoinWork& coin : coinWork)
        coin.throwSpeed = flights.Range(ThrowMin, ThrowMax);
    const engine::Random::Seeded seeded(flights.Raw());
    ps->Play();
    ps->Emit(ps->MaxParticles);
    AudioSystem::Instance()->Play("bsystem_drop_coin_01");
}

void DropCoin::OnFrame()
{
    for (size_t i = 0; i < coinWork.size(); ++i)
    {
        // A coin that cannot be shown still counts.
        if (i < ps->Particles.size() && RewardLayer::Exists())
            updateParticle(coinWork[i], ps->Particles[i]);
        else
            Collect(coinWork[i]);
    }
    if (std::ranges::all_of(coinWork, [](const CoinWork& coin) { return coin.rno == Phase::Arrived; }))
        GetNode()->Destroy();
}

void DropCoin::OnDestroyed()
{
    if (const Ref<DropManager> drops = DropManager::Instance())
        drops->RemoveCoinList(this);
}

void DropCoin::updateParticle(CoinWork& coin, engine::Particle& particle) const
{
    using namespace drop_coin;
    // Holding the age at zero keeps a particle from expiring while its coin is under way, which
    // would upset the pairing by index.
    particle.Age = 0;
    switch (coin.rno)
    {
    case Phase::Launch:
        particle.Size = coin.size;
        particle.Velocity = particle.Velocity * (IsBoss ? BossLaunchFactor : 1) + Velocity * coin.throwSpeed;
        coin.rno = Phase::Bounce;
        break;
    case Phase::Bounce: Bounce(coin, particle); break;
    case Phase::Rest: Rest(coin, particle); break;
    case Phase::Fly: Fly(coin, particle); break;
    case Phase::Arrived: particle.Size = 0; break;
    }
}

void DropCoin::Bounce(CoinWork& coin, engine::Particle& particle) const
{
    using namespace drop_coin;
    // A coin at ground level that is already rising has been counted, so only a falling one
    // bounces.
    if (particle.Position.y > 0 || particle.Velocity.y >= 0)
        return;
    particle.Position.y = 0;
    particle.Velocity.y *= IsBoss ? -COIN_REF_BOSS : -COIN_REF;
    particle.Velocity -= Velocity * ThrowLossPerBounce;
    if (++coin.cnt >= (IsBoss ? COIN_REF_CNT_BOSS : COIN_REF_CNT))
        coin.rno = Phase::Rest;
}

void DropCoin::Rest(CoinWork& coin, engine::Particle& particle)
{
    particle.Position.y = 0;
    particle.Velocity.y = 0;
    coin.timer += GameMain::DeltaTime60();
    if (coin.timer <= drop_coin::COIN_WAIT_FRAME)
        return;
    // From here on the particle's position is in the reward layer's coordinates, so this must
    // happen just once, and before dir is taken.
    particle.Position = RewardLayer::FromArena(particle.Position);
    coin.dir = GoldBagPosition() - particle.Position;
    // Rest counts this timer in DeltaTime60, Fly in seconds, so it has to start again from zero.
    coin.timer = 0;
    coin.rno = Phase::Fly;
}

void DropCoin::Fly(CoinWork& coin, engine::Particle& particle)
{
    const Vec3 toBag = GoldBagPosition() - particle.Position;
    // dir is fixed at take-off, so a product of zero or less means that the coin has reached or
    // passed the bag, even if a fast step carried it beyond.
    if (engine::Dot(coin.dir, toBag) <= 0)
    {
        particle.Size = 0;
        Collect(coin);
        return;
    }
    coin.timer += GameMain::DeltaTimeSec();
    particle.Velocity = toBag.Normalized() * drop_coin::COIN_VAC_SPD;
    // A coin of size 3.2 is down to 1.6 after half a second and stops shrinking at 1.
    particle.Size = std::max(coin.size * (1 - coin.timer), drop_coin::SmallSize);
}

void DropCoin::Collect(CoinWork& coin)
{
    // OnFrame calls this every frame for a coin it cannot show; without this test the gold would
    // be paid again each time.
    if (coin.rno == Phase::Arrived)
        return;
    coin.rno = Phase::Arrived;
    GameMain::Instance()->BattleHudGameContext->EarnGold += coin.gold;
    RewardLayer::ShakeGoldBag();
}

Vec3 DropCoin::GoldBagPosition()
{
    using namespace drop_coin;
    const Vec2 bag = RewardLayer::GoldBagPoint();
    // The bag's offset is in 1920ths of the picture's height: an x of 0 lands at 9/32, a y of -192
    // at 0.9.
    return RewardLayer::FromScreen(RewardLayer::HudPoint(HudMiddle + bag.x / HudHeight, 1 + bag.y / HudHeight));
}
