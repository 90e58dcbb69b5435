/*
 * Drives the help menu, the list of guides, a guide's page and the review window by button
 * presses, and reads back what they show. The fixture builds the list and the help menu from their
 * templates, while the guide page, the dialog and the review window are the shared ones of
 * CommonHudManager. Which guides are listed depends on the flags in the static
 * PersistProgress::progress, so a test sets its flags before it opens the list.
 */
#include "engine/assets/PackedContent.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "support/GameTest.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/system/help/HelpMenu.h"
#include "ui/system/help/TutorialListMenu.h"
#include "ui/system/review/UserThankyouMenu.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/persist/PersistProgress.h"

namespace help_menus_test
{
using support::RunFrames;

// The help menu, its list of guides and the review window, on their own templates.
class HelpMenusTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameTest::SetUp());
        engine::MountPackedContent(engine::PackedContentFolder(), {});
        Guides = Make<TutorialListMenu>("hud/prefab/tutorial_list_menu_root.prefab");
        Help = Make<HelpMenu>("hud/prefab/help_menu_root.prefab");
        // The progress is static and would carry flags from one test to the next; with it reset, a
        // test starts with only the flags it sets itself.
        PersistProgress::progress.Data() = {};
    }

    template <class Menu>
    static Ref<Menu> Make(const std::string& path)
    {
        return engine::Instantiate(engine::Assets::Load<engine::Template>(path))->GetComponentInChildren<Menu>(true);
    }

    /// The tutorial ids of the listed guides, in the order shown.
    std::vector<int> Listed() const
    {
        std::vector<int> ids;
        for (const Ref<engine::Node>& row : Guides->TutorialListMenuButtonRoot->Children())
        {
            // Hidden rows remain children of the root, so they are passed over here to count just
            // what the player sees.
            if (row->IsActive())
                ids.push_back(row->GetComponent<TutorialListMenuButton>()->TutorialListId());
        }
        return ids;
    }

    Ref<TutorialListMenu> Guides;
    Ref<HelpMenu> Help;
};

TEST_F(HelpMenusTest, AFreshPlayerIsListedOnlyTheGuideThatIsAlwaysOpen)
{
    Guides->RequestStart();
    ASSERT_TRUE(Await([&] { return Guides->IsRunning(); }));
    EXPECT_EQ(Listed(), std::vector<int>{0});
    ASSERT_TRUE(Press("Back"));
    EXPECT_TRUE(Await([&] { return !Guides->IsBusy(); }));
}

// Every flag set: each guide is listed once, in order, except those of ids 16 and 22, and a second opening shows
// one set of rows.
TEST_F(HelpMenusTest, TheGuidesShownBeforeAreListedOnceInOrderAndNeverTheTwoThatNoFlagOpens)
{
    // Judged while no flag is set. The result has one entry for each guide, and its index is the
    // tutorial id.
    const std::vector<bool> none = TutorialListMenu::_JudgeTutorial();
    ASSERT_EQ(none.size(), size_t{TutorialListMenu::TutorialCount});
    // A reference to the stored data itself, so flags set through it are seen by the next
    // _JudgeTutorial and by the menu.
    auto& progress = PersistProgress::progress.Data();
    progress.DoneTutorialParty = true;
    progress.DoneBraveAwakening = true;
    progress.DoneTutorialCharge = true;
    const std::vector<bool> some = TutorialListMenu::_JudgeTutorial();
    EXPECT_TRUE(some[6] && some[31]);
    EXPECT_FALSE(some[22]) << "the purchase screen's flag opens no guide here";

    for (bool* flag : {&progress.DoneTutorialWorld1, &progress.DoneTutorialHard, &progress.DoneArena})
        *flag = true;
    Guides->RequestStart();
    RunFrames(2);
    // Opened again without a close in between: rows added a second time would show up as doubled
    // ids. The waits are in frames because IsRunning could already be true from the first opening.
    Guides->RequestStart();
    RunFrames(2);
    const std::vector<int> listed = Listed();
    // Id 0 is there without any flag, as the fresh player's list shows; the other ids come from
    // the flags set above.
    EXPECT_EQ(listed, (std::vector<int>{0, 1, 6, 24, 29, 31}));
    for (const auto& part : MasterDataSystem::Instance()->TutorialPartTutorial())
    {
        if (part->tutorial_id == 16 || part->tutorial_id == 22)
            EXPECT_EQ(std::ranges::count(listed, part->tutorial_id), 0);
    }
}

