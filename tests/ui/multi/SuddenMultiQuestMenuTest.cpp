#include "ui/multi/SuddenMultiQuestMenu.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/multi/MultiManager.h"
#include "support/OnlineFixture.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/multi/MultiMenuAssistant.h"
#include "userdata/UserDataUser.h"

#include "engine/net/HttpRequest.h"
#include "engine/platform/Files.h"
#include "engine/ui/Widgets.h"

#include <httplib.h>

#include <map>
#include <thread>

// The pages after a sudden battle, on the shared overlay that the entry scene opens.
class SuddenMultiResultPages : public support::OnlineFixture
{
protected:
    using Canvas = SuddenMultiQuestMenu::CanvasType;

    static Ref<SuddenMultiQuestMenu> Menu() { return CommonHudManager::Instance()->SuddenMultiQuestMenu(); }
    static bool IsShown(Canvas canvas) { return Menu()->CanvasOf(canvas)->IsRunning(); }
    static void Close()
    {
        Menu()->RequestEnd();
        ASSERT_TRUE(support::RunUntil([] { return !Menu()->IsBusy(); }));
    }
};

TEST_F(SuddenMultiResultPages, AHostWithoutABonusGoesStraightToTheClosingPage)
{
    Menu()->RequestStartHostResult(0);
    ASSERT_TRUE(support::RunUntil([] { return IsShown(Canvas::ENDING); }));
    EXPECT_FALSE(IsShown(Canvas::HOST_BONUS));
    Close();

    Menu()->RequestStartHostResult(2);
    ASSERT_TRUE(support::RunUntil([] { return IsShown(Canvas::HOST_BONUS); }));
    EXPECT_FALSE(IsShown(Canvas::ENDING));
    EXPECT_EQ(Menu()->HostRewardCount->GetText(), "2");
    Menu()->OnHostBonusOk();
    ASSERT_TRUE(
        support::RunUntil([] { return IsShown(Canvas::ENDING) && !Menu()->CanvasOf(Canvas::HOST_BONUS)->IsBusy(); }));
}

TEST_F(SuddenMultiResultPages, OnlyTheClosingPageEndsTheResultsAndEveryOpeningForgetsIt)
{
    Menu()->RequestStartFailed();
    ASSERT_TRUE(support::RunUntil([] { return IsShown(Canvas::FAILED); }));
    EXPECT_FALSE(Menu()->IsResultEnd());
    Menu()->OnEndingOk();
    EXPECT_TRUE(Menu()->IsResultEnd());
    Close();
    Menu()->RequestStartGuestResult();
    EXPECT_FALSE(Menu()->IsResultEnd());
    EXPECT_FALSE(Menu()->IsStartBattleResulted());
}

// A sudden room on the shared overlay, whose player goes back to the title while it waits: the session's requests,
// data and connection are thrown away as the title's relaunch throws them away, and the room's tasks end with them.
class SuddenMultiRoomReset : public support::OnlineFixture
{
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        LogIn();
        if (!MultiManager::Instance())
            support::Spawn<MultiManager>();
        Assistant = CommonHudManager::Instance()->SuddenMultiQuestMenu()->GetComponent<MultiMenuAssistant>();
        Assistant->Setup([this] { ++GuestStarts; }, {}, {}, [this] { ++Errors; });
        MultiManager::Instance()->MatchingPort = 0;
    }

    void Open(bool isHost)
    {
        const auto succeed = [this] { ++Successes; };
        const auto fail = [this] { ++Failures; };
        if (isHost)
            Assistant->HostCreateRoom(CREATE_TYPE::IKINARI_MULTI, 0, 0, 0, 1, succeed, fail);
        else
            Assistant->GuestCreateRoom(CREATE_TYPE::IKINARI_MULTI, "12345", 0, 0, 0, 1, succeed, fail, {});
    }

    // What a return to the title throws away, in the order in which it does.
    static void EndTheSession()
    {
        PacketSystem::Instance()->Initialize();
        UserDataSystem::Instance()->Initialize();
        CommonHudManager::Instance()->Initialize();
        MultiManager::Instance()->FinalManager();
    }

    Ref<MultiMenuAssistant> Assistant;
    int Successes = 0;
    int Failures = 0;
    int Errors = 0;
    int GuestStarts = 0;
};

