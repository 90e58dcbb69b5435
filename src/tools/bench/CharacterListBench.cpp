// What the character list costs with a long-time player's thousand characters: the work of opening it from the party
// screen, and its drawn frames at 540 x 960 while a finger scrolls it up and down.
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "engine/ui/Ui.h"
#include "support/engine/EngineTest.h"
#include "tools/bench/FrameSamples.h"
#include "tools/bench/HomeVisit.h"
#include "tools/bench/QuickRun.h"
#include "ui/character/list/CharacterListMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"

#include <algorithm>
#include <vector>

namespace character_list_bench
{
constexpr double OpeningBudgetMs = 50;
constexpr double FrameBudgetMs = 33;
constexpr int Openings = 20;
constexpr int OpeningPatienceFrames = 600;
constexpr int ScrolledFrames = 1200;
constexpr int WarmUpFrames = 30;
/// The list's stretch of the screen, in interface units from the bottom, and how far a finger moves in a frame.
constexpr float ScrollLow = 420.0f;
constexpr float ScrollHigh = 1380.0f;
constexpr float FingerStep = 40.0f;

engine::Window* drawn = nullptr;

const engine::FrameStep drawStep(engine::Frame::Phase::Drawing, 100, [] {
    if (drawn)
        drawn->DrawFrame();
});

Ref<CharacterListMenu> List()
{
    return engine::Scenes::FindComponent<CharacterListMenu>();
}

bool IsListOpen()
{
    const Ref<CharacterListMenu> list = List();
    return list && list->CanvasOf(CharacterListMenu::CanvasType::LIST)->IsRunning();
}

/// Home with the large box, on the party screen, past its first word of help.
bool ReachPartyScreen(bench::HomeVisit& home, benchmark::State& state)
{
    if (!home.Reach())
    {
        state.SkipWithError(home.Problem.c_str());
        return false;
    }
    if (!home.Press("OnParty") || !home.Press("とじる") ||
        !support::RunUntil([&] { return home.Press("CharacterList"); }))
    {
        state.SkipWithError("The party screen did not come up");
        return false;
    }
    if (!support::RunUntil(IsListOpen) || std::ssize(List()->Shown()) < bench::LargeBox().Characters)
    {
        state.SkipWithError("The character list did not show the large box");
        return false;
    }
    return true;
}

/// The work of every frame from the tap on the list button to the one in which the list is open.
void OpenCharacterListWork(benchmark::State& state)
{
    bench::HomeVisit home(bench::LargeBox{});
    if (!ReachPartyScreen(home, state))
        return;
    bench::FrameSamples samples;
    std::vector<int> framesToOpen;
    for (auto _ : state)
    {
        if (!home.Press("ListBack") || !support::RunUntil([] { return !IsListOpen(); }, 600))
        {
            state.SkipWithError("The list could not be left");
            break;
        }
        support::RunFrames(30);
        std::optional<engine::Vec2> button;
        for (const engine::Ui::ReachableButton& reachable : engine::Ui::ReachableButtons())
            if (reachable.Name == "CharacterList")
                button = reachable.Position;
        if (!button)
        {
            state.SkipWithError("The party screen lost its list button");
            break;
        }
        // Found before the clock starts where it can be: a search of the scene walks the thousand cards.
        Ref<CharacterListMenu> list = List();
        const auto isOpen = [&] {
            if (!list)
                list = List();
            return list && list->CanvasOf(CharacterListMenu::CanvasType::LIST)->IsRunning();
        };
        engine::Input::PressPointer(*button);
        engine::Input::ReleasePointer(*button);
        int frames = 0;
        const auto start = bench::FrameSamples::Clock::now();
        do
        {
            engine::Frame::Run(support::FrameSeconds);
            ++frames;
        } while (!isOpen() && frames < OpeningPatienceFrames);
        const auto length = bench::FrameSamples::Clock::now() - start;
        if (!isOpen())
        {
            state.SkipWithError("The list did not open");
            break;
        }
        samples.Add(length);
        framesToOpen.push_back(frames);
        state.SetIterationTime(std::chrono::duration<double>(length).count());
    }
    samples.Report(state);
    state.counters["within_50ms_pct"] = samples.PercentWithin(OpeningBudgetMs);
    if (!framesToOpen.empty())
        state.counters["frames"] = *std::ranges::max_element(framesToOpen);
}

void DrawnCharacterListScroll(benchmark::State& state)
{
    std::string error;
    const std::unique_ptr<engine::Window> window = engine::Window::Open({.Offscreen = true}, error);
    if (!window)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::HomeVisit home(bench::LargeBox{});
    if (!ReachPartyScreen(home, state))
        return;
    bench::FrameSamples samples;
    drawn = window.get();
    // The first drawn frames build the renderer's shaders, which no scrolling pays for again.
    support::RunFrames(WarmUpFrames);
    float finger = ScrollLow;
    float step = FingerStep;
    engine::Input::PressPointer({540, finger});
    for (auto _ : state)
    {
        // Up and down the list, without letting go, so that every frame moves it.
        if (finger + step > ScrollHigh || finger + step < ScrollLow)
            step = -step;
        finger += step;
        engine::Input::MovePointer({540, finger});
        const auto start = bench::FrameSamples::Clock::now();
        engine::Frame::Run(support::FrameSeconds);
        samples.Add(bench::FrameSamples::Clock::now() - start);
        state.SetIterationTime(bench::SecondsSince(start));
    }
    engine::Input::ReleasePointer({540, finger});
    drawn = nullptr;
    samples.Report(state);
    state.counters["within_33ms_pct"] = samples.PercentWithin(FrameBudgetMs);
}

BENCHMARK(OpenCharacterListWork)->Iterations(bench::Runs(Openings))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DrawnCharacterListScroll)
    ->Iterations(bench::Runs(ScrolledFrames, bench::QuickFrames))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace character_list_bench
