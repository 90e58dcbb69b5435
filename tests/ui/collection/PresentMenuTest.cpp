/*
 * Checks the two texts that PresentMenu builds from a list of presents: the receipt for everything
 * taken at once, and the notice about key items that stay behind. Both functions are called
 * directly on presents made by the Present helper, so no menu is opened. The character's name is
 * taken from the loaded master data.
 */
#include "ui/collection/present/PresentMenu.h"

#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "support/GameTest.h"
#include "userdata/boxes/UserDataPresentBox.h"

namespace present_menu_test
{

using Presents = PresentMenu::Presents;

Shared<UserDataPresent> Present(MATERIAL_TYPE type, int materialId, int count)
{
    return New<UserDataPresent>(
        UserDataPresent{.id = "p", .count = count, .material_id = materialId, .material_type = static_cast<int>(type)});
}

class PresentMenuTest : public support::GameTest
{
};

TEST_F(PresentMenuTest, PageReceiptAddsUpLikeRewardsButListsEachCharacter)
{
    const int orb = 1;
    EXPECT_EQ(PresentMenu::ToAllMessage({Present(MATERIAL_TYPE::GOLD, 0, 1000), Present(MATERIAL_TYPE::ITEM, orb, 3),
                                         Present(MATERIAL_TYPE::GOLD, 0, 2000)}),
              "ゴールド×3,000\n火のオーブ×3\nを受け取りました。");

    // Using a character from the tables keeps the expected text right when the data changes.
    const auto& hero = MasterDataSystem::Instance()->CharacterData().LDatas.front();
    const std::string message = PresentMenu::ToAllMessage(
        {Present(MATERIAL_TYPE::CHARACTER, hero->id, 1), Present(MATERIAL_TYPE::CHARACTER, hero->id, 1)});
    // Two presents of one character give two lines of ×1, whereas the gold above merges 1000 and
    // 2000 into 3,000.
    const std::string line = hero->name() + "×1\n";
    EXPECT_TRUE(message.starts_with(line + line + "を受け取りました。\n\n")) << message;
    EXPECT_TRUE(message.find("ラックと勇者ポイントが1上昇します。") != std::string::npos) << message;
}

TEST_F(PresentMenuTest, KeyTextNamesOnlyTheKeyItemItself)
{
    // The same number under another material type is a different thing, so equipment 29 and
    // character 29 must yield no text.
    const int keyItem = 29;
    EXPECT_EQ(PresentMenu::_CreateKeyUnreceivedMessage({}), "");
    EXPECT_EQ(PresentMenu::_CreateKeyUnreceivedMessage(
                  {Present(MATERIAL_TYPE::EQUIPMENT, keyItem, 1), Present(MATERIAL_TYPE::CHARACTER, keyItem, 1)}),
              "");
    // Gold in the same list must not suppress the notice; comparing just its ending leaves the
    // words before it free.
    EXPECT_TRUE(PresentMenu::_CreateKeyUnreceivedMessage(
                    {Present(MATERIAL_TYPE::GOLD, 0, 5), Present(MATERIAL_TYPE::ITEM, keyItem, 1)})
                    .ends_with("の所持上限を超えています。</color></size>"));
}

} // namespace present_menu_test
