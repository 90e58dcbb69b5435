#include "ui/system/conversation/ConversationMenu.h"

#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "support/GameTest.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/system/conversation/MessageStatus.h"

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
        Menu = CommonHudManager::Instance()->ConversationMenu;
    }

    /// Taps through it, and returns how many balloons it showed.
    size_t Play(int id)
    {
        size_t balloons = 0;
        Menu->RequestStart(id, [this] { Events += "start "; }, [this] { Events += "end "; });
        support::RunFrames();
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
        EXPECT_GT(Play(conversation->id), 1u) << "conversation " << conversation->id;
        EXPECT_EQ(std::exchange(Events, {}), "start end ");
    }
}

TEST_F(ConversationMenuTest, AnUnknownOneEndsAtOnceInsteadOfRepeatingTheLast)
{
    Play(MasterDataSystem::Instance()->ConversationInfo().front()->id);
    Events.clear();
    EXPECT_EQ(Play(987654), 0u);
    EXPECT_EQ(Events, "end ");
}

} // namespace conversation_menu_test
