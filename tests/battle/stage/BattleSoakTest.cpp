#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "core/fsm/Fsm.h"
#include "engine/math/Random.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "support/QuestFixture.h"
#include "userdata/persist/PersistBattleResumeData.h"

// Seeded auto battles across the story, against the real server: no turn may stall.
// SOAK_BATTLES sets how many (a few by default), SOAK_SEED the first seed; scripts/soak runs the long form.
namespace battle_soak_test
{
constexpr int StoryQuests = 120;
/// Quests apart from one battle to the next, so that a few battles already reach several worlds.
constexpr int QuestStride = 13;
/// A turn that lasts longer than this, in frames, has stalled.
constexpr int StallFrames = 60 * 60;
constexpr int MaxTurns = 300;

int FromEnvironment(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

struct Battle
{
    int QuestId = 1;
    uint32_t Seed = 1;
};

std::vector<Battle> Battles()
{
    std::vector<Battle> battles;
    const int count = FromEnvironment("SOAK_BATTLES", 3);
    const int firstSeed = FromEnvironment("SOAK_SEED", 1);
    for (int index = 0; index < count; ++index)
        battles.push_back(
            {.QuestId = 1 + index * QuestStride % StoryQuests, .Seed = static_cast<uint32_t>(firstSeed + index)});
    return battles;
}

/// The story world that holds a quest, or nothing.
auto StoryWorld(int questId)
{
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    const auto quest = master.QuestQuestData().GetData(questId);
    const auto area = quest ? master.QuestAreaData().GetData(quest->area_id) : nullptr;
    return area ? master.QuestWorldData().GetData(area->world_id) : nullptr;
}

/// The story world of a quest with its course, by which the soak's summary counts: "3", or "3 hard".
std::string WorldOf(int questId)
{
    const auto world = StoryWorld(questId);
    if (!world)
        return "?";
    switch (world->Cource())
    {
    case QUEST_LEVEL::NORMAL: return engine::Format("{}", world->identity_id);
    case QUEST_LEVEL::HARD: return engine::Format("{} hard", world->identity_id);
    case QUEST_LEVEL::HELL: return engine::Format("{} hell", world->identity_id);
    }
    return "?";
}

class BattleSoak : public support::QuestFixture, public testing::WithParamInterface<Battle>
{
protected:
    /// Opens the whole story. A hard course is fought by the party as a player brings it there, trained by all the
    /// quests before; the normal courses by the starting party.
    static void OpenTheStory(int questId)
    {
        Command("all_quest_clear");
        const auto world = StoryWorld(questId);
        if (world && world->Cource() != QUEST_LEVEL::NORMAL)
            TrainParty(LevelOnTheHardCourse(world->identity_id));
    }

    static bool IsOver()
    {
        const std::string& state = StageCtrl::Instance()->Fsm->CurrentState().Name;
        return state == "QuestClear" || state == "Continue" || state == "GameOver";
    }

    /// Lets the auto battle play until the quest is won or lost, failing on a turn that never ends.
    static Outcome PlayOut(std::vector<std::string>* trace = nullptr)
    {
        GameMain::Instance()->AutoPlay = true;
        int turn = -1, frames = 0;
        return Await(
            [&] {
                const int now = TurnManager::Instance()->CurrentTurn;
                if (now != turn)
                {
                    turn = now, frames = 0;
                    if (trace)
                        trace->push_back(Digest());
                }
                // One report is enough: the wait ends with it rather than report again each frame.
                if (++frames > StallFrames)
                {
                    ADD_FAILURE() << "Turn " << turn << " has stalled. " << Describe();
                    return true;
                }
                if (turn > MaxTurns)
                {
                    ADD_FAILURE() << "The battle has not ended in " << MaxTurns << " turns. " << Describe();
                    return true;
                }
                return IsOver();
            },
            StallFrames * MaxTurns);
    }

    /// What the battle came to: the state, the turns, and every unit's place, health and state.
    static std::string Digest()
    {
        std::string digest =
            engine::Format("{} after {} turns in stage {} from seed {}",
                           StageCtrl::Instance()->Fsm->CurrentState().Name, TurnManager::Instance()->CurrentTurn,
                           StageCtrl::Instance()->CurrentStageNo(), StageCtrl::Instance()->RandomSeed);
        for (const MoveLine& line : UnitManager::Instance()->MoveLines)
        {
            for (const Ref<UnitBase>& unit : line.UnitList)
            {
                const auto fsm = unit ? unit->GetComponent<SorvaneLibrary::Fsm>() : nullptr;
                if (!fsm || !unit->DamageCtrl)
                    continue;
                digest += engine::Format("\n  {} {} hp {} at {}", unit->GetNode()->Name,
                                         fsm->IsReady() ? fsm->CurrentState().Name : "", unit->DamageCtrl->HP(),
                                         engine::ToJson(unit->Position).Dump());
            }
        }
        return digest;
    }

    /// Fights the quest again from a start reply and party. The server only tells the story's conversations.
    Outcome Replay(const std::string& startReply, const std::vector<BattleContext::PartyMemberInfo>& party,
                   std::vector<std::string>& trace)
    {
        if (Outcome signedIn = Restart(); !signedIn)
            return signedIn;
        // Nothing is saved of a battle that reports to nobody.
        PersistBattleResumeData::ResumeData.Delete();
        const Ref<BattleContext> context = BattleContext::ButtonInstance();
        context->QuestId = GetParam().QuestId;
        context->PartyNumber = 1;
        context->PartyMember = party;
        context->PacketQuestStart = PacketSystem::Instance()->CreatePacket<PacketObjectQuestStart>();
        if (!context->PacketQuestStart->JsonLoad(startReply))
            return testing::AssertionFailure() << "The start reply does not load again.";
        context->PacketQuestStart->ReParseFromJson();
        engine::Random::SetSeed(BattleSeed);
        if (Outcome entered = Enter(); !entered)
            return entered;
        if (Outcome played = PlayOut(&trace); !played)
            return played;
        trace.push_back(Digest());
        return testing::AssertionSuccess();
    }
};

TEST_P(BattleSoak, NeverStalls)
{
    const Battle battle = GetParam();
    BattleSeed = battle.Seed;
    StartSystems();
    ASSERT_TRUE(SignIn());
    OpenTheStory(battle.QuestId);
    ASSERT_TRUE(Depart(battle.QuestId));
    ASSERT_TRUE(PlayOut());
    const std::string digest = Digest();
    std::cout << engine::Format("battle quest {} seed {} in world {}: {}\n", battle.QuestId, battle.Seed,
                                WorldOf(battle.QuestId), digest.substr(0, digest.find('\n')));
}

// Rules draw only from the units' and the battle's own chance, never from the one that effects and loading share, so
// one quest fought twice from one seed must come out alike, turn by turn.
TEST_P(BattleSoak, RepeatsItsSeed)
{
    BattleSeed = GetParam().Seed;
    StartSystems();
    ASSERT_TRUE(SignIn());
    OpenTheStory(GetParam().QuestId);
    // The server gives the quest's waves; both fights start from that reply, without it.
    ASSERT_TRUE(Depart(GetParam().QuestId, {}, false));
    const Ref<BattleContext> context = BattleContext::Instance();
    const std::string startReply = context->PacketQuestStart->JsonSave();
    const auto party = context->PartyMember;

    // Both fights are compared at every turn, so that a failure shows the turn where they part.
    std::vector<std::string> first, second;
    ASSERT_TRUE(Replay(startReply, party, first));
    ASSERT_TRUE(Replay(startReply, party, second));
    const auto parted = std::ranges::mismatch(first, second);
    if (parted.in1 != first.end() || parted.in2 != second.end())
        EXPECT_EQ(parted.in1 != first.end() ? *parted.in1 : "the end",
                  parted.in2 != second.end() ? *parted.in2 : "the end")
            << "The fights part at turn record " << parted.in1 - first.begin();
}

INSTANTIATE_TEST_SUITE_P(Soak, BattleSoak, testing::ValuesIn(Battles()), [](const auto& info) {
    return engine::Format("Quest{}Seed{}", info.param.QuestId, info.param.Seed);
});
} // namespace battle_soak_test
