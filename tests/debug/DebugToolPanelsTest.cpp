/*
 * Checks the overlay's working panels: system information, the log and the effect stress test. The
 * fixture creates the menu from its prefab and takes the panels it already holds. Some tests call
 * a panel's methods directly, which needs no open window; others open the panel and let frames run
 * to see its rows and controls follow. The log panel works in two stages, catching messages first
 * and merging them into its list later, and several tests depend on that gap.
 */
#include "debug/DebugMenu.h"
#include "debug/panels/LogViewer.h"
#include "debug/panels/SystemInfoViewer.h"
#include "debug/stress/StressTestDebug.h"
#include "debug/stress/StressTestVfxObject.h"
#include "engine/assets/PackedContent.h"
#include "engine/object/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Files.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "support/GameTest.h"
#include "support/engine/EngineTest.h"

#include <filesystem>
#include <fstream>

namespace debug_tool_panels_test
{
using support::RunFrames;

/// The overlay as the start-up scene makes it, with one of its panels open.
class DebugToolPanelsTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        engine::MountPackedContent(engine::PackedContentFolder(), {.Public = false});
        Menu = engine::Instantiate(engine::Assets::Load<engine::Template>("debug/debug_menu.prefab"))
                   ->GetComponent<DebugMenu>();
        RunFrames(2);
    }

    // Gets a panel the menu already has and brings it into view. The mode steps once per request,
    // so the two requests with a frame after each lead from Hidden to Full; call it once per test,
    // since from Full they would end elsewhere.
    template <class T>
    Ref<T> Open()
    {
        const Ref<T> panel = Menu->GetPanel<T>();
        Menu->SetCloseWindow(true);
        RunFrames(1);
        Menu->SetCloseWindow(true);
        RunFrames(1);
        Menu->ShowOnly(panel);
        RunFrames(2);
        return panel;
    }

    Ref<DebugMenu> Menu;
};

TEST_F(DebugToolPanelsTest, ThePickerListsThePanelsInTheirOrder)
{
    std::vector<std::string> names;
    for (const Ref<DebugMenuPanelBase>& panel : Menu->Panels)
        names.push_back(panel->Name());
    // The order is part of the check, so a panel added to the prefab or moved within it has to be
    // entered here at the same place.
    EXPECT_EQ(names, (std::vector<std::string>{"Info", "Home", "Audio", "Log", "AssetBundleDebug", "Packet", "Scenes",
                                               "Stress Test"}));
}

TEST_F(DebugToolPanelsTest, TheRateShowsZeroUntilASecondIsMeasuredThenChangesOncePerSecond)
{
    const Ref<SystemInfoViewer> info = Menu->GetPanel<SystemInfoViewer>();
    for (int frame = 0; frame < 3; ++frame)
    {
        // Three quarters of a second leave the text at zero; the fourth call fills the second and
        // gives 4 frames of 250 ms.
        info->MeasureFrame(0.25f);
        EXPECT_EQ(info->Fps, "FPS : 0 (0 ms)");
    }
    info->MeasureFrame(0.25f);
    EXPECT_EQ(info->Fps, "FPS : 4 (250 ms)");
    // The next frames belong to the second that is being measured.
    info->MeasureFrame(0.125f);
    EXPECT_EQ(info->Fps, "FPS : 4 (250 ms)");
    // Together with the single call above these make eight steps of 0.125, exactly one second.
    // Were the sum not restarted after the first report, the text would have changed too early.
    for (int frame = 0; frame < 7; ++frame)
        info->MeasureFrame(0.125f);
    EXPECT_EQ(info->Fps, "FPS : 8 (125 ms)");
}

TEST_F(DebugToolPanelsTest, TheShownPanelRewritesItsLiveRowsAndKeepsTheFixedOnes)
{
    const Ref<SystemInfoViewer> info = Open<SystemInfoViewer>();
    EXPECT_EQ(info->Resolution, "Resolution : 1080 x 1920");
    EXPECT_TRUE(info->AllocatedMemory.starts_with("Allocated : ") && info->AllocatedMemory.ends_with(" B"));
    EXPECT_NE(info->AllocatedMemory, "Allocated : 0 B");
    EXPECT_TRUE(info->OS.starts_with("OS : "));
    EXPECT_EQ(info->CachePath, (engine::ProfileFolder() / "cache").string());
    // The grouped digits of a memory row.
    EXPECT_NE(info->SystemMemory.find(','), std::string::npos) << info->SystemMemory;

    // Both rows are overwritten by hand to see which one the panel refreshes: the operating system
    // is filled in once, the resolution again while the panel is shown.
    info->OS = "changed";
    info->Resolution = "changed";
    RunFrames(1);
    EXPECT_EQ(info->OS, "changed");
    EXPECT_EQ(info->Resolution, "Resolution : 1080 x 1920");
    const Ref<engine::Node> row = info->GetNode()->FindDescendant("AppVersion");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetComponentInChildren<engine::Text>()->GetText(), info->AppVersion);
}

