/*
 * Opens the equipment picker from its own prefab and follows a choice from the list to the
 * callback that reports it. SetUp fetches the user data and puts the one unworn piece on the
 * second hero, so that choosing it for the first hero raises a question. The tests then select,
 * decide, cancel, pause or go back, running frames between the steps for the canvases and dialogs
 * to move. What the picker tells its opener lands in the closed list, as pairs of old and new
 * equipment id.
 */
#include "ui/character/equipment/EquipmentChangeMenu.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "support/GameTest.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "ui/character/equipment/EquipmentList.h"
#include "ui/character/sort/EquipmentSortMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "userdata/UserDataUser.h"

namespace equipment_change_menu_test
{

// The position SetUp passes to SetEquipment when the second hero puts the ornament on.
constexpr int Ornament1 = 20;

// The picker of one slot on its own template, for the starting box: four armed heroes and one ornament, which the
// second hero wears.
class EquipmentChangeMenuTest : public support::GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHomeIcons());
        // The box has to be fetched before its ids can be read, and the request only starts the
        // update.
        UserDataSystem::Instance()->RequestUpdateUserData();
        ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
        const auto user = Live();
        first = user->characters.at(0)->id;
        second = user->characters.at(1)->id;
        for (const auto& piece : user->equipments)
        {
            // The weapons are worn by their heroes from the start, so the piece left unworn is the
            // ornament.
            if (!piece->is_equiped)
                ornament = piece->id;
        }
        ASSERT_FALSE(ornament.empty());
        // An edit goes in three steps: open it for the tag, change the copy obtained with that
        // same tag, then apply it. The wait afterwards lets the change finish before the picker
        // reads the data.
        UserDataSystem::Instance()->StartUserDataEdit(UserDataTag::EQUIPMENT_SET);
        UserDataSystem::Instance()->GetUserData(UserDataTag::EQUIPMENT_SET)->SetEquipment(ornament, second, Ornament1);
        UserDataSystem::Instance()->ApplyEdit();
        ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));

        menu =
            engine::Instantiate(engine::Assets::Load<engine::Template>("hud/prefab/equipmentchange_menu_root.prefab"))
                ->GetComponentInChildren<EquipmentChangeMenu>(true);
        ASSERT_TRUE(menu);
    }

    static Shared<UserDataUser> Live() { return UserDataSystem::Instance()->GetUserData(); }

    // Opens the first hero's empty ornament slot and waits for its list.
    void OpenEmptyOrnamentSlot()
    {
        // The empty id says that the slot holds nothing; it comes back as the first half of the
        // pair in closed.
        menu->RequestStart(
            first, "", EQUIPMENT_TYPE::ACCESSARY, [this](const std::string& id) { locked.push_back(id); },
            [this](const std::string& from, const std::string& to) { closed.emplace_back(from, to); });
        // The list is filled some frames after the request, so its entries are the sign that the
        // picker can be used.
        ASSERT_TRUE(support::RunUntil([&] { return !menu->EquipmentListMiniBase->EquipmentStatuses().empty(); }));
    }

    static Ref<Dialog> Confirmation() { return CommonHudManager::Instance()->Dialog(); }

    Ref<EquipmentChangeMenu> menu;
    std::string first, second, ornament;
    std::vector<std::string> locked;
    std::vector<std::pair<std::string, std::string>> closed;
};

