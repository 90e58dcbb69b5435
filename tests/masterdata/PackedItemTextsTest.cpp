#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "engine/object/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace packed_item_texts_test
{
constexpr int LowestOwnedRarity = 2; // rarity 1 is what a hero holds when nothing is equipped

// The rows of the packed equipment table, or nothing when the table is missing or unreadable.
std::optional<engine::Json> EquipmentRows()
{
    engine::MountPackedContent(engine::PackedContentFolder(), {.Public = true});
    const auto table = engine::Assets::Load<engine::TextAsset>("master_data/data/client/json/equipment/equipment.json");
    std::optional<engine::Json> rows = table ? engine::Json::Parse(table->Text) : std::nullopt;
    engine::Assets::UnmountAll();
    return rows;
}

// The equipment of the packed content, as its item pages describe it to the player. Two jobs may bear the same
// weapon, in rows of one name: those say the same of it.
TEST(PackedItemTexts, EveryPieceThatCanBeOwnedIsDescribedInItsOwnWords)
{
    const std::optional<engine::Json> rows = EquipmentRows();
    ASSERT_TRUE(rows && rows->IsArray());

    std::map<std::string, std::string> ownerOfDetail;
    int owned = 0;
    for (const engine::Json& row : rows->Items())
    {
        const engine::Json& fields = row["fields"];
        if (fields["rare"].AsInteger() < LowestOwnedRarity)
            continue;
        ++owned;
        const std::string& name = fields["name"].AsString();
        const std::string& detail = fields["detail"].AsString();
        EXPECT_FALSE(detail.empty()) << name;
        const auto [first, isNew] = ownerOfDetail.emplace(detail, name);
        EXPECT_TRUE(isNew || first->second == name)
            << name << " and " << first->second << " share the description \"" << detail << "\"";
    }
    EXPECT_GT(owned, 0);
}

// A hero who wears no weapon shows the one it holds bare-handed; were it named like a weapon that can be owned, the
// player would take the two for one piece, the bare one without figures.
TEST(PackedItemTexts, TheWeaponHeldBareHandedIsNamedUnlikeAnyOwnedPiece)
{
    const std::optional<engine::Json> rows = EquipmentRows();
    ASSERT_TRUE(rows && rows->IsArray());

    std::set<std::string> ownedNames, bareNames;
    for (const engine::Json& row : rows->Items())
    {
        const engine::Json& fields = row["fields"];
        auto& names = fields["rare"].AsInteger() < LowestOwnedRarity ? bareNames : ownedNames;
        names.insert(fields["name"].AsString());
    }
    EXPECT_FALSE(bareNames.empty());
    for (const std::string& name : bareNames)
        EXPECT_FALSE(ownedNames.contains(name))
            << name << " is both a bare hand's weapon and a piece that can be owned";
}
} // namespace packed_item_texts_test
