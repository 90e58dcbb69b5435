/*
 * Drives the equipment screen inside the loaded home and checks a change in each place it must
 * reach: the user's data, the slot's card and the hero's model. SetUp takes both menus from the
 * home and builds a small set of views for the model to stand in. Open starts the screen for the
 * first hero, and Pick goes on from a slot to the shared picker. The opener's callbacks only count
 * closings and collect lock requests, which the tests read at the end.
 */
#include "ui/character/equipment/EquipmentEditMenu.h"
#include "core/bundles/AssetBundleSystem.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/UserDataSystem.h"
#include "support/HomeMenuTest.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "ui/character/equipment/EquipmentChangeMenu.h"
#include "ui/character/equipment/EquipmentList.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/view/HomeViewManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "userdata/UserDataUser.h"

namespace equipment_edit_menu_test
{

// The equipment screen of the first hero, with the home's own menus and a detail view of one anchor.
class EquipmentEditMenuTest : public support::HomeMenuTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadHome());
        // Both menus become available some time after the home itself, so they are awaited before
        // the first one is taken.
        ASSERT_TRUE(Await([this] { return resources->EquipmentEditMenu() && resources->EquipmentChangeMenu(); }));
        menu = resources->EquipmentEditMenu();

        views = engine::Node::Create("Views", resources->GetNode())->AddComponent<HomeViewRootManager>();
        // One inactive view for each type below DEFENCE_RAID, added in the order of the enum, each
        // with a single anchor. Model relies on the detail view being among them.
        for (int view = 0; view < static_cast<int>(HomeViewRootManager::ViewType::DEFENCE_RAID); ++view)
        {
            const auto place = engine::Node::Create("View", views->GetNode());
            place->SetActive(false);
            const Ref<HomeViewManager> single = place->AddComponent<HomeViewManager>();
            single->Anchors.push_back(engine::Node::Create("Anchor", place)->AddComponent<HomeCharacterAnchor>());
            views->Views.push_back(single);
        }
        // The player's own id of the hero, not the master id: the user data is looked up by it
        // throughout.
        hero = Live()->characters.front()->id;
    }

    static Shared<UserDataUser> Live() { return UserDataSystem::Instance()->GetUserData(); }
    // Looked up anew on each call, so a waiting condition sees the anchor's present state.
    Ref<HomeCharacterAnchor> Model() const
    {
        return views->GetView<HomeViewManager>(HomeViewRootManager::ViewType::DETAIL)->Anchors.at(0);
    }
    // A worn piece knows only its equipment_id; the name of the model stands in the master row,
    // and that is what the anchor's WeaponId is compared with.
    static std::string WeaponModel(const Shared<UserDataEquipment>& weapon)
    {
        return MasterDataSystem::Instance()->EquipmentData().GetData(weapon->equipment_id)->model_id;
    }

    void Open()
    {
        menu->RequestStart(
            hero, resources, views, [this] { ++closes; }, [this](const std::string& id) { locks.push_back(id); },
            false);
        // The model gets its weapon after the request, so an id on the anchor shows that the
        // screen is ready.
        ASSERT_TRUE(Await([this] { return !Model()->WeaponId().empty(); }));
    }

    // Taps a slot and waits for its picker's list.
    Ref<EquipmentChangeMenu> Pick(int slot)
    {
        menu->OnEquipmentSlot(slot);
        const Ref<EquipmentChangeMenu> picker = resources->EquipmentChangeMenu();
        // The function returns the picker, which rules out ASSERT; a list that stays empty is
        // reported, but the caller still goes on.
        EXPECT_TRUE(Await([&] { return !picker->EquipmentListMiniBase->EquipmentStatuses().empty(); }));
        return picker;
    }

    Ref<HomeViewRootManager> views;
    Ref<EquipmentEditMenu> menu;
    std::string hero;
    int closes = 0;
    std::vector<std::string> locks;
};

TEST_F(EquipmentEditMenuTest, AnOrnamentGoesWhereItsCardWasTappedAndTheModelFollowsTheWeapon)
{
    Open();
    // Kept for the whole test, since its id is needed to find the piece again after it has been
    // taken off and the data fetched anew.
    const auto weapon = Live()->GetCharacterWeapon(hero);
    EXPECT_EQ(Model()->WeaponId(), WeaponModel(weapon));
    EXPECT_FALSE(menu->_EquipmentSwipeObject->IsActiveSelf());

    // The third ornament's card: the piece goes to that position, and shows on that card.
    Ref<EquipmentChangeMenu> picker = Pick(3);
    EXPECT_EQ(picker->EquipmentType(), EQUIPMENT_TYPE::ACCESSARY);
    const std::string ornament = picker->EquipmentListMiniBase->EquipmentStatuses().front()->EquipmentId();
    // Nobody wears the piece yet, so deciding takes effect at once, with no question in between
    // and no frame run before the checks.
    picker->OnListSelect(ornament);
    picker->OnListDecide();
    const auto worn = Live()->GetEquipment(ornament);
    EXPECT_EQ(worn->character_player_character_id, hero);
    EXPECT_EQ(worn->position, EQUIPMENT_POSITION::ORNAMENT3);
    EXPECT_EQ(menu->_EquipmentEquipmentStatuses.at(3)->EquipmentId(), ornament);
    // The first ornament's card is still empty, so the piece went to the tapped slot and not to
    // the first free one.
    EXPECT_EQ(menu->_EquipmentEquipmentStatuses.at(1)->EquipmentId(), "");

    // Taking the weapon off leaves the default weapon, on the card and on the model.
    ASSERT_TRUE(Await([&] { return !picker->IsBusy(); }));
    picker = Pick(0);
    EXPECT_EQ(picker->EquipmentType(), EQUIPMENT_TYPE::WEAPON);
    picker->OnListDisband();
    EXPECT_FALSE(Live()->GetEquipment(weapon->id)->is_equiped);
    // The card shows an empty slot, while the model below carries the default weapon from the
    // character's master row.
    EXPECT_EQ(menu->_EquipmentEquipmentStatuses.at(0)->EquipmentId(), "");
    const auto form = MasterDataSystem::Instance()->CharacterData().GetData(Live()->GetCharacter(hero)->character_id);
    const std::string standIn =
        MasterDataSystem::Instance()->EquipmentData().GetData(form->default_weapon_id)->model_id;
    EXPECT_TRUE(Await([&] { return Model()->WeaponId() == standIn; }));

    // The server has both changes once they have been sent.
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    UserDataSystem::Instance()->RequestUpdateUserData();
    ASSERT_TRUE(Await([] { return !UserDataSystem::Instance()->IsUpdating(); }));
    EXPECT_EQ(Live()->GetEquipment(ornament)->position, EQUIPMENT_POSITION::ORNAMENT3);
    EXPECT_FALSE(Live()->GetEquipment(weapon->id)->is_equiped);

    menu->OnEquipmentBack();
    // One closing in all: the two picks in between must not have reported the screen as closed.
    EXPECT_EQ(closes, 1);
}

TEST_F(EquipmentEditMenuTest, ALockTapOnASlotCardReachesTheOpener)
{
    Open();
    const Ref<EquipmentStatus> card = menu->_EquipmentEquipmentStatuses.at(0);
    // The tap passes from the card through the menu to the callback given in Open, with the id of
    // the weapon in slot 0.
    card->OnClickUnLock();
    EXPECT_EQ(locks, (std::vector<std::string>{card->EquipmentId()}));
}

} // namespace equipment_edit_menu_test
