// How much work it takes to load a boss battle once its bundles are cached, up to the start of its opening animations.
#include "battle/framework/GameMain.h"
#include "battle/stage/BattleContext.h"
#include "engine/scene/Frame.h"
#include "support/engine/EngineTest.h"
#include "tools/bench/BossBattle.h"
#include "tools/bench/FrameSamples.h"
#include "tools/bench/QuickRun.h"

namespace battle_load_bench
{
constexpr int PatienceFrames = 600;

void BattleLoad(benchmark::State& state)
{
    bench::BossBattle battle;
    // The first battle fetches the bundles into the profile's cache.
    if (!battle.Begin(bench::BossPlan()))
    {
        state.SkipWithError(battle.Problem.c_str());
        return;
    }
    for (auto _ : state)
    {
        // A fresh engine, which holds nothing of the last battle in memory.
        battle.Prepare(bench::BossPlan());
        BattleContext::Instance()->InitUserData();
        const auto start = bench::FrameSamples::Clock::now();
        engine::Scenes::Load("battle");
        const auto isLoaded = [] {
            const Ref<GameMain> game = GameMain::Instance();
            return game && game->Rno == GameMain::RNO::MOVE;
        };
        const bool loaded = support::RunUntil(isLoaded, PatienceFrames);
        state.SetIterationTime(bench::SecondsSince(start));
        if (!loaded)
        {
            state.SkipWithError("The battle did not load");
            break;
        }
    }
}

BENCHMARK(BattleLoad)->Iterations(bench::Runs(10))->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace battle_load_bench
