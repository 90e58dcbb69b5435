#include "battle/stage/MissedMembersNotice.h"
#include "support/GameTest.h"
#include "support/engine/EngineTest.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Notification.h"

#include <cmath>

namespace missed_members_notice_test
{
class MissedMembersNoticeTest : public support::GameTest
{
protected:
    // The notice and the banner that shows it run on the same frames, so that what is seen is what a player sees.
    void Play(float seconds, bool isArenaInSight)
    {
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / support::FrameSeconds)); ++frame)
        {
            Notice.Move(support::FrameSeconds, isArenaInSight);
            support::RunFrames();
        }
    }

    MissedMembersNotice Notice;
};

// A host told of a guest who never came reads it on the field, however long the battle still loads behind the notice:
// its time runs only once the arena shows.
TEST_F(MissedMembersNoticeTest, TheNoticeStaysThroughTheLoadingAndGoesOnlyOnceTheArenaHasBeenInSight)
{
    Notice.Tell({2});
    Play(8, false);
    EXPECT_TRUE(Sees("2P はバトルに参加できませんでした")) << "gone while the battle still loaded";
    Play(1.5f, true);
    EXPECT_TRUE(Sees("2P はバトルに参加できませんでした")) << "gone before its time in sight";
    Play(1, true);
    EXPECT_FALSE(Notice.IsBusy());
    EXPECT_TRUE(Await([] { return !CommonHudManager::Instance()->Notification()->IsBusy(); }));
}
} // namespace missed_members_notice_test
