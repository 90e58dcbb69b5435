// How long a drawn frame of a battle and of the home screen takes at 540 x 960 with whatever OpenGL ES the machine
// has (Mesa's software renderer without a graphics card), and how many draw calls it makes.
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "engine/scene/World.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "support/engine/EngineTest.h"
#include "tools/bench/BossBattle.h"
#include "tools/bench/FrameSamples.h"
#include "tools/bench/HomeVisit.h"
#include "tools/bench/QuickRun.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/view/demo/HomeDemoManager.h"

namespace drawn_frame_bench
{
constexpr int MeasuredFrames = 1200;
constexpr double FrameBudgetMs = 33;
constexpr int DrawCallBudget = 150;
constexpr size_t GachaDraws = 11;
constexpr int FlickWaitFrames = 200;
constexpr int FlickFrames = 6;
// The whole show of an 11-draw lasts some 50 seconds at 60 frames a second.
constexpr int GachaDemoFrames = 3300;

engine::Window* drawn = nullptr;

/// Draws where the game's own loop draws.
const engine::FrameStep drawStep(engine::Frame::Phase::Drawing, 100, [] {
    if (drawn)
        drawn->DrawFrame();
});

/// A window without a display, at the size that the game takes without a graphics card.
std::unique_ptr<engine::Window> OpenWindow(benchmark::State& state)
{
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open({.Offscreen = true}, error);
    if (!window)
        state.SkipWithError(error.c_str());
    return window;
}

/// Measures the frames that `touch` gives input to, drawn in `window`.
template <class Touch>
void MeasureFrames(benchmark::State& state, engine::Window& window, Touch touch)
{
    bench::FrameSamples samples;
    double drawCalls = 0;
    int mostDrawCalls = 0;
    int framesOverBudget = 0;
    drawn = &window;
    for (auto _ : state)
    {
        if (!touch())
        {
            state.SkipWithError("The scene ended early");
            break;
        }
        const auto start = bench::FrameSamples::Clock::now();
        engine::Frame::Run(support::FrameSeconds);
        samples.Add(bench::FrameSamples::Clock::now() - start);
        state.SetIterationTime(bench::SecondsSince(start));
        drawCalls += window.DrawCallCount();
        mostDrawCalls = std::max(mostDrawCalls, window.DrawCallCount());
        framesOverBudget += window.DrawCallCount() > DrawCallBudget ? 1 : 0;
    }
    drawn = nullptr;
    samples.Report(state);
    state.counters["within_33ms_pct"] = samples.PercentWithin(FrameBudgetMs);
    state.counters["draw_calls"] = drawCalls / static_cast<double>(std::max<size_t>(1, samples.Count()));
    state.counters["max_draw_calls"] = mostDrawCalls;
    state.counters["over_150_calls"] = framesOverBudget;
}

void DrawnBattleFrame(benchmark::State& state)
{
    // Declared first: the battle's objects may hold the window's resources.
    const std::unique_ptr<engine::Window> window = OpenWindow(state);
    if (!window)
        return;
    bench::BossBattle battle;
    if (!battle.Begin(bench::BossPlan()))
    {
        state.SkipWithError(battle.Problem.c_str());
        return;
    }
    MeasureFrames(state, *window, [&] {
        battle.Touch();
        return bench::BossBattle::IsRunning();
    });
}

void DrawnHomeFrame(benchmark::State& state)
{
    const std::unique_ptr<engine::Window> window = OpenWindow(state);
    if (!window)
        return;
    bench::HomeVisit home;
    if (!home.Reach())
    {
        state.SkipWithError(home.Problem.c_str());
        return;
    }
    MeasureFrames(state, *window, [] { return engine::Scenes::CurrentName() == "home"; });
}

/// An 11-draw's presentation on the home screen, from the mascots' flick through every reveal to its resting cut;
/// once the show rests, the measure goes on over its last cut.
void DrawnGachaDemoFrame(benchmark::State& state)
{
    const std::unique_ptr<engine::Window> window = OpenWindow(state);
    if (!window)
        return;
    bench::HomeVisit home;
    if (!home.Reach())
    {
        state.SkipWithError(home.Problem.c_str());
        return;
    }
    Ref<HomeRootResources> resources;
    for (const Ref<engine::Node>& root : engine::World::Get().Roots)
        resources = resources ? resources : root->GetComponentInChildren<HomeRootResources>(true);
    std::vector<HomeDemoManager::GachaDraw> draws;
    for (const auto& row : MasterDataSystem::Instance()->CharacterData().LDatas)
    {
        if (draws.size() < GachaDraws)
            draws.push_back({row->id, draws.size() % 4 == 0});
    }
    resources->HudRoot->SetActive(false);
    const Ref<HomeDemoManager> demos = resources->HomeDemoManager();
    demos->StartDemoGacha(std::move(draws), 0, nullptr);
    // The mascots wait three seconds for the flick, which then starts the show.
    support::RunFrames(FlickWaitFrames);
    int frame = 0;
    MeasureFrames(state, *window, [&] {
        const Vec2 from{300, 400};
        const Vec2 to{300, 900};
        ++frame;
        if (frame == 1)
            engine::Input::PressPointer(from);
        else if (frame < FlickFrames)
            engine::Input::MovePointer(engine::Lerp(from, to, static_cast<float>(frame) / FlickFrames));
        else if (frame == FlickFrames)
            engine::Input::ReleasePointer(to);
        return demos->IsGachaDemoRunning();
    });
    state.counters["demo_started"] = demos->IsGachaDemoStart() ? 1 : 0;
    state.counters["demo_resting"] = demos->IsGachaDemoBusy() ? 0 : 1;
}

BENCHMARK(DrawnBattleFrame)
    ->Iterations(bench::Runs(MeasuredFrames, bench::QuickFrames))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawnHomeFrame)
    ->Iterations(bench::Runs(MeasuredFrames, bench::QuickFrames))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawnGachaDemoFrame)
    ->Iterations(bench::Runs(GachaDemoFrames, bench::QuickFrames))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace drawn_frame_bench
