/*
 * Checks how the master data tables read their JSON and what the queries across them answer. Each
 * test writes a few rows as text, which `File` wraps into a table file and `Fill` loads into one
 * table of the fixture's `master`; the test then queries that table or `master` itself. GoogleTest
 * builds a new fixture for each test, so no rows carry over.
 */
#include "masterdata/AllTables.h"
#include "masterdata/MasterDataTables.h"
#include "support/engine/EngineTest.h"

#include <gmock/gmock.h>

namespace master_data_test
{
using testing::ElementsAre;
using testing::HasSubstr;

/// A table file with these "fields" objects.
std::string File(std::initializer_list<std::string> rows)
{
    std::string text;
    // Each row is only the inside of its "fields" object: `"id": 9` becomes `[{"pk": 1, "fields":
    // {"id": 9}}]`, and no rows at all give `[]`. The "pk" is 1 in every row, so rows are told
    // apart by their fields alone.
    for (const std::string& row : rows)
        text += (text.empty() ? "" : ",") + (R"({"pk": 1, "fields": {)" + row + "}}");
    return "[" + text + "]";
}

// Keeps the order of the rows, so that `ElementsAre` checks the order as well as the ids.
template <class Row>
std::vector<int> IdsOf(const MasterRows<Row>& rows)
{
    std::vector<int> ids;
    for (const auto& row : rows)
        ids.push_back(row->id);
    return ids;
}

class MasterDataTest : public testing::Test
{
protected:
    // A failed `ASSERT_TRUE` leaves only this function; the test that called it runs on.
    void Fill(IMasterDataBase& table, std::initializer_list<std::string> rows)
    {
        ASSERT_TRUE(table.ExtractData(File(rows), error)) << error;
    }

