/*
 * Plays conversations from start to end by tapping the screen, and checks the balloons shown and
 * the callbacks run. Play does the work for both tests: it opens the shared menu, taps until the
 * menu is no longer busy and returns the highest number of balloons seen, while the callbacks
 * append to Events. Events is not cleared by Play, so a test that plays more than once empties it
 * in between.
 */
#include "ui/system/conversation/ConversationMenu.h"

#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/UserDataSystem.h"
#include "support/GameTest.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/system/conversation/MessageStatus.h"
#include "userdata/boxes/UserDataConversation.h"

#include <algorithm>

namespace conversation_menu_test
{

class ConversationMenuTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameTest::SetUp());
        IconHolderSystem::Instance()->LoadAllIcon();
        ASSERT_TRUE(Await([] { return IconHolderSystem::Instance()->IsAllIconLoaded(); }));
        Menu = CommonHudManager::Instance()->ConversationMenu();
    }

    /// Taps through it, and returns how many balloons it showed.
    size_t Play(int id)
    {
        size_t balloons = 0;
        Menu->RequestStart(id, [this] { Events += "start "; }, [this] { Events += "end "; });
        support::RunFrames();
        // The condition does the tapping as well as the waiting. The count is kept as a maximum
        // because the balloons need not still be there when the menu has closed.
        EXPECT_TRUE(Await([&] {
            if (Menu->IsRunning())
                Tap({540, 1200});
            balloons = std::max(balloons, Menu->GetComponentsInChildren<MessageStatus>().size());
            return !Menu->IsBusy();
        })) << "conversation "
            << id;
        return balloons;
    }

    Ref<ConversationMenu> Menu;
    std::string Events;
};

TEST_F(ConversationMenuTest, EveryConversationCanBeTappedToItsEnd)
{
    ASSERT_FALSE(MasterDataSystem::Instance()->ConversationInfo().empty());
    for (const auto& conversation : MasterDataSystem::Instance()->ConversationInfo())
    {
        const size_t balloons = Play(conversation->id);
        // A short call may hold a single line; whatever it holds, each line is shown in a balloon of its own.
        const auto commands = UserDataSystem::Instance()->GetConversationDetail();
        // GetConversationDetail takes no id, so it is read after Play has started this
        // conversation. Commands of other target types make no balloon and are left out.
        const auto lines = static_cast<size_t>(std::ranges::count_if(commands, [](const auto& command) {
            return ConversationMenu::TARGET_TYPE(command->target_type) == ConversationMenu::TARGET_TYPE::MESSAGE;
        }));
        EXPECT_GT(lines, 0u) << "conversation " << conversation->id;
        EXPECT_EQ(balloons, lines) << "conversation " << conversation->id;
        // Taking the log out also empties it, so the next conversation starts from an empty
        // string.
        EXPECT_EQ(std::exchange(Events, {}), "start end ");
    }
}

TEST_F(ConversationMenuTest, AnUnknownOneEndsAtOnceInsteadOfRepeatingTheLast)
{
    // A real conversation goes first, so that there is a last one that could be repeated.
    Play(MasterDataSystem::Instance()->ConversationInfo().front()->id);
    Events.clear();
    EXPECT_EQ(Play(987654), 0u);
    // The start callback is not run for an unknown id, but the end callback is, so a caller
    // waiting for the end still gets it.
    EXPECT_EQ(Events, "end ");
}

} // namespace conversation_menu_test
