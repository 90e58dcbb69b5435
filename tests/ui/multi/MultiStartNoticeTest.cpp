#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "engine/ui/Widgets.h"
#include "support/GameTest.h"
#include "support/engine/EngineTest.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/PlayerStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/multi/MultiQuestMenu.h"
#include "ui/multi/MultiRectPlayer.h"
#include "userdata/UserDataPlayer.h"

namespace multi_start_notice_test
{
using Canvas = MultiQuestMenu::CanvasType;

// The notice that the room shows while the devices agree on the start, on the menu's own template.
class MultiStartNoticeTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::MountPackedContent(engine::PackedContentFolder(), {});
        const Ref<engine::Node> root =
            engine::Instantiate(engine::Assets::Load<engine::Template>("hud/prefab/multi_quest_menu_root.prefab"));
        menu = root->GetComponentInChildren<MultiQuestMenu>(true);
        ASSERT_TRUE(menu);
        notice = menu->CanvasOf(Canvas::START_BATTLE_NOTIFICATION);
        dots = notice->GetNode()->GetComponent<MultiQuestRoomStatus>();
        ASSERT_TRUE(dots);
        menu->CanvasOf(Canvas::ROOT)->RequestStart();
    }

    // The texts that the dots show while the notice stays open for that long, each change once.
    std::vector<std::string> Watch(float seconds) const
    {
        std::vector<std::string> shown;
        for (float passed = 0; passed < seconds; passed += support::FrameSeconds)
        {
            const std::string text = dots->DotText->GetText();
            if (shown.empty() || shown.back() != text)
                shown.push_back(text);
            support::RunFrames();
        }
        return shown;
    }

    Ref<MultiQuestMenu> menu;
    Ref<CanvasGroupManager> notice;
    Ref<MultiQuestRoomStatus> dots;
};

TEST_F(MultiStartNoticeTest, DotsRunWhileTheNoticeIsShownAndStopWithIt)
{
    EXPECT_FALSE(dots->IsBusy());
    notice->RequestStart();
    ASSERT_TRUE(Await([&] { return dots->IsBusy(); }));
    const std::vector<std::string> shown = Watch(2.2f);
    const std::vector<std::string> cycle{"", ".", "..", "...", "", "."};
    ASSERT_GE(shown.size(), cycle.size());
    EXPECT_EQ(std::vector(shown.begin(), shown.begin() + std::ssize(cycle)), cycle);

    notice->RequestEnd();
    ASSERT_TRUE(Await([&] { return !notice->IsBusy() && !dots->IsBusy(); }));

    // Opened again from closed, the dots start over.
    notice->RequestStart();
    ASSERT_TRUE(Await([&] { return dots->IsBusy(); }));
    EXPECT_EQ(dots->DotText->GetText(), "");
}
// A room's slot, on the same template: a player who leaves takes their name and rank with them.
TEST_F(MultiStartNoticeTest, AnOpenSlotShowsNoPlayersPlate)
{
    const auto slots = menu->GetNode()->GetComponentsInChildren<MultiRectPlayer>(true);
    ASSERT_FALSE(slots.empty());
    MultiRectPlayer& slot = *slots.front();
    const Shared<UserDataPlayer> guest = New<UserDataPlayer>();
    guest->name = "Sora";
    guest->rank = 7;
    slot.SetPlayer(guest);
    EXPECT_TRUE(slot.RoomPlayerStatus->GetNode()->IsActiveSelf());
    EXPECT_EQ(slot.RoomPlayerStatus->Name->GetText(), "Sora");

    slot.SetRecruiting();
    EXPECT_FALSE(slot.RoomPlayerStatus->GetNode()->IsActiveSelf());
    EXPECT_FALSE(slot.RoomCharacterStatus->GetNode()->IsActiveSelf());

    // The next player to take the slot shows again.
    slot.SetPlayer(guest);
    EXPECT_TRUE(slot.RoomPlayerStatus->GetNode()->IsActiveSelf());
}
} // namespace multi_start_notice_test
