/*
 * Checks how a battle is prepared from its data: how party abilities raise attack, which stage a
 * resume record leads to, and how a faulty quest reply is reported. The cases build a context with
 * Prepare, change the data in it, and only then let the battle read it, so the change has to come
 * before InitUserData or Enter. The parameterised case loads the battle scene from a spoiled
 * reply, answers the dialog and compares the log levels.
 */
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "support/BattleFixture.h"
#include "userdata/persist/PersistBattleResumeData.h"

namespace set_up_test
{
class SetUpTest : public support::BattleFixture
{
};

TEST_F(SetUpTest, PartyBonusesGrowWithTheKinAndOnlyTheBestCounts)
{
    const Ref<BattleContext> context =
        Prepare({.Party = {{.Attack = 1000}, {}, {.Model = "pl0002"}, {.Model = "pl0003"}}});
    context->InitUserData();
    BattleDataCharacter& fencer = *context->PlayerBattleDataCharacterList.front();
    // Attack is set by hand after InitUserData, so the correction starts from exactly 1000
    // whatever the set up worked out.
    fencer.atkTotal = 1000;
    fencer.abilitySkillId = {SkillEffectID::FENCER_NUM_ATK_PERUP, SkillEffectID::FENCER_NUM_ATK_PERUP};
    fencer.abilitySkillValue = {300, 500};
    BattleContext::CorrectAbility(context->PlayerBattleDataCharacterList);
    // 1150 is the 1000 from above raised by 15 percent; the tolerance of 1 leaves room for
    // rounding.
    EXPECT_NEAR(fencer.atkTotal, 1150, 1);
}

TEST_F(SetUpTest, AResumeRecordOfAStageThatDoesNotExistIsNoRecord)
{
    const Ref<BattleContext> context = Prepare({.Stages = {{}, {}}});
    context->PacketQuestFinish = PacketSystem::Instance()->CreatePacket<PacketObjectQuestFinish>();
    context->ResumeDataExist = true;
    PersistBattleResumeData::CreateResumeData();
    // The quest has two stages, so 7 lies past the end and the battle must open at stage 1
    // although a record is said to exist.
    PersistBattleResumeData::GetResumeData()->StageNo = 7;
    ASSERT_TRUE(Enter());
    EXPECT_EQ(StageCtrl::Instance()->CurrentStageNo(), 1);
}

using Damage = void (*)(std::vector<api::stage_info>&);

struct BrokenReply
{
    // A plain function pointer, which is why the lambdas below capture nothing and carry a unary
    // plus to convert them.
    Damage Spoil;
    // A fault the reply shows on reading is the server's and only warned of; one found in what the game built from it
    // is the game's own error.
    engine::Log::Level Level;
};

class BrokenReplyTest : public support::BattleFixture, public testing::WithParamInterface<BrokenReply>
{
};

TEST_P(BrokenReplyTest, ShowsAnErrorAndLeaves)
{
    const support::ExpectedLog complaint("The battle cannot be set up");
    std::vector<engine::Log::Level> levels;
    // Every matching line adds its level, so the comparison with a one-element vector at the end
    // also proves that the complaint is logged exactly once.
    const engine::Log::Listener listener([&levels](engine::Log::Level level, const std::string& line) {
        if (line.find("The battle cannot be set up") != std::string::npos)
            levels.push_back(level);
    });
    const Ref<BattleContext> context = Prepare({});
    GetParam().Spoil(context->PacketQuestStart->ReceiveData->stage_infos);
    context->InitUserData();
    engine::Scenes::Load("battle");
    ASSERT_TRUE(Press("はい"));
    EXPECT_TRUE(AwaitLeaving());
    EXPECT_EQ(levels, std::vector{GetParam().Level});
}

using enum engine::Log::Level;
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenReplyTest,
    testing::Values(
        BrokenReply{+[](std::vector<api::stage_info>& stages) { stages.clear(); }, Warning},
        BrokenReply{+[](std::vector<api::stage_info>& stages) { stages[0].quest_stage.bg_set_id = "bg999_99"; }, Error},
        BrokenReply{+[](std::vector<api::stage_info>& stages) { stages[0].enemy_list[0].enemy.model_id = "em999_01"; },
                    Error},
        BrokenReply{+[](std::vector<api::stage_info>& stages) { stages[0].enemy_list[0].enemy.model_id = "../secret"; },
                    Warning}));
} // namespace set_up_test
