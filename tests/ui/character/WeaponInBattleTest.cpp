#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/player/weapon/WeaponModelSetup.h"
#include "net/api/UserDataSystem.h"
#include "support/QuestFixture.h"
#include "userdata/UserDataUser.h"

namespace weapon_in_battle_test
{
constexpr int SilverSword = 102;

class WeaponInBattle : public support::QuestFixture
{
};

// The equipment screen writes a weapon change as one equipment edit: the old weapon comes off, the new one goes to
// the weapon slot. The next battle, set up from what the server then holds, arms the hero with the new one.
TEST_F(WeaponInBattle, TheWeaponChangedOnTheEquipmentScreenIsTheOneTheNextBattleHolds)
{
    ASSERT_TRUE(Restart());
    Command("add_equipment", engine::Format(R"({{"equipment_id":{}}})", SilverSword));
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    users->RequestUpdateUserData();
    ASSERT_TRUE(Await([&] { return !users->IsUpdating(); }));

    const std::string hero = users->GetUserData()->GetPartyCharacter(1, 1)->id;
    const auto sword = std::ranges::find_if(users->GetUserData()->equipments, [](const auto& piece) {
        return piece->equipment_id == SilverSword && piece->character_player_character_id.empty();
    });
    ASSERT_NE(sword, users->GetUserData()->equipments.end());
    ASSERT_TRUE(users->StartUserDataEdit(UserDataTag::EQUIPMENT_SET));
    UserDataUser& edit = *users->GetUserData(UserDataTag::EQUIPMENT_SET);
    if (const auto worn = edit.GetCharacterWeapon(hero); worn && !worn->id.empty())
        edit.SetEquipment(worn->id, "", 0);
    edit.SetEquipment((*sword)->id, hero, static_cast<int>(EQUIPMENT_POSITION::WEAPON));
    users->ApplyEdit();
    ASSERT_TRUE(Await([&] { return !users->IsUpdating(); }));

    ASSERT_TRUE(Depart());
    const Ref<PlayerBase> first = GameMain::Instance()->Players.at(0);
    ASSERT_TRUE(first->WeaponModelSetupR);
    EXPECT_EQ(first->WeaponModelSetupR, WeaponModelSetup::GetWeaponModelSetup(SilverSword));
    EXPECT_NE(WeaponModelSetup::GetWeaponModelSetup(SilverSword), nullptr);
}
} // namespace weapon_in_battle_test
