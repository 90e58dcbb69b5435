#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "engine/ui/Widgets.h"
#include "support/GameTest.h"
#include "support/engine/EngineTest.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/multi/MultiQuestMenu.h"
#include "ui/multi/MultiRectPlayer.h"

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
} // namespace multi_start_notice_test
