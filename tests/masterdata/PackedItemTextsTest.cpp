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

// The equipment of the packed content, as its item pages describe it to the player. Two jobs may bear the same
// weapon, in rows of one name: those say the same of it.
TEST(PackedItemTexts, EveryPieceThatCanBeOwnedIsDescribedInItsOwnWords)
{
    engine::MountPackedContent(engine::PackedContentFolder(), {.Public = true});
    const auto table = engine::Assets::Load<engine::TextAsset>("master_data/data/client/json/equipment/equipment.json");
    ASSERT_TRUE(table);
    const std::optional<engine::Json> rows = engine::Json::Parse(table->Text);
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
    engine::Assets::UnmountAll();
}

// A hero who wears no weapon shows the one it holds bare-handed; were it named like a weapon that can be owned, the
// player would take the two for one piece, the bare one without figures.
TEST(PackedItemTexts, TheWeaponHeldBareHandedIsNamedUnlikeAnyOwnedPiece)
{
    engine::MountPackedContent(engine::PackedContentFolder(), {.Public = true});
    const auto table = engine::Assets::Load<engine::TextAsset>("master_data/data/client/json/equipment/equipment.json");
    ASSERT_TRUE(table);
    const std::optional<engine::Json> rows = engine::Json::Parse(table->Text);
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
    engine::Assets::UnmountAll();
}
} // namespace packed_item_texts_test
