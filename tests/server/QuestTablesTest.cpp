#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/TextTables.h"
#include "server/PackedServerTables.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string_view>

namespace quest_tables_test
{
constexpr int BattleScene = 2;
constexpr int WorldConversations = 1;

// The packed tables, with the questions that these tests ask of them.
struct PackedTables : PackedServerTables
{
    std::set<std::string> ArenasOf(server::QuestKind kind, std::initializer_list<int> ids) const
    {
        std::set<std::string> arenas;
        for (const int id : ids)
        {
            const server::QuestRow* quest = Tables.FindQuest(kind, id);
            EXPECT_TRUE(quest) << "no quest " << id;
            for (const server::StageRow& stage : quest ? quest->stages : std::vector<server::StageRow>())
                arenas.insert(stage.stage.bg_set_id);
        }
        return arenas;
    }
};

class QuestTables : public testing::Test
{
protected:
    static void SetUpTestSuite() { Packed = std::make_unique<PackedTables>(); }
    static void TearDownTestSuite() { Packed.reset(); }

    static inline std::unique_ptr<PackedTables> Packed;
};

// The raid, the ranking event, dungeons and shared battles look up the same conversations as the story, by stage
// (only the defence raid has conversations of its own): a story world's opening words must name a stage of the story's
// own quest and of no other.
TEST_F(QuestTables, AStoryConversationOpensOnlyTheStoryStageThatItNames)
{
    int checked = 0;
    for (const auto& conversation : Packed->Master.ConversationInfoData().LDatas)
    {
        if (conversation->scene_id != BattleScene || conversation->battle_quest_category != WorldConversations)
            continue;
        ++checked;
        std::vector<std::string> holders;
        for (const server::QuestRow& quest : Packed->Tables.Quests)
        {
            if (quest.kind == server::QuestKind::DefenceRaid)
                continue;
            for (const server::StageRow& stage : quest.stages)
                if (stage.stage.id == conversation->battle_quest_target_id)
                    holders.push_back(std::to_string(static_cast<int>(quest.kind)) + ":" + std::to_string(quest.id));
        }
        EXPECT_EQ(holders, std::vector<std::string>{"0:" + std::to_string(conversation->battle_quest_target_id / 10)})
            << "conversation " << conversation->id;
    }
    EXPECT_GT(checked, 0);
}

// The basilisks' nest has a place of its own, not the ice dragon's snowfield.
TEST_F(QuestTables, TheBasilisksNestIsNotFoughtOnTheIceDragonsSnowfield)
{
    using enum server::QuestKind;
    const auto nest = Packed->ArenasOf(Event, {3601, 3602, 3603, 3604, 3605, 3606, 3607, 3608});
    const auto trial = Packed->ArenasOf(Event, {1201, 1202, 1203, 1204, 1205});
    for (const std::string& arena : nest)
        EXPECT_FALSE(trial.contains(arena)) << arena;
}

// A shield bearer turns its shield to the heroes and takes no blow head on, so the first world's fort sets no more than
// one in a stage on either course: two would hold a stage up for round after round.
TEST_F(QuestTables, TheFirstWorldSetsNoMoreThanOneShieldBearerInAStage)
{
    constexpr std::string_view ShieldBearer = "em005";
    constexpr int HardFirstQuest = 61;
    int bearers = 0;
    for (const int first : {1, HardFirstQuest})
        for (int id = first; id < first + 12; ++id)
        {
            const server::QuestRow* quest = Packed->Tables.FindQuest(server::QuestKind::Story, id);
            ASSERT_TRUE(quest) << "no quest " << id;
            for (const server::StageRow& stage : quest->stages)
            {
                int inStage = 0;
                for (const server::Placement& enemy : stage.enemies)
                {
                    const auto row = Packed->Master.EnemyData().GetData(enemy.id);
                    ASSERT_TRUE(row) << "an unknown enemy " << enemy.id;
                    inStage += row->model_id().starts_with(ShieldBearer);
                }
                EXPECT_LE(inStage, 1) << "stage " << stage.stage.id;
                bearers += inStage;
            }
        }
    EXPECT_GT(bearers, 0);
}

// A giant stands in a story quest with its family's chieftain skills, as the warband event's spider fights: the story's
// giant spider must therefore catch and chain steal on both courses, under its chieftain's appear type.
TEST_F(QuestTables, TheStorysGiantSpiderFightsAsAChieftain)
{
    constexpr std::string_view Spider = "em042";
    constexpr int Giant = 1, SpiderChieftain = 4201;
    int giants = 0;
    for (const server::QuestRow& quest : Packed->Tables.Quests)
    {
        if (quest.kind != server::QuestKind::Story)
            continue;
        for (const server::StageRow& stage : quest.stages)
            for (const server::Placement& enemy : stage.enemies)
            {
                const auto row = Packed->Master.EnemyData().GetData(enemy.id);
                ASSERT_TRUE(row) << "an unknown enemy " << enemy.id;
                if (!row->model_id().starts_with(Spider) || row->type_id() != Giant)
                    continue;
                EXPECT_EQ(enemy.position.unit_appear_type, SpiderChieftain) << "stage " << stage.stage.id;
                ++giants;
            }
    }
    EXPECT_GT(giants, 0);
}

} // namespace quest_tables_test
