// How long the local server takes to answer an 11-draw over loopback HTTP, each under a transaction id of its own as
// the game sends it.
#include "net/api/records/DebugRecords.h"
#include "net/api/records/ShopRecords.h"
#include "tools/bench/BenchServer.h"
#include "tools/bench/FrameSamples.h"
#include "tools/bench/QuickRun.h"

namespace gacha_server_bench
{
constexpr int ElevenDraw = 102;
constexpr int Draws = 200;
constexpr int Price = 500;

void ElevenDrawOnTheServer(benchmark::State& state)
{
    bench::FrameSamples draws;
    try
    {
        bench::BenchServer server;
        server.Ask<api::Empty>("/api/debug/money", api::DebugQuantity{Draws * Price});
        int number = 0;
        for (auto _ : state)
        {
            const auto start = bench::FrameSamples::Clock::now();
            const std::string body = engine::ToJson(api::GachaId{ElevenDraw}).Dump();
            server.Post("/api/gacha/v2/execute", body, engine::Format("bench-draw-{}", ++number));
            draws.Add(bench::FrameSamples::Clock::now() - start);
            state.SetIterationTime(bench::SecondsSince(start));
        }
    }
    catch (const std::exception& error)
    {
        return state.SkipWithError(error.what());
    }
    state.counters["median_ms"] = draws.Percentile(0.5);
    state.counters["p99_ms"] = draws.Percentile(0.99);
}

BENCHMARK(ElevenDrawOnTheServer)->Iterations(bench::Runs(Draws))->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace gacha_server_bench