TEST_F(HelpMenusTest, ARowOpensTheGuideOfItsOwnTutorialId)
{
    PersistProgress::progress.Data().DoneTutorialSmith = true;
    Guides->RequestStart();
    ASSERT_TRUE(Await([&] { return Guides->IsRunning(); }));
    const auto smith = MasterDataSystem::Instance()->TutorialPartTutorialData().GetData(7);
    // The row is found by its label, and the label is taken from the master table, so the test
    // follows a change of the title there.
    ASSERT_TRUE(Press(smith->title));
    const Ref<TutorialMenu> page = CommonHudManager::Instance()->TutorialMenu();
    ASSERT_TRUE(Await([&] { return page->IsRunning(); }));
    EXPECT_EQ(page->text->GetText(), smith->title);
    EXPECT_TRUE(Guides->IsRunning()) << "the list stays open under the guide";
}

TEST_F(HelpMenusTest, AGuidesCloseButtonStandsWhollyInsideItsWindow)
{
    PersistProgress::progress.Data().DoneTutorialSmith = true;
    Guides->RequestStart();
    ASSERT_TRUE(Await([&] { return Guides->IsRunning(); }));
    ASSERT_TRUE(Press(MasterDataSystem::Instance()->TutorialPartTutorialData().GetData(7)->title));
    const Ref<TutorialMenu> page = CommonHudManager::Instance()->TutorialMenu();
    ASSERT_TRUE(Await([&] { return page->IsRunning(); }));
    // Past the window's zoom as it opens.
    RunFrames(60);
    // The boxes are looked up by node name, so there may be several. The last window is the one
    // measured, and each close button found is held against it.
    const auto windows = engine::Ui::VisibleBoxes("TutorialWindow");
    const auto buttons = engine::Ui::VisibleBoxes("TutorialClose");
    ASSERT_FALSE(windows.empty());
    ASSERT_FALSE(buttons.empty());
    const auto& window = windows.back();
    for (const auto& button : buttons)
    {
        // The y axis points up, so the bottom edge is Min.y and a button that hangs out below the
        // window has the smaller value.
        EXPECT_GT(button.Min.y, window.Min.y) << "below the window's bottom edge";
        EXPECT_GT(button.Min.x, window.Min.x);
        EXPECT_LT(button.Max.x, window.Max.x);
    }
}

TEST_F(HelpMenusTest, TheTopicsAreBuiltOnceInViewOrderAndTheTutorialTopicOpensTheList)
{
    // Only the first opening is closed again; the second leaves the menu up for the checks below.
    // Rows built anew at each opening would list the titles twice.
    for (int opening = 0; opening < 2; ++opening)
    {
        // The menu is handed the list that its tutorial topic is to open, which is why the press
        // further down can be checked on Guides.
        Help->RequestStart(Guides);
        ASSERT_TRUE(Await([&] { return Help->IsRunning(); }));
        if (opening == 0)
        {
            ASSERT_TRUE(Press("Back"));
            ASSERT_TRUE(Await([&] { return !Help->IsBusy(); }));
        }
    }
    std::vector<std::string> titles;
    for (const auto& topic : MasterDataSystem::Instance()->GetHelpDataSortedByViewposition())
        titles.push_back(topic->title);
    std::vector<std::string> shown;
    // Hidden rows are read too, unlike in Listed, so leftovers of the first opening would also
    // break the comparison.
    for (const Ref<engine::Node>& row : Help->HelpMenuButtonRoot->Children())
        shown.push_back(row->GetComponent<HelpMenuButton>()->Title->GetText());
    EXPECT_EQ(shown, titles);

    ASSERT_TRUE(Press("チュートリアル"));
    EXPECT_TRUE(Await([&] { return Guides->IsRunning(); }));
    EXPECT_TRUE(Help->IsRunning());
}

// The close callback runs once, at the close, and only the latest one; declining the store page keeps the window.
TEST_F(HelpMenusTest, TheReviewWindowCallsItsLatestCloseCallbackOnceWhenClosed)
{
    const Ref<UserThankyouMenu> thanks = CommonHudManager::Instance()->UserThankyouMenu();
    std::string calls;
    thanks->RequestStart([&] { calls += "first "; });
    // Asked for again before the window has closed, so this callback takes the place of the first,
    // which is then never run.
    thanks->RequestStart([&] { calls += "second "; });
    ASSERT_TRUE(Await([&] { return thanks->IsRunning(); }));

    ASSERT_TRUE(Press("レビューする"));
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    ASSERT_TRUE(Await([&] { return Sees("外部Webに移動します"); }));
    ASSERT_TRUE(Press("いいえ"));
    ASSERT_TRUE(Await([&] { return !dialog->IsBusy(); }));
    // Declining closes the dialog alone: the window still runs and no callback has been made yet.
    EXPECT_TRUE(thanks->IsRunning());
    EXPECT_EQ(calls, "");

    ASSERT_TRUE(Press("あとで"));
    ASSERT_TRUE(Await([&] { return !thanks->IsBusy(); }));
    // A further close on a window already closed must not run the callback again, so "second "
    // stands in the log just once.
    thanks->OnClose();
    EXPECT_EQ(calls, "second ");
}

} // namespace help_menus_test
