// What the inventory's equipment list costs with a long-time player's box of 3,000 pieces: the work of opening it, a
// sort of the whole box, and its frames at 540 x 960 on whatever OpenGL ES the machine has while a finger scrolls it.
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Ui.h"
#include "net/api/UserDataSystem.h"
#include "support/engine/EngineTest.h"
#include "tools/bench/FrameSamples.h"
#include "tools/bench/HomeVisit.h"
#include "tools/bench/QuickRun.h"
#include "ui/character/equipment/EquipmentList.h"
#include "ui/character/items/ItemMenu.h"
#include "ui/character/sort/EquipmentSortMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "userdata/UserDataUser.h"

namespace equipment_list_bench
{
constexpr int MeasuredFrames = 1200;
constexpr double FrameBudgetMs = 33;
constexpr int MostOpeningFrames = 600;
// A finger goes up and down the middle of the list, a stroke every second.
constexpr engine::Vec2 StrokeTop{540, 1250};
constexpr engine::Vec2 StrokeBottom{540, 1750};
constexpr int StrokeFrames = 30;

engine::Window* drawn = nullptr;

const engine::FrameStep drawStep(engine::Frame::Phase::Drawing, 100, [] {
    if (drawn)
        drawn->DrawFrame();
});

/// The inventory's menu, once it has been made.
Ref<ItemMenu> Inventory()
{
    return engine::Scenes::FindComponent<ItemMenu>();
}

/// A home screen with the large box; false, with the reason given to the state, when it does not come up.
bool Reach(benchmark::State& state, bench::HomeVisit& home)
{
    if (home.Reach())
        return true;
    state.SkipWithError(home.Problem.c_str());
    return false;
}

std::optional<engine::Vec2> ButtonAt(const std::string& name)
{
    for (const engine::Ui::ReachableButton& button : engine::Ui::ReachableButtons())
    {
        if (button.Name == name)
            return button.Position;
    }
    return std::nullopt;
}

/// Taps the dock's item button and runs frames until the list has its first cards, timing only the frames.
double OpenInventory(double& longestMs)
{
    const std::optional<engine::Vec2> button = ButtonAt("OnItem");
    if (!button)
        return -1;
    engine::Input::PressPointer(*button);
    engine::Input::ReleasePointer(*button);
    double workMs = 0;
    longestMs = 0;
    Ref<ItemMenu> menu;
    for (int frame = 0; frame < MostOpeningFrames; ++frame)
    {
        const auto start = bench::FrameSamples::Clock::now();
        engine::Frame::Run(support::FrameSeconds);
        const double ms = std::chrono::duration<double, std::milli>(bench::FrameSamples::Clock::now() - start).count();
        workMs += ms;
        longestMs = std::max(longestMs, ms);
        menu = menu ? menu : Inventory();
        if (menu && menu->EquipmentScrollList() && !menu->EquipmentScrollList()->EquipmentStatuses().empty())
            return workMs;
    }
    return -1;
}

void OpenEquipmentList(benchmark::State& state)
{
    bench::HomeVisit home(bench::LargeBox{});
    if (!Reach(state, home))
        return;
    double longestMs = 0;
    double workMs = 0;
    for (auto _ : state)
    {
        workMs = OpenInventory(longestMs);
        if (workMs < 0)
        {
            state.SkipWithError("The equipment list did not fill");
            return;
        }
        state.SetIterationTime(workMs / 1000);
    }
    state.counters["work_ms"] = workMs;
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["pieces"] = static_cast<double>(UserDataSystem::Instance()->GetUserData()->equipments.size());
}

void SortWholeBox(benchmark::State& state)
{
    bench::HomeVisit home(bench::LargeBox{});
    if (!Reach(state, home))
        return;
    const Ref<EquipmentSortMenu> sorter = CommonHudManager::Instance()->EquipmentSortMenu();
    const auto box = UserDataSystem::Instance()->GetUserData()->GetEquipments();
    sorter->OnSortType(static_cast<int>(state.range(0)));
    sorter->OnSortOrder(static_cast<int>(SortDataBase::OrderType::ORDER_DOWN));
    size_t sorted = 0;
    for (auto _ : state)
        sorted = sorter->ExecSort(box).size();
    state.counters["pieces"] = static_cast<double>(sorted);
}

void DrawnEquipmentListScroll(benchmark::State& state)
{
    std::string error;
    const std::unique_ptr<engine::Window> window = engine::Window::Open({.Offscreen = true}, error);
    if (!window)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::HomeVisit home(bench::LargeBox{});
    if (!Reach(state, home))
        return;
    double longestMs = 0;
    if (OpenInventory(longestMs) < 0)
    {
        state.SkipWithError("The equipment list did not fill");
        return;
    }

    bench::FrameSamples samples;
    drawn = window.get();
    int frame = 0;
    for (auto _ : state)
    {
        // Press at the top of a stroke, move down or up through it, and lift at its end.
        const int step = frame % StrokeFrames;
        const bool isDown = frame / StrokeFrames % 2 == 0;
        const float share = static_cast<float>(step) / (StrokeFrames - 1);
        const engine::Vec2 from = isDown ? StrokeBottom : StrokeTop;
        const engine::Vec2 to = isDown ? StrokeTop : StrokeBottom;
        const engine::Vec2 at = from + (to - from) * share;
        if (step == 0)
            engine::Input::PressPointer(at);
        else if (step == StrokeFrames - 1)
            engine::Input::ReleasePointer(at);
        else
            engine::Input::MovePointer(at);
        ++frame;

        const auto start = bench::FrameSamples::Clock::now();
        engine::Frame::Run(support::FrameSeconds);
        samples.Add(bench::FrameSamples::Clock::now() - start);
        state.SetIterationTime(bench::SecondsSince(start));
    }
    drawn = nullptr;
    samples.Report(state);
    state.counters["within_33ms_pct"] = samples.PercentWithin(FrameBudgetMs);
    state.counters["draw_calls"] = window->DrawCallCount();
    state.counters["cards"] = static_cast<double>(Inventory()->EquipmentScrollList()->EquipmentStatuses().size());
}

BENCHMARK(OpenEquipmentList)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// A fixed count, so that the box is made once for each key.
BENCHMARK(SortWholeBox)
    ->Iterations(bench::Runs(50))
    ->ArgName("key")
    ->DenseRange(0, static_cast<int>(EquipmentSortMenu::SortType::HP_SORT))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DrawnEquipmentListScroll)
    ->Iterations(bench::Runs(MeasuredFrames, bench::QuickFrames))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace equipment_list_bench