TEST_F(SuddenMultiRoomReset, EveryWaitOfTheRoomEndsWithTheSessionAndTheNextSessionOpensItsOwn)
{
    constexpr std::string_view Matching = "/api/multi_server/active_matching_host";
    struct Wait
    {
        const char* Name;
        bool IsHost;
        std::function<bool()> IsReached;
    };
    const int matchingSent = PacketSystem::Instance()->SentCount(Matching);
    const auto manager = [] { return MultiManager::Instance(); };
    const std::vector<Wait> waits = {
        {"the sudden data", true, [] { return UserDataSystem::Instance()->IsUpdating(); }},
        {"the sudden data, as a guest", false, [] { return UserDataSystem::Instance()->IsUpdating(); }},
        {"the matching server", true,
         [&] { return PacketSystem::Instance()->SentCount(Matching) > matchingSent && manager()->MatchingPort == 0; }},
        {"the session's connection", true, [&] { return manager()->MatchingPort != 0; }},
        {"the open room", true, [this] { return Successes > 0; }},
        // The guest's start waits for the host's word, which a room of one never sends.
        {"a battle start", true,
         [this] {
             if (Successes == 0)
                 return false;
             Assistant->GuestStartBattle([this] { ++Successes; }, [this] { ++Failures; });
             return true;
         }},
    };
    for (const Wait& wait : waits)
    {
        SCOPED_TRACE(wait.Name);
        Successes = Failures = Errors = GuestStarts = 0;
        Open(wait.IsHost);
        ASSERT_TRUE(support::RunUntil(wait.IsReached, 1200));
        const int successes = Successes;
        EndTheSession();
        // The frames in which a task that outlived its session would read what was thrown away.
        support::RunFrames(120);
        EXPECT_EQ(Successes, successes);
        EXPECT_EQ(Failures + Errors + GuestStarts, 0);
        EXPECT_FALSE(manager()->IsConnect());
        // The room is forgotten with its session, and nothing of it is locked.
        EXPECT_EQ(Assistant->RoomType(), CREATE_TYPE::NONE);
        EXPECT_TRUE(Assistant->RoomNumber().empty());
        EXPECT_EQ(Assistant->PlayerCount(), 0);
        EXPECT_FALSE(Assistant->IsSessionLocked());
        EXPECT_FALSE(CommonHudManager::Instance()->Dialog()->IsBusy());
        EXPECT_FALSE(UserDataSystem::Instance()->IsUpdating());
        EXPECT_FALSE(UserDataSystem::Instance()->IsUserDataValid());

        // The player signs in again, and a room of the new session opens as the first would have.
        LogIn();
        Assistant->Setup([this] { ++GuestStarts; }, {}, {}, [this] { ++Errors; });
        manager()->MatchingPort = 0;
        Successes = 0;
        Open(true);
        ASSERT_TRUE(support::RunUntil([this] { return Successes + Failures > 0; }, 1200));
        EXPECT_EQ(Successes, 1);
        EndTheSession();
        LogIn();
        Assistant->Setup([this] { ++GuestStarts; }, {}, {}, [this] { ++Errors; });
        manager()->MatchingPort = 0;
    }
}