TEST_F(EquipmentChangeMenuTest, APieceThatAnotherWearsIsOnlyTakenOnceThePlayerSaysYes)
{
    OpenEmptyOrnamentSlot();
    // With nothing worn in the slot there is nothing to take off, so the disband button is
    // covered.
    EXPECT_TRUE(menu->GrayOutDisbandButton->IsActiveSelf());
    // The ornament is listed although the second hero wears it: the picker offers pieces worn by
    // others and leaves the question for the decision.
    ASSERT_EQ(menu->EquipmentListMiniBase->EquipmentStatuses().size(), 1u);

    menu->OnListSelect(ornament);
    EXPECT_FALSE(menu->GrayOutDeviceButton->IsActiveSelf());
    // Against an empty slot every value of the candidate is a gain.
    EXPECT_TRUE(menu->EquipmentHpUp->GetNode()->IsActiveSelf());
    EXPECT_FALSE(menu->EquipmentHpDown->GetNode()->IsActiveSelf());
    EXPECT_EQ(menu->EquipmentHp->Color, menu->UpValueColor);
    // Attack keeps the plain white, while HP takes the gain colour.
    EXPECT_EQ(menu->EquipmentAttack->Color, engine::Color::White);

    menu->OnListDecide();
    support::RunFrames(30);
    // The dialog names the wearer by master data: the second hero's own id gives the character,
    // and its character_id gives the row with the name.
    const auto wearer =
        MasterDataSystem::Instance()->CharacterData().GetData(Live()->GetCharacter(second)->character_id);
    EXPECT_EQ(Confirmation()->MessageText->Value, wearer->name() + "が装備中ですが装備しますか？");
    EXPECT_EQ(Confirmation()->TitleText->Value, " 装備確認");
    Confirmation()->OnCancel();
    support::RunFrames(30);
    // Saying no closes only the dialog. The picker stays open with the ornament still chosen, so
    // the next decision needs no new selection.
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(menu->ToEquipmentId(), ornament);
    EXPECT_FALSE(menu->IsCanceling());

    menu->OnListDecide();
    support::RunFrames(30);
    Confirmation()->OnOk();
    support::RunFrames(30);
    // Exactly one report in all, from the empty slot to the ornament, so the refused attempt has
    // left no trace.
    EXPECT_EQ(closed, (std::vector<std::pair<std::string, std::string>>{{"", ornament}}));
    EXPECT_TRUE(support::RunUntil([&] { return !menu->IsBusy(); }));
}

TEST_F(EquipmentChangeMenuTest, BackReportsNothingAndAPauseKeepsTheMenuBusy)
{
    OpenEmptyOrnamentSlot();
    support::RunFrames(30);
    menu->Pause();
    support::RunFrames(30);
    // The root canvas has finished moving, so the busy state that remains comes from the pause
    // itself.
    EXPECT_FALSE(menu->CanvasOf(EquipmentChangeMenu::CanvasType::ROOT)->IsBusy());
    EXPECT_TRUE(menu->IsBusy());
    menu->Unpause();
    support::RunFrames(30);

    menu->OnListSelect(ornament);
    menu->OnListBack();
    // Leaving shows at once, before a frame has run; the frames below are for the closing to
    // finish.
    EXPECT_TRUE(menu->IsCanceling());
    support::RunFrames(30);
    EXPECT_TRUE(closed.empty());
    // The ornament was selected but not decided on, so going back clears the choice and calls
    // nobody.
    EXPECT_EQ(menu->ToEquipmentId(), "");
    EXPECT_FALSE(menu->IsBusy());
}

// The back key can reach the picker while its sort menu is still opening over it: confirming the sort afterwards only
// closes the sort menu, and builds no list on the closed picker.
TEST_F(EquipmentChangeMenuTest, ASortConfirmedAfterThePickerWasLeftOnlyClosesTheSortMenu)
{
    OpenEmptyOrnamentSlot();
    support::RunFrames(30);
    std::vector<std::string> warnings;
    // Collects warnings from here on only. The listener is declared after the list it writes to,
    // so it is destroyed first.
    const engine::Log::Listener listener([&](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Warning)
            warnings.push_back(line);
    });
    // No frame runs between these two calls, so the picker is left while the sort menu is still
    // opening.
    menu->OnEditSort();
    menu->OnListBack();
    ASSERT_TRUE(support::RunUntil([&] { return !menu->IsBusy(); }));
    const Ref<EquipmentSortMenu> sorter = CommonHudManager::Instance()->EquipmentChangeSortMenu();
    sorter->OnOK();
    EXPECT_TRUE(support::RunUntil([&] { return !sorter->IsBusy(); }));
    EXPECT_THAT(warnings, testing::IsEmpty());
    EXPECT_TRUE(closed.empty());
}

} // namespace equipment_change_menu_test
