#include "engine/input/Input.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/ChildProcess.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Device.h"
#include "engine/platform/Strings.h"
#include "engine/platform/TextFormat.h"
#include "support/engine/EngineTest.h"
#include "support/engine/TestWebServer.h"

#include <link.h>

namespace platform_test
{
using namespace engine;

TEST(DateTime, ParsesTheFormsThatServersAndTablesUse)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2024-02-29", "2024-02-29 00:00:00.000"},
        {" 2026/1/5 9:07 ", "2026-01-05 09:07:00.000"},
        {"2026-01-31T23:59:58.25+09:00", "2026-01-31 23:59:58.250"},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59.000"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DateTime::ParseOr(text).ToString("yyyy-MM-dd HH:mm:ss.fff"), expected);
    for (const char* text :
         {"", "None", "2025-02-29", "2026-13-01", "2026-01-01 24:00", "2026-01-01 10", "2026-01-01x"})
        EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(DateTime, CalendarArithmeticStaysOnRealDays)
{
    const DateTime start(2024, 1, 31, 15, 0, 0);
    EXPECT_EQ(start.AddMonths(1).ToString("yyyy年 M/d HH時"), "2024年 2/29 15時");
    EXPECT_EQ(start.DayOfWeek(), 3);
    EXPECT_EQ(DateTime::FromUnixSeconds(start.ToUnixSeconds()), start);
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ((start - start.AddHours(25.5)).Minutes(), -30);
}

TEST(TextFormat, FillsPicturesAndLeavesBadPlaceholdersAlone)
{
    EXPECT_EQ(FormatText("{0:#,0}/{1:#,0}/{2:#,0}", 0, -1234567, 999), "0/-1,234,567/999");
    EXPECT_EQ(FormatText("{0:0.00} % {1:0.00} {2:0.#}", 37.5f, -0.001, 2.0), "37.50 % 0.00 2");
    EXPECT_EQ(FormatText("{0:0000} {1:0000} {2:0}", 7, 12345, 2.5), "0007 12345 3");
    EXPECT_EQ(FormatText("[{0,3}|{1,-3}] {{{2}}}", 5, "あ", true), "[  5|あ  ] {True}");
    EXPECT_EQ(FormatText("{1} {x} {", 1), "{1} {x} {");
}

TEST(Strings, CountsAndCutsByCharacter)
{
    EXPECT_EQ(utf8::Length("aあ😀"), 3u);
    EXPECT_EQ(utf8::Substring("aあ😀b", 1, 2), "あ😀");
    EXPECT_EQ(utf8::Decode("a\xE3\x81"), U"a\uFFFD\uFFFD");
    EXPECT_EQ(EscapeUrl("a b&あ"), "a%20b%26%E3%81%82");
}

TEST(Strings, SuggestsOnlyANearName)
{
    const std::vector<std::string_view> known = {"Timeout", "Delay", "rank", "name", "same"};
    EXPECT_EQ(NearestName("Timout", known), "Timeout");
    // A swap of neighbours is one edit, within a third of a short name.
    EXPECT_EQ(NearestName("nmae", known), "name");
    EXPECT_EQ(NearestName("rnak", known), "rank");
    // Of two as near, the first in order; and none where every name is further than a third of its length.
    EXPECT_EQ(NearestName("rame", known), "name");
    EXPECT_EQ(NearestName("Dlyea", known), "");
    EXPECT_EQ(NearestName("Speeed", known), "");
}

TEST(Device, OpensOnlyWebAndMailAddresses)
{
    // Only loopback addresses, so that a run on a desktop opens nothing beyond this machine.
    for (const char* url : {"http://127.0.0.1:9/help", "HTTPS://127.0.0.1:9/", "mailto:support@127.0.0.1"})
    {
        EXPECT_TRUE(Device::OpenUrl(url)) << url;
        EXPECT_EQ(Device::LastOpenedUrl(), url);
    }
    for (const char* url : {"file:///etc/passwd", "/bin/sh", "--help", "javascript:x", "", "httpx://127.0.0.1/"})
    {
        EXPECT_FALSE(Device::OpenUrl(url)) << url;
        EXPECT_EQ(Device::LastOpenedUrl(), "mailto:support@127.0.0.1") << url;
    }
}

TEST(Input, AClickWithinOneFrameStillBeginsAndThenEnds)
{
    Input::PressPointer({10, 20});
    Input::ReleasePointer({13, 24});
    support::RunFrames();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Began);
    support::RunFrames();
    EXPECT_EQ(Input::Touches()[0].Phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Input::Touches()[0].DeltaPosition.Length(), 5);
    support::RunFrames();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, AKeyGoesDownIsHeldAndGoesUpInFramesOfTheirOwn)
{
    Input::PressKey(Key::Q);
    Input::PressKey(Key::Q); // the desktop's repeat
    Input::ReleaseKey(Key::Q);
    Input::PressKey(Key::Space);
    support::RunFrames();
    EXPECT_TRUE(Input::IsKeyDown(Key::Q));
    EXPECT_TRUE(Input::IsKeyHeld(Key::Q));
    EXPECT_FALSE(Input::IsKeyUp(Key::Q));
    EXPECT_TRUE(Input::IsKeyDown(Key::Space));
    EXPECT_FALSE(Input::IsKeyHeld(Key::W));

    support::RunFrames();
    EXPECT_FALSE(Input::IsKeyDown(Key::Q));
    EXPECT_FALSE(Input::IsKeyHeld(Key::Q));
    EXPECT_TRUE(Input::IsKeyUp(Key::Q));
    EXPECT_TRUE(Input::IsKeyHeld(Key::Space));
    EXPECT_FALSE(Input::IsKeyDown(Key::Space));

    support::RunFrames();
    EXPECT_FALSE(Input::IsKeyUp(Key::Q));
    Input::ReleaseKey(Key::Space);
    Input::ReleaseKey(Key::Space);
    support::RunFrames();
    EXPECT_TRUE(Input::IsKeyUp(Key::Space));
    support::RunFrames();
    EXPECT_FALSE(Input::IsKeyUp(Key::Space));
}