    MasterDataTables master;
    std::string error;
};

TEST_F(MasterDataTest, KeepsFileOrderAndTextThatLooksLikeTheFileLayout)
{
    // Id 9 comes before id 2, so sorting by id would show. The name holds an escaped "fields",
    // "pk" and closing brace, which a search for those marks in the raw text would trip over, and
    // the second row has a field the table does not know.
    Fill(master.ItemData(), {R"("id": 9, "name": "{\"fields\": }, \"pk\"")", R"("id": 2, "from_the_future": 1)"});

    EXPECT_THAT(IdsOf(master.Item()), ElementsAre(9, 2));
    EXPECT_EQ(master.ItemData().GetData(9)->name, R"({"fields": }, "pk")");
    const support::ExpectedLog warning("MasterData MasterDataItem[3] is not found.");
    EXPECT_FALSE(master.ItemData().GetData(3));
}

TEST_F(MasterDataTest, ABadFileNamesItsTableAndLeavesTheOldRows)
{
    Fill(master.ItemData(), {R"("id": 1)"});
    // In turn: a repeated key, a row without "fields" (rows are counted from 1), a text cut off in
    // the middle, and an object where an array belongs.
    const std::pair<std::string, const char*> cases[] = {
        {File({R"("id": 4)", R"("id": 4)"}), "has the key 4 twice"},
        {R"([{"pk": 1}])", "has no \"fields\" in row 1"},
        {R"([{"fields": {"id")", "is not a JSON array"},
        {"{}", "is not a JSON array"},
    };
    for (const auto& [text, reason] : cases)
    {
        EXPECT_FALSE(master.ItemData().ExtractData(text, error));
        EXPECT_THAT(error, testing::AllOf(HasSubstr("MasterDataItem"), HasSubstr(reason)));
        // The row loaded before the loop must outlive every failed load, so a table may not be
        // emptied before the new text has been read whole.
        EXPECT_THAT(IdsOf(master.Item()), ElementsAre(1));
    }
}

TEST_F(MasterDataTest, LoadingReadsEveryFileOnceAndNamesAMissingOne)
{
    // `insert` reports false for a path already asked for, which catches a file read twice; the
    // count against `MAX` then catches a table that was never read.
    std::set<std::string> paths;
    const auto empty = [&](const std::string& path) -> std::optional<std::string> {
        EXPECT_TRUE(paths.insert(path).second) << path;
        return "[]";
    };
    EXPECT_TRUE(master.LoadTables(empty, error));
    EXPECT_EQ(std::ssize(paths), static_cast<int>(MasterDataTables::MasterDataType::MAX));

    // An empty optional stands for a file that is not there, while `[]` is a file without rows,
    // which loads.
    const auto withoutRanks = [](const std::string& path) -> std::optional<std::string> {
        return path.ends_with("player/rank.json") ? std::nullopt : std::optional("[]");
    };
    EXPECT_FALSE(master.LoadTables(withoutRanks, error));
    EXPECT_THAT(error, HasSubstr("MasterDataRank"));
}

TEST_F(MasterDataTest, UnknownIdsAnswerNothing)
{
    // The text names no table, so it fits the warnings of lookups in different tables.
    const support::ExpectedLog warnings("is not found");
    EXPECT_FALSE(master.GetEvolvedCharacter(7));
    EXPECT_EQ(master.GetCharacterLevelMaxLevelFromCharacterId(7), 0);
    EXPECT_EQ(master.CalculateDuplicatePointMax(7), 0);
    EXPECT_EQ(master.CalculateLimitBreakSphereCost({7}).Gold, 0);
    EXPECT_FALSE(master.GetGachaV2IsPaidOnlyByIdentityId(7));
    EXPECT_EQ(master.GetRaidInfoMaxPointByWorldId(7), 0);
}

TEST_F(MasterDataTest, ASpheresOwnPriceReplacesThePriceOfItsEffect)
{
    // Both spheres have the same effect and cost level and so share one base price, 100 gold and 2
    // of material 30; only sphere 2 also has a row of its own, 5 of material 30.
    const std::string moreHp = engine::Format(R"("effect_type": {}, "effect_value": 50, "cost_level": 1)",
                                              static_cast<int>(SPHERE_EFFECT_TYPE::ADD_HP));
    Fill(master.CharacterSphereEffectData(),
         {R"("master_sphere_id": 1, )" + moreHp, R"("master_sphere_id": 2, )" + moreHp});
    Fill(master.CharacterSphereRequiredMaterialBaseData(),
         {R"("id": 1, "material_type": 4, "count": 100, )" + moreHp,
          R"("id": 2, "material_type": 7, "material_id": 30, "count": 2, )" + moreHp});
    Fill(master.CharacterSphereRequiredMaterialData(),
         {R"("id": 1, "master_sphere_id": 2, "material_type": 7, "material_id": 30, "count": 5)"});

    // Sphere 1 is listed twice and counts twice: 2 * 100 = 200 gold and 2 * 2 = 4 of material 30.
    // Sphere 2 adds its own 5 and none of the base price, neither gold nor material, which makes
    // 9.
    const SphereCost cost = master.CalculateSphereCost({1, 2, 1});
    EXPECT_EQ(cost.Gold, 200);
    EXPECT_EQ(cost.Materials.at(30).count, 9);
    EXPECT_EQ(master.CalculateSphereCost({1}).Materials.at(30).count, 2) << "adding up must not alter the rows";
    // A price of its own leaves the effect alone: each sphere still adds its 50, 100 in all.
    EXPECT_THAT(master.CalculateSphereParameterBySphereIds({1, 2}), ElementsAre(100, 0, 0, 0));
}

TEST_F(MasterDataTest, ALimitBreakSphereCostsDuplicatePointsOrElseMaterials)
{
    // The spheres share cost level 3, so the flag alone decides which base table prices them: 4
    // points for sphere 1, 6 of material 8 for sphere 2.
    Fill(master.CharacterLimitBreakSphereData(), {R"("id": 1, "use_duplicate_point": true)", R"("id": 2)"});
    Fill(master.CharacterLimitBreakSphereEffectData(),
         {R"("master_sphere_id": 1, "cost_level": 3)", R"("master_sphere_id": 2, "cost_level": 3)"});
    Fill(master.CharacterLimitBreakSphereRequiredDuplicatePointBaseData(), {R"("cost_level": 3, "count": 4)"});
    Fill(master.CharacterLimitBreakSphereRequiredMaterialBaseData(),
         {R"("cost_level": 3, "material_type": 1, "material_id": 8, "count": 6)"});

    const SphereCost cost = master.CalculateLimitBreakSphereCost({1, 2});
    EXPECT_EQ(cost.DuplicatePoint, 4);
    EXPECT_EQ(cost.Materials.at(8).count, 6);
}

TEST_F(MasterDataTest, LoginRewardsComeByThePageThatHoldsTheDay)
{
    Fill(master.LoginBonusRewardGroupData(),
         {R"("id": 1, "group_id": 1, "day": 1)", R"("id": 2, "group_id": 1, "day": 2)",
          R"("id": 3, "group_id": 1, "day": 3)", R"("id": 4, "group_id": 2, "day": 3)"});

    // With two days to a page, day 2 falls on the page of days 1 and 2, and day 3 opens the next
    // one. Row 4 is also for day 3 but belongs to group 2, so it stays out.
    EXPECT_THAT(IdsOf(master.GetLoginBonusRewardLimitedRangeList(1, 2, 2)), ElementsAre(1, 2));
    EXPECT_THAT(IdsOf(master.GetLoginBonusRewardLimitedRangeList(1, 3, 2)), ElementsAre(3));
}

TEST_F(MasterDataTest, ADateWithoutTextNeverComesAndOnlyTheExactMarkerMeansNone)
{
    // Mission 1 has the marker and an empty text, mission 2 lacks the fields altogether; both must
    // read as `Never`.
    Fill(master.MissionMissionData(),
         {R"("id": 1, "_start_at": "None", "_closed_at": "")", R"("id": 2)",
          R"("id": 3, "_start_at": "2026-01-31 09:05:00", "_closed_at": "None")", R"("id": 4, "_closed_at": "none")"});
    const auto mission = [&](int id) { return master.MissionMissionData().GetData(id); };
    constexpr engine::DateTime Never = engine::DateTime::MaxValue();
    const support::ExpectedLog unreadable("cannot be read");

    for (const int id : {1, 2})
    {
        EXPECT_EQ(mission(id)->StartAt(), Never) << id;
        EXPECT_EQ(mission(id)->ClosedAt(), Never) << id;
        EXPECT_EQ(mission(id)->DevClosedAt(), Never) << id;
    }
    EXPECT_EQ(mission(3)->StartAt(), engine::DateTime(2026, 1, 31, 9, 5));
    EXPECT_EQ(mission(3)->ClosedAt(), Never);
    EXPECT_EQ(unreadable.Count(), 0) << "no text and \"None\" are no dates, not bad ones";
    // Called only for its warning. The count goes from 0 to 1 here, so the text is parsed when the
    // date is asked for.
    mission(4)->ClosedAt();
    EXPECT_EQ(unreadable.Count(), 1) << "a lower-case none is handed to the parser";
}

TEST_F(MasterDataTest, AFloorsConditionIsTheFirstInFileOrder)
{
    // Id 5 stands before the lower id 3 for the same event, so an answer of 5 shows that the place
    // in the file decides, not the id. An event without a row gives -1.
    Fill(master.DungeonQuestConditionData(),
         {R"("id": 5, "event_quest_id": 10)", R"("id": 3, "event_quest_id": 10)", R"("id": 7, "event_quest_id": 11)"});

    EXPECT_EQ(master.DungeonQuestConditionData().GetIdfromEventId(10), 5);
    EXPECT_EQ(master.DungeonQuestConditionData().GetIdfromEventId(11), 7);
    EXPECT_EQ(master.DungeonQuestConditionData().GetIdfromEventId(12), -1);
}
} // namespace master_data_test
