/*
 * Drives the book menu of a loaded home scene by calling its handlers directly, and checks the
 * numbering of monster entries in the master data. SetUp leaves the menu running on its top page;
 * from there OpenCharacters moves to the character list and Row picks the entry to open. The
 * menu's IsStart flag gates what follows: until it is true, the handlers for going back and for
 * opening a row are expected to do nothing, so a test that needs a detail page sets it first. The
 * monster test reads tables alone and touches no page.
 */
#include "ui/collection/book/BookMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/UserDataSystem.h"
#include "support/HomeMenuTest.h"
#include "ui/collection/book/CharacterBookStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/home/HomeRootResources.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataUser.h"

namespace book_menu_test
{
using support::RunFrames;
using CanvasType = BookMenu::CanvasType;
using ModeType = BookMenu::ModeType;

// The book as home opens it, on the packed content and the game's own server, for a new player.
class BookMenuTest : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // A fatal assertion inside a helper only returns from that helper; the wrapper makes SetUp
        // stop as well, before it uses resources.
        ASSERT_NO_FATAL_FAILURE(LoadHome());
        menu = resources->BookMenu();
        ASSERT_TRUE(menu);
        menu->RequestStart(resources->HomeDock());
        const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
        // Waits for both, since the page can be running while the connection spinner is still up.
        ASSERT_TRUE(Await([&] { return menu->CanvasOf(CanvasType::TOP)->IsRunning() && !spinner->IsBusy(); }));
    }

    // Returns only when the mode has changed and the list holds one row per visible book entry, so
    // Row can search a complete list.
    void OpenCharacters()
    {
        menu->OnTopCharacter();
        const size_t entries = MasterDataSystem::Instance()->GetVisibleBookDataByType(MATERIAL_TYPE::CHARACTER).size();
        // Rows react once the top page has closed.
        ASSERT_TRUE(Await(
            [&] { return menu->Mode() == ModeType::CHARACTER && menu->CharacterList->Children().size() == entries; }));
    }

    // Finds the first row whose button can be tapped, or cannot, as asked; null when no row
    // matches. Expects each child of the list to carry a CharacterBookStatus.
    Ref<CharacterBookStatus> Row(bool isOwned) const
    {
        for (const Ref<engine::Node>& child : menu->CharacterList->Children())
        {
            const Ref<CharacterBookStatus> row = child->GetComponent<CharacterBookStatus>();
            if (row->button->Interactable == isOwned)
                return row;
        }
        return nullptr;
    }

    Ref<BookMenu> menu;
};

TEST_F(BookMenuTest, TheCharacterListCountsTheOwnedAndOnlyTheirRowsOpenOnceHomeHasStarted)
{
    ASSERT_NO_FATAL_FAILURE(OpenCharacters());
    const auto& owned = UserDataSystem::Instance()->GetUserData()->characters;
    const size_t entries = MasterDataSystem::Instance()->GetVisibleBookDataByType(MATERIAL_TYPE::CHARACTER).size();
    EXPECT_EQ(menu->NowCharacterNum->GetText(), std::to_string(owned.size()));
    EXPECT_EQ(menu->MaxCharacterNum->GetText(), std::to_string(entries));
    const Ref<CharacterBookStatus> row = Row(true);
    ASSERT_TRUE(row);
    ASSERT_TRUE(Row(false)) << "every character not owned is a silhouette that cannot be tapped";

    // IsStart is not yet set, so both calls must be ignored. The ten frames give a wrongly
    // accepted one time to show itself.
    menu->OnTopBack();
    menu->OnTopCharacterDetail2D(row);
    RunFrames(10);
    EXPECT_FALSE(menu->IsEnd) << "the book ignores its back button until home has shown its view";
    EXPECT_EQ(menu->Mode(), ModeType::CHARACTER) << "nor does a row open before";

    // Set by hand in place of home. The same row is then pressed again, which ties the earlier
    // refusal to this flag and not to the row.
    menu->IsStart = true;
    menu->OnTopCharacterDetail2D(row);
    ASSERT_TRUE(Await([&] { return menu->Mode() == ModeType::CHARACTER_DETAIL_2D; }));
    const auto character = MasterDataSystem::Instance()->GetCharacterByBookId(row->BookId);
    EXPECT_EQ(menu->CharacterName->GetText(), character->name());
    // rfind with position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(menu->CharacterCV->GetText().rfind("CV: ", 0), 0u);
    ASSERT_TRUE(Await([&] { return menu->CharacterIconLL->GetNode()->IsActiveSelf(); })) << "the picture arrives";

    menu->OnCharacterDetailBack();
    ASSERT_TRUE(Await([&] { return menu->Mode() == ModeType::CHARACTER; }));
    EXPECT_FALSE(menu->CharacterIconLL->GetNode()->IsActiveSelf());
}