TEST(Input, KeysAreFoundByTheirDesktopNames)
{
    EXPECT_EQ(FindKey("Keypad 0"), Key::Keypad0);
    EXPECT_EQ(FindKey(":"), Key::Colon);
    EXPECT_EQ(FindKey("F1"), Key::F1);
    EXPECT_EQ(FindKey("q"), std::nullopt);
    for (int index = 0; index < static_cast<int>(Key::Count); ++index)
        EXPECT_EQ(FindKey(KeyName(static_cast<Key>(index))), static_cast<Key>(index)) << index;
}

TEST(HttpRequest, TellsRefusalsFromLostConnections)
{
    auto server = std::make_unique<support::TestWebServer>([](const std::string&) { return std::nullopt; });
    const std::string url = server->Url();
    const HttpRequest refused(url + "/nothing");
    support::RunFrames();
    ASSERT_TRUE(refused.IsHttpError());
    EXPECT_EQ(refused.Error(), "404 Not Found");
    EXPECT_THAT(refused.ResponseHeader("status"), testing::HasSubstr("404"));
    EXPECT_EQ(refused.Body(), "missing");

    server.reset();
    const HttpRequest lost(url);
    support::RunFrames();
    ASSERT_TRUE(lost.IsNetworkError());
    EXPECT_EQ(lost.Error().find_first_of("0123456789"), std::string::npos);
}

