// Runs the benchmarks, or plays the game to its first logo for the start-up benchmark.
#include "engine/object/Log.h"
#include "engine/platform/DateTime.h"
#include "tools/bench/StartUpBench.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cstring>

int main(int argc, char** argv)
{
    engine::ReadTimeZoneOnce();
    engine::Log::SetConsoleLevel(engine::Log::Level::Warning);
    if (argc == 3 && std::strcmp(argv[1], bench::FirstLogoOption) == 0)
        return bench::RunUntilFirstLogo(argv[2]);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A figure from a game that logged errors is not one to trust.
    if (engine::Log::ErrorCount() > 0)
        fmt::print(stderr, "vantorin-bench: the game logged {} error(s)\n", engine::Log::ErrorCount());
    return engine::Log::ErrorCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