// An entry stands for one enemy model, so that meeting one colour lights that colour; the numbers leave no gaps.
TEST_F(BookMenuTest, EachMonsterEntryShowsTheOneModelItsEnemiesHave)
{
    const auto& master = MasterDataTables::Current();
    const size_t entries = master.GetVisibleBookDataByType(MATERIAL_TYPE::MONSTER).size();
    // With no entries the loop below would pass without checking anything.
    ASSERT_GT(entries, 0u);
    // Numbers must run from 1 to the count: three entries numbered 1, 2 and 4 would fail at 3.
    for (int number = 1; number <= static_cast<int>(entries); ++number)
    {
        ASSERT_TRUE(master.GetBookDataByBookId(MATERIAL_TYPE::MONSTER, number)) << "no entry numbered " << number;
        ASSERT_TRUE(master.GetEnemyInfoByBookId(number)) << "entry " << number << " has no enemy";
    }
    for (const Shared<MasterDataEnemyInfoRow>& info : master.EnemyDataInfo().LDatas)
    {
        // Zero means the enemy has no entry in the book, so there is no model to compare.
        if (info->book_id == 0)
            continue;
        // A boss's separable pieces carry a letter after their boss's model.
        const std::string& shown = master.GetEnemyInfoByBookId(info->book_id)->model_id;
        // Compares only the leading part, as long as the entry's model: for an entry showing
        // "m01", an enemy with "m01b" passes and one with "m02" fails.
        EXPECT_EQ(info->model_id.substr(0, shown.size()), shown) << info->id << " lights entry " << info->book_id;
    }
}

// The turn slider swings the model half a turn either way around its entry's angle; reset brings all back.
TEST_F(BookMenuTest, TheThreeDViewFollowsItsSlidersAndResets)
{
    ASSERT_NO_FATAL_FAILURE(OpenCharacters());
    menu->IsStart = true;
    ASSERT_TRUE(Row(true));
    menu->OnTopCharacterDetail2D(Row(true));
    // Waits for the canvas and not just the mode, so that the 2D page is up before the switch to
    // 3D is pressed.
    ASSERT_TRUE(Await([&] { return menu->CanvasOf(CanvasType::CHARACTER_DETAIL_2D)->IsRunning(); }));
    menu->OnTopCharacterDetail();
    ASSERT_TRUE(Await([&] { return menu->Mode() == ModeType::CHARACTER_DETAIL; }));
    EXPECT_FALSE(menu->CanvasOf(CanvasType::BG)->IsBusy()) << "the home's model shows behind the page";
    menu->OnTopCharacterDetail();
    EXPECT_EQ(menu->Mode(), ModeType::CHARACTER_DETAIL) << "the 3D switch does nothing in the 3D view";
    EXPECT_EQ(menu->Active3DText->Color.ToHex(), "FEA202FF") << "the switch of the view on show is lit";
    EXPECT_EQ(menu->Active2DText->Color.ToHex(), "FFFFFFFF");

    // The resting angle is half the entry's camera_angle. For 90 that is 45, and the slider's ends
    // give -135 and 225: the angle is not wrapped into one turn.
    const float half =
        MasterDataSystem::Instance()->GetBookDataByBookId(MATERIAL_TYPE::CHARACTER, menu->BookId)->camera_angle / 2;
    EXPECT_TRUE(menu->ResetFlag());
    EXPECT_FLOAT_EQ(menu->CameraRotateY(), half);
    menu->ScrollbarRotateYCharacter->SetValue(0.0f);
    EXPECT_FLOAT_EQ(menu->CameraRotateY(), half - 180.0f);
    menu->ScrollbarRotateYCharacter->SetValue(1.0f);
    EXPECT_FLOAT_EQ(menu->CameraRotateY(), half + 180.0f);
    menu->ScrollbarZCharacter->SetValue(1.0f);
    EXPECT_FLOAT_EQ(menu->CameraZ(), -1.0f);

    // Cleared first, so that finding it true below proves OnReset raised it.
    menu->SetResetFlag(false);
    menu->OnReset();
    EXPECT_FLOAT_EQ(menu->CameraRotateY(), half);
    EXPECT_FLOAT_EQ(menu->CameraZ(), 0.0f);
    EXPECT_TRUE(menu->ResetFlag());

    // The frame's visibility is read one frame after each call.
    menu->OnHideFrame();
    RunFrames(1);
    EXPECT_FALSE(menu->CharacterFrame->IsActiveSelf());
    EXPECT_TRUE(menu->CharacterUnHideButton->IsActiveSelf());
    menu->OnUnHideFrame();
    RunFrames(1);
    EXPECT_TRUE(menu->CharacterFrame->IsActiveSelf());
}

} // namespace book_menu_test
