#include "ui/multi/SuddenMultiQuestMenu.h"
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

// A sudden room whose player's data is forgotten while it is being opened, as a return to the title does.
class SuddenMultiRoomReset : public support::OnlineFixture
{
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        LogIn();
        if (!MultiManager::Instance())
            support::Spawn<MultiManager>();
        Assistant = support::Spawn<MultiMenuAssistant>();
        Assistant->Setup({}, {}, {}, [this] { ++Errors; });
    }

    // Opens a room and runs until the opening has ended either way.
    void Open(bool isHost)
    {
        const auto succeed = [this] { ++Successes; };
        const auto fail = [this] { ++Failures; };
        if (isHost)
            Assistant->HostCreateRoom(CREATE_TYPE::IKINARI_MULTI, 0, 0, 0, 1, succeed, fail);
        else
            Assistant->GuestCreateRoom(CREATE_TYPE::IKINARI_MULTI, "12345", 0, 0, 0, 1, succeed, fail, {});
    }

    Ref<MultiMenuAssistant> Assistant;
    int Successes = 0;
    int Failures = 0;
    int Errors = 0;
};

TEST_F(SuddenMultiRoomReset, ForgettingThePlayerWhileTheSuddenDataIsOnItsWayGivesTheRoomUpQuietly)
{
    for (const bool isHost : {true, false})
    {
        SCOPED_TRACE(isHost ? "host" : "guest");
        Successes = Failures = Errors = 0;
        Open(isHost);
        ASSERT_TRUE(UserDataSystem::Instance()->IsUpdating());
        UserDataSystem::Instance()->Initialize();
        ASSERT_TRUE(support::RunUntil([this] { return Successes + Failures > 0; }, 1200));
        EXPECT_EQ(Failures, 1);
        EXPECT_EQ(Successes, 0);
        EXPECT_EQ(Errors, 0);
        EXPECT_FALSE(MultiManager::Instance()->IsConnect());
        EXPECT_FALSE(CommonHudManager::Instance()->Dialog()->IsBusy());
        // The room is not read back into a game that is starting over.
        EXPECT_FALSE(UserDataSystem::Instance()->IsUserDataValid());
        EXPECT_FALSE(UserDataSystem::Instance()->IsUpdating());
        UserDataSystem::Instance()->RequestUpdateUserData();
        Settle();
    }
}

TEST_F(SuddenMultiRoomReset, APlayerForgottenOnceTheRoomIsOpenLeavesItWithoutReadingTheirData)
{
    Open(true);
    ASSERT_TRUE(support::RunUntil([this] { return Successes + Failures > 0; }, 1200));
    ASSERT_EQ(Successes, 1);
    UserDataSystem::Instance()->Initialize();
    ASSERT_TRUE(support::RunUntil([] { return !MultiManager::Instance()->IsConnect(); }, 600));
    EXPECT_FALSE(UserDataSystem::Instance()->IsUpdating());
    EXPECT_FALSE(CommonHudManager::Instance()->Dialog()->IsBusy());
    EXPECT_EQ(Errors, 0);
}