// A player who came from the title holds no data of their own, so a refused sudden data leaves nothing to play with:
// the player is told, the room is given up before any server is asked for it, and no data is read back in its place.
TEST_F(SuddenMultiRoomReset, ARefusedSuddenDataWithoutDataOfTheirOwnTellsThePlayerAndGivesTheRoomUp)
{
    constexpr std::string_view Matching = "/api/multi_server/active_matching_host";
    // The game's address now leads to a stand-in that refuses the sudden data and passes every other call on to the
    // server, which goes on with the same data at an address of its own.
    const std::string url = Server->Url();
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
    Server->Stop();
    LocalServer behind(engine::ProfileFolder() / "server", {"--debug-api", "--seed", "1"});
    httplib::Client forward(behind.Url());
    httplib::Server refusing;
    refusing.Post(".*", [&forward](const httplib::Request& request, httplib::Response& response) {
        if (request.path == "/api/suddenly_multi/home")
            return response.set_content(R"({"is_error":true,"code":"SUD001","reason":"refused"})", "application/json");
        httplib::Headers headers;
        for (const auto& [name, value] : request.headers)
            if (name != "Host" && name != "Content-Length" && name != "REMOTE_ADDR" && name != "REMOTE_PORT" &&
                name != "LOCAL_ADDR" && name != "LOCAL_PORT")
                headers.emplace(name, value);
        const auto answer = forward.Post(request.path, headers, request.body, request.get_header_value("Content-Type"));
        if (!answer)
            return void(response.status = 502);
        response.status = answer->status;
        response.set_content(answer->body, answer->get_header_value("Content-Type"));
    });
    std::thread serving([&] { refusing.listen("127.0.0.1", port); });
    while (!refusing.is_running())
        std::this_thread::yield();
    const support::ExpectedLog refused("/api/suddenly_multi/home is failed");

    UserDataSystem::Instance()->Initialize();
    const int matchingSent = PacketSystem::Instance()->SentCount(Matching);
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    // A guest: only a guest joins a sudden room by its number without having been home first.
    Open(false);
    EXPECT_TRUE(support::RunUntil([&] { return dialog->IsBusy() && !dialog->IsTransition(); }, 1200));
    EXPECT_EQ(Failures, 0) << "the room was given up before the player was told";
    dialog->OnOk();
    EXPECT_TRUE(support::RunUntil([this] { return Failures > 0; }, 600));
    // The game lets go of its connections first, so that the address is free for the server again at once.
    engine::HttpRequest::CloseIdleConnections();
    refusing.stop();
    serving.join();
    behind.Stop();
    Server->Restart();

    EXPECT_EQ(Failures, 1);
    EXPECT_EQ(Successes + Errors + GuestStarts, 0);
    EXPECT_EQ(PacketSystem::Instance()->SentCount(Matching), matchingSent);
    EXPECT_FALSE(MultiManager::Instance()->IsConnect());
    EXPECT_FALSE(UserDataSystem::Instance()->IsUpdating());
    EXPECT_FALSE(UserDataSystem::Instance()->IsUserDataValid());
}

// The session's server going away while the room connects to it: the player is told, the room ends, and the player's
// own data, lent out for the sudden room, is read back.
TEST_F(SuddenMultiRoomReset, ALostSessionConnectionTellsThePlayerAndEndsTheRoom)
{
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    Open(true);
    ASSERT_TRUE(support::RunUntil([] { return MultiManager::Instance()->MatchingPort != 0; }, 1200));
    ASSERT_FALSE(MultiManager::Instance()->IsConnect());
    Server->Kill();
    EXPECT_TRUE(support::RunUntil([&] { return dialog->IsBusy() && !dialog->IsTransition(); }, 1500));
    // The player reads why the room ended in the session's own words, not the requests' lost connection: the
    // connection timed out, or was cut when it was opened in the moment the server went.
    const std::map<std::string, std::string> sessionWords = {
        {"通信がタイムアウトしました", "通信がタイムアウトしたため、\n処理が中断されました。\n"},
        {"通信が切断されました", "通信が切断されたため、\n処理が中断されました。\n"},
    };
    const auto words = sessionWords.find(dialog->TitleText->GetText());
    ASSERT_NE(words, sessionWords.end()) << dialog->TitleText->GetText();
    EXPECT_EQ(dialog->MessageText->GetText(), words->second);
    EXPECT_EQ(Failures, 0) << "the room was given up before the player was told";
    Server->Restart();
    dialog->OnOk();
    EXPECT_TRUE(support::RunUntil([this] { return Failures > 0; }, 1500));

    EXPECT_EQ(Failures, 1);
    EXPECT_EQ(Successes + Errors + GuestStarts, 0);
    EXPECT_FALSE(MultiManager::Instance()->IsConnect());
    EXPECT_FALSE(UserDataSystem::Instance()->IsUpdating());
    ASSERT_TRUE(UserDataSystem::Instance()->IsUserDataValid());
    EXPECT_FALSE(UserDataSystem::Instance()->GetUserData()->IsVirtualData());
}
