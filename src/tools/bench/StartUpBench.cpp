// How long the game takes from the start of its process to the first logo in its window, on a fresh profile.
#include "tools/bench/StartUpBench.h"
#include "app/GameSession.h"
#include "app/LocalServer.h"
#include "app/scene/LogoManager.h"
#include "engine/math/Random.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Device.h"
#include "engine/platform/Digest.h"
#include "engine/platform/Files.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "engine/ui/Canvas.h"
#include "tools/bench/FrameSamples.h"
#include "tools/bench/QuickRun.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Fader.h"

#include <fmt/core.h>

namespace start_up_bench
{
constexpr const char* LogoLine = "first logo";
constexpr float PatienceSeconds = 60;

bool isWatching = false;

/// The common fader hides everything in this frame's picture.
bool IsCovered()
{
    const Ref<CanvasGroupManager> cover = CommonHudManager::Instance()->Fader()->CanvasOf(Fader::CanvasType::ROOT);
    const Ref<engine::CanvasGroup> group = cover->GetComponent<engine::CanvasGroup>();
    return cover->GetNode()->IsActive() && (!group || group->Alpha >= 1.0f);
}

/// Ends the game in the first frame whose picture shows the maker's logo: its canvas is open, and the fader lets it
/// through, however faintly.
const engine::FrameStep logoWatch(engine::Frame::Phase::Drawing, 200, [] {
    if (!isWatching)
        return;
    const Ref<LogoManager> logos = engine::Scenes::FindComponent<LogoManager>();
    if (!logos || !logos->CanvasOf(LogoManager::CanvasType::LOGO_VELMAR)->IsStartingOrRunning())
        return;
    if (IsCovered())
        return;
    fmt::print("{}\n", LogoLine);
    std::fflush(stdout);
    isWatching = false;
    engine::Application::IsQuitRequested = true;
});

void FirstLogo(benchmark::State& state)
{
    const std::filesystem::path profile =
        std::filesystem::temp_directory_path() / ("vantorin-bench-start-" + engine::NewGuid());
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    {
        state.SkipWithError("The game's window needs a display: run this under xvfb-run");
        return;
    }
    for (auto _ : state)
    {
        std::filesystem::remove_all(profile);
        const auto start = bench::FrameSamples::Clock::now();
        const auto game = engine::ChildProcess::Start(engine::ProgramFolder() / "vantorin-bench",
                                                      {bench::FirstLogoOption, profile.string()});
        std::optional<std::string> line;
        while ((line = game->ReadLine(PatienceSeconds)) && *line != LogoLine)
            ;
        state.SetIterationTime(bench::SecondsSince(start));
        if (!line)
        {
            state.SkipWithError("The game showed no logo");
            break;
        }
        // The game ends by itself, with its server.
        while (game->ReadLine(PatienceSeconds))
            ;
    }
    std::filesystem::remove_all(profile);
}

BENCHMARK(FirstLogo)->Iterations(bench::Runs(5))->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace start_up_bench

namespace bench
{
int RunUntilFirstLogo(const std::string& profile)
{
    // As the game's own start does, in the window that it opens.
    GameSession::Prepared prepared = GameSession::Prepare({.Profile = profile});
    std::string error;
    const std::unique_ptr<engine::Window> window = engine::Window::Open(GameSession::WindowOptions(), error);
    if (!window)
    {
        fmt::print(stderr, "vantorin-bench: {}\n", error);
        return EXIT_FAILURE;
    }
    engine::Random::SetSeed(engine::WallClock::UtcNow().Ticks);
    start_up_bench::isWatching = true;
    const GameSession session(std::move(prepared));
    engine::MainLoop::RunInWindow(*window, GameSession::NotifyPause);
    if (!session.StartFailure().empty())
    {
        fmt::print(stderr, "vantorin-bench: {}\n", session.StartFailure());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
} // namespace bench
