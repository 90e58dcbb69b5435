/*
 * Takes over the particles of one burst and steers them by hand. Each frame OnFrame copies the
 * particles out of the system, lets updateParticle move every coin through its states, and writes
 * the copy back. A particle and its CoinWork belong together by index alone, so init resets all
 * the work records before it plays a new burst.
 */
#include "debug/scenes/CoinEfcTest.h"

#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

REFLECT(CoinEfcTest, engine::Component, FIELDS(cam, ps, CoinButton), METHODS(OnCoinButton));

namespace coin_efc_test
{
/// The target stands this far above the bottom of the screen, in pixels, at this depth.
constexpr float TargetLift = 10.0f;
constexpr float TargetDepth = 1.0f;
/// A coin this near the target has arrived.
constexpr float ArrivalDistance = 10.0f;
constexpr int NextCountMin = 10;
constexpr int NextCountEnd = 1000;
} // namespace coin_efc_test

void CoinEfcTest::OnFirstFrame()
{
    prepare();
}

void CoinEfcTest::prepare()
{
    ps = GetNode()->GetComponent<engine::ParticleSystem>();
    // The work list is kept at its full COIN_MAX entries, so every index below that limit has a
    // record whatever the size of the burst.
    particles.reserve(COIN_MAX);
    coinWork.resize(COIN_MAX);
    // A camera that is already assigned is kept; the main one is only the fallback.
    if (!cam)
        cam = engine::Camera::Main();
}

void CoinEfcTest::init(int _coinNum)
{
    ps->Stop();
    coinWork.assign(COIN_MAX, CoinWork{});
    // A request above COIN_MAX is cut to it, since there are no work records beyond that.
    const int count = std::min(_coinNum, COIN_MAX);
    ps->MaxParticles = count;
    ps->Bursts = {{.Time = 0.0f, .Count = count}};
    ps->Play();
}

void CoinEfcTest::OnCoinButton()
{
    init(debugCoinNum);
    debugCoinNum = static_cast<short>(engine::Random::Range(coin_efc_test::NextCountMin, coin_efc_test::NextCountEnd));
}

engine::Vec3 CoinEfcTest::_Target() const
{
    return cam->ScreenToWorldPoint(
        {static_cast<float>(engine::Screen::Width / 2), coin_efc_test::TargetLift, coin_efc_test::TargetDepth});
}

bool CoinEfcTest::updateParticle(int no)
{
    engine::Particle& coin = particles.at(no);
    // Coins live until the whole burst has arrived.
    coin.Age = 0.0f;
    CoinWork& work = coinWork.at(no);
    switch (work.rno)
    {
    case 0:
        // The test for downward speed keeps a coin that is already rising from counting the same
        // landing twice. A coin landing at -10 leaves at 9, and the third landing moves it on to
        // state 1.
        if (coin.Position.y <= 0.0f && coin.Velocity.y < 0.0f)
        {
            coin.Position.y = 0.0f;
            coin.Velocity.y = -COIN_REF * coin.Velocity.y;
            if (++work.hitCnt >= COIN_REF_CNT)
                work.rno = 1;
        }
        return true;
    case 1: {
        const engine::Vec3 toTarget = _Target() - coin.Position;
        // The velocity is replaced, not added to, so the coin heads straight for the target at
        // constant speed whatever the bounce left it.
        coin.Velocity = toTarget.Normalized() * COIN_VAC_SPD;
        // The coin still counts as moving in this frame; the next one puts it exactly on the
        // target and stops it.
        if (toTarget.Length() < coin_efc_test::ArrivalDistance)
            work.rno = 2;
        return true;
    }
    case 2:
        coin.Position = _Target();
        coin.Velocity = engine::Vec3::Zero;
        return false;
    default: return false;
    }
}

void CoinEfcTest::OnFrame()
{
    // This is a copy, so nothing done to the coins takes effect until it is assigned back below.
    particles = ps->Particles;
    int moving = 0;
    for (int no = 0; no < static_cast<int>(particles.size()) && no < COIN_MAX; ++no)
        moving += updateParticle(no) ? 1 : 0;
    isBusy = moving > 0;
    if (!isBusy)
    {
        // This has to follow the loop above, because updateParticle sets every age back to 0. With
        // no particles at all the burst also counts as over.
        for (engine::Particle& coin : particles)
            coin.Age = coin.Lifetime;
    }
    ps->Particles = particles;
    // The button shows only between bursts.
    CoinButton->SetActive(!isBusy);
    CoinButton->FindDescendant("Label")->GetComponent<engine::Text>()->SetText("COIN" + std::to_string(debugCoinNum));
}