TEST_F(DebugToolPanelsTest, TheTextureInventoryCountsAndKeepsTheFirstOfEquallyLargeTextures)
{
    // Tall and wide both have 24000000 pixels, so size alone cannot decide between them.
    support::MountAssets({
        {"debug_test/tall.texture", R"({"$class": "Texture", "Width": 4000, "Height": 6000})"},
        {"debug_test/wide.texture", R"({"$class": "Texture", "Width": 6000, "Height": 4000})"},
        {"debug_test/dot.texture", R"({"$class": "Texture", "Width": 1, "Height": 1})"},
    });
    // Holding the handles keeps the three textures loaded while they are counted. Wide is loaded
    // first, yet tall is expected, so load order does not settle the tie.
    std::vector<Shared<engine::Texture>> held;
    for (const char* path : {"debug_test/wide.texture", "debug_test/tall.texture", "debug_test/dot.texture"})
        held.push_back(engine::Assets::Load<engine::Texture>(path));
    const Ref<SystemInfoViewer> info = Menu->GetPanel<SystemInfoViewer>();
    // Other textures may be loaded along with the menu, so the expected number is counted here and
    // not written down.
    int before = 0;
    engine::Assets::EachLoaded(
        [&](const Shared<engine::Asset>& asset) { before += asset.As<engine::Texture>() ? 1 : 0; });

    info->_UpdateTextureUsage();
    EXPECT_EQ(info->Textures, before);
    EXPECT_GE(info->Textures, 3);
    // Two textures of the same pixel count in either shape: the first met stays the largest, and the source keeps
    // its assets in path order.
    EXPECT_EQ(info->LargestTexture, "tall");

    // The sprite inventory overwrites the object count and leaves the materials alone.
    info->_UpdateMaterialUsage();
    const int materials = info->Materials;
    // No count can be -1, so any value from zero up shows that the sprite pass has written the
    // field.
    info->Objects = -1;
    info->_UpdateSpriteUsage();
    EXPECT_EQ(info->Materials, materials);
    EXPECT_GE(info->Objects, 0);
}

TEST_F(DebugToolPanelsTest, DeletingTheCacheFilesLeavesItsFoldersAndEverythingElse)
{
    const Ref<SystemInfoViewer> info = Menu->GetPanel<SystemInfoViewer>();
    const std::filesystem::path cache = info->CachePath;
    std::filesystem::create_directories(cache / "bundles");
    // Two files lie directly in the cache, one in a folder below it and one outside, next to the
    // cache folder.
    for (const std::filesystem::path& file :
         {cache / "a.tmp", cache / "b.tmp", cache / "bundles" / "kept.bin", engine::ProfileFolder() / "outside.txt"})
        std::ofstream(file) << "x";
    std::vector<std::string> lines;
    {
        // The listener hears lines as long as it lives, and the block ends it before the deletion,
        // so nothing logged later can get into the list.
        const engine::Log::Listener listener(
            [&](engine::Log::Level, const std::string& line) { lines.push_back(line); });
        info->_LogCacheFiles();
    }
    // Just the files directly in the cache are named, by their full path; the folder and what it
    // holds are passed over.
    EXPECT_EQ(lines, (std::vector<std::string>{(cache / "a.tmp").string(), (cache / "b.tmp").string()}));
    info->_DeleteCacheFiles();
    EXPECT_FALSE(std::filesystem::exists(cache / "a.tmp"));
    EXPECT_FALSE(std::filesystem::exists(cache / "b.tmp"));
    EXPECT_TRUE(std::filesystem::exists(cache / "bundles" / "kept.bin"));
    EXPECT_TRUE(std::filesystem::exists(engine::ProfileFolder() / "outside.txt"));
}

TEST_F(DebugToolPanelsTest, AFaultStandsInRedAboveItsTraceAndAFramesMessagesStandTogether)
{
    const Ref<LogViewer> log = Menu->GetPanel<LogViewer>();
    // The trace goes into the list at once, while the message waits for the merge and is then put
    // on top. The trace ends with a line break, which is why splitting it leaves an empty last
    // line.
    log->OnCatchLog("broke", "one\ntwo\nthree\n", LogViewer::LogType::Exception);
    EXPECT_EQ(log->Logs, (std::vector<std::string>{"one", "two", "three", ""}));
    log->MergeWaitingLogs();
    EXPECT_EQ(log->Logs, (std::vector<std::string>{"<color=red>broke</color>", "one", "two", "three", ""}));

    log->OnClearLog();
    // Each waiting message goes above the one before, so the newest stands first. Errors keep
    // their trace, while warnings and plain lines drop it.
    log->OnCatchLog("first", "a", LogViewer::LogType::Error);
    log->OnCatchLog("careful", "not shown", LogViewer::LogType::Warning);
    log->OnCatchLog("plain", "not shown", LogViewer::LogType::Log);
    log->MergeWaitingLogs();
    EXPECT_EQ(log->Logs,
              (std::vector<std::string>{"plain", "<color=yellow>careful</color>", "<color=red>first</color>", "a"}));
}