TEST(HttpRequest, LeavesTheNetworkLibraryOutOfWhatTheLoaderLoadsAtTheStart)
{
    // Linked, libcurl and the two dozen libraries that it brings would be loaded before the first line of `main`.
    std::vector<std::string> needed;
    const char* names = nullptr;
    for (const ElfW(Dyn)* entry = _DYNAMIC; entry->d_tag != DT_NULL; ++entry)
    {
        if (entry->d_tag == DT_STRTAB)
            names = reinterpret_cast<const char*>(entry->d_un.d_ptr);
    }
    for (const ElfW(Dyn)* entry = _DYNAMIC; entry->d_tag != DT_NULL; ++entry)
    {
        if (entry->d_tag == DT_NEEDED)
            needed.emplace_back(names + entry->d_un.d_val);
    }
    EXPECT_THAT(needed, testing::Contains(testing::StartsWith("libSDL2")));
    EXPECT_THAT(needed, testing::Not(testing::Contains(testing::StartsWith("libcurl"))));
}

TEST(HttpRequest, ALocalAnswerPastTheWaitLetsFramesPassOnlyInRealTime)
{
    // A frame waits two seconds for a local answer; after that frames pass, but no faster than in a window, so that
    // a time-out counted in frames cannot fire while a slow machine is still answering.
    using Clock = std::chrono::steady_clock;
    constexpr float Wait = 2;
    constexpr auto Delay = std::chrono::milliseconds(2300);
    support::TestWebServer server([&](const std::string&) -> std::optional<std::string> {
        std::this_thread::sleep_for(Delay);
        return "late";
    });
    const Clock::time_point sent = Clock::now();
    const HttpRequest late(server.Url() + "/late");
    int frames = 0;
    for (; !late.IsDone() && frames < 10000; ++frames)
        support::RunFrames();
    const float overdue = std::chrono::duration<float>(Clock::now() - sent).count() - Wait;
    EXPECT_EQ(late.Body(), "late");
    EXPECT_GE(overdue, 0.2f);
    // The first frame waits out the two seconds, each later one at least a sixtieth of a second.
    EXPECT_LE(frames, 2 + static_cast<int>(std::ceil(overdue * 60))) << overdue;
}

TEST(ChildProcess, StopSaysHowTheProcessEndedAndKillsOneThatLingers)
{
    using Ending = ChildProcess::Ending;
    using Clock = std::chrono::steady_clock;
    // Time enough for a loaded machine; only the one that ignores the request is given less.
    constexpr float Patience = 10;
    constexpr float Short = 0.3f;
    struct Case
    {
        // Each script that runs on says "ready" once its trap is set, so that the request to stop cannot come before
        // it; the one that exits says nothing, so that the end of its output shows that it has gone.
        const char* Script;
        Ending Expected;
        float Wait = Patience;
    };
    const std::vector<Case> cases = {
        {"exit 3", {.ExitCode = 3}},
        {"echo ready; exec sleep 30", {.Signal = SIGTERM}},
        {"trap 'exit 0' TERM; echo ready; while :; do sleep 0.01; done", {}},
        {"trap '' TERM; echo ready; while :; do sleep 0.01; done", {.Signal = SIGKILL, .WasForced = true}, Short},
    };
    for (const auto& [script, expected, wait] : cases)
    {
        const auto process = ChildProcess::Start("/bin/sh", {"-c", script});
        const bool runsOn = !std::string(script).starts_with("exit");
        ASSERT_EQ(process->ReadLine(10), runsOn ? std::optional<std::string>("ready") : std::nullopt) << script;
        const Clock::time_point asked = Clock::now();
        const Ending ending = process->Stop(wait);
        EXPECT_LT(std::chrono::duration<float>(Clock::now() - asked).count(), wait + 2) << script;
        EXPECT_EQ(ending.ExitCode, expected.ExitCode) << script;
        EXPECT_EQ(ending.Signal, expected.Signal) << script;
        EXPECT_EQ(ending.WasForced, expected.WasForced) << script;
        EXPECT_EQ(ending.IsClean(), std::string(script).starts_with("trap 'exit 0'")) << ending.Describe();
        EXPECT_EQ(process->Stop(wait).Describe(), ending.Describe()) << script;
    }
}

} // namespace platform_test
