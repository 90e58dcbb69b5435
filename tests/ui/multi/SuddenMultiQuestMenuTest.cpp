#include "ui/multi/SuddenMultiQuestMenu.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/multi/MultiManager.h"
#include "support/OnlineFixture.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/multi/MultiMenuAssistant.h"

#include "engine/ui/Widgets.h"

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