TEST_F(DebugToolPanelsTest, TheListKeepsTheNewestLinesAndPausingMarksOnce)
{
    const Ref<LogViewer> log = Menu->GetPanel<LogViewer>();
    for (int line = 0; line < 250; ++line)
        log->OnCatchLog(std::to_string(line), {}, LogViewer::LogType::Log);
    log->MergeWaitingLogs();
    ASSERT_EQ(log->Logs.size(), 200u);
    EXPECT_EQ(log->Logs.front(), "249");
    EXPECT_EQ(log->Logs.back(), "50");

    log->PauseLog();
    // A second pause must not add a second marker.
    log->PauseLog();
    EXPECT_EQ(std::ranges::count(log->Logs, std::string(LogViewer::PausedMarker)), 1);
    EXPECT_TRUE(log->IsPaused());
    // A line that arrives in the frame of a clear still comes in with the merge.
    log->OnCatchLog("late", {}, LogViewer::LogType::Log);
    log->OnClearLog();
    EXPECT_FALSE(log->IsPaused());
    log->MergeWaitingLogs();
    EXPECT_EQ(log->Logs, (std::vector<std::string>{"late"}));
}

TEST_F(DebugToolPanelsTest, TheOpenLogShowsTheGamesWarningsInYellow)
{
    const Ref<LogViewer> log = Open<LogViewer>();
    engine::Log::Warning("the log panel hears this");
    RunFrames(2);
    ASSERT_FALSE(log->Logs.empty());
    EXPECT_EQ(log->Logs.front(), "<color=yellow>the log panel hears this</color>");
    bool isShownInColour = false;
    // The row must have rich text switched on, or the colour tags would be shown as plain
    // characters.
    for (const Ref<engine::Text>& text :
         log->GetNode()->FindDescendant("Logs")->GetComponentsInChildren<engine::Text>())
        isShownInColour |= text->RichText && text->GetText() == log->Logs.front();
    EXPECT_TRUE(isShownInColour);

    // While paused nothing is heard; a clear listens again.
    log->PauseLog();
    engine::Log::Info("unheard");
    RunFrames(1);
    EXPECT_EQ(log->Logs.front(), LogViewer::PausedMarker);
    // The click has to take effect straight away, because the next message is logged before
    // another frame runs. The result holds "heard" alone: the clear removed the marker, and the
    // line logged during the pause was never kept.
    engine::Ui::Click(log->GetNode()->FindDescendant("ClearLogButton"));
    engine::Log::Info("heard");
    RunFrames(2);
    EXPECT_EQ(log->Logs, (std::vector<std::string>{"heard"}));
}

TEST_F(DebugToolPanelsTest, TheStressTestKeepsItsNumberOfEffectsAndReportsTheirParticles)
{
    const Ref<StressTestDebug> panel = Open<StressTestDebug>();
    panel->SetParticleCount(3, 120);
    EXPECT_EQ(panel->VfxInfo, "vfx : 3, particle : 120");

    const Ref<engine::Slider> slider =
        panel->GetNode()->FindDescendant("VfxNumber")->GetComponentInChildren<engine::Slider>();
    // The slider stops at its upper limit, so asking for 500 effects gives 100.
    slider->SetValue(500.0f);
    RunFrames(1);
    EXPECT_EQ(panel->VfxNumber, 100);
    slider->SetValue(3.0f);
    panel->RunVfxTest = true;
    // The effects need some frames to start giving off particles. Their exact number is not fixed,
    // so the text is checked by its beginning and for not being zero.
    RunFrames(3);
    EXPECT_EQ(panel->VfxNumber, 3);
    EXPECT_TRUE(panel->VfxInfo.starts_with("vfx : 3, particle : ")) << panel->VfxInfo;
    EXPECT_NE(panel->VfxInfo, "vfx : 3, particle : 0");
    // Switching the test off must clear the effects within a frame, and the report with them.
    panel->RunVfxTest = false;
    RunFrames(1);
    EXPECT_EQ(panel->VfxInfo, "vfx : 0, particle : 0");
}

TEST_F(DebugToolPanelsTest, AnEffectCountsItsParticlesAndSwitchesOffWhenAllAreDone)
{
    const Ref<engine::Node> holder = engine::Node::Create("Effect");
    const Ref<StressTestVfxObject> effect = holder->AddComponent<StressTestVfxObject>();
    for (const int count : {10, 5})
    {
        const Ref<engine::ParticleSystem> system =
            engine::Node::Create("Emitter", holder)->AddComponent<engine::ParticleSystem>();
        // The long lifetime keeps the particles alive through the frame that follows, so the
        // effect has a reason to stay on. The count is the sum over its systems, 10 + 5.
        system->Particles.resize(count, engine::Particle{.Lifetime = 100.0f});
        effect->ParticleSystems.push_back(system);
    }
    EXPECT_EQ(effect->ParticleCount(), 15);
    RunFrames(1);
    EXPECT_TRUE(holder->IsActiveSelf());

    // An effect without any particle system counts as finished, so its first frame switches the
    // node off.
    const Ref<engine::Node> empty = engine::Node::Create("Empty");
    empty->AddComponent<StressTestVfxObject>();
    RunFrames(1);
    EXPECT_FALSE(empty->IsActiveSelf());
}
} // namespace debug_tool_panels_test
