#include "ui/multi/SuddenMultiQuestMenu.h"
#include "support/OnlineFixture.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"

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
