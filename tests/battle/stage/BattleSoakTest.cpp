#include "app/GameDateTimeSystem.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "core/fsm/Fsm.h"
#include "engine/math/Random.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/QuestRequests.h"
#include "support/Placements.h"
#include "support/QuestFixture.h"
#include "ui/home/QuestLaunch.h"
#include "userdata/persist/PersistBattleResumeData.h"

#include <algorithm>
#include <map>
#include <numeric>

// Seeded auto battles across every quest that the packed server tables hold for a player alone: the story, its hard
// courses, the event quests, both dungeons' floors and the quests of the raid, the ranking and the defence raid,
// against the real server: no turn may stall. SOAK_BATTLES sets how many (a few by default), SOAK_SEED the first seed,
// SOAK_CLOCK the game's time at each start; scripts/soak runs the long form.
namespace battle_soak_test
{
/// Quests apart from one battle to the next, so that a few battles already reach several worlds; the next number that
/// shares no factor with the round's length is taken, so that the battles go through every quest before one comes
/// again.
constexpr int QuestStride = 13;
/// A turn that lasts longer than this, in frames, has stalled.
constexpr int StallFrames = 60 * 60;
constexpr int MaxTurns = 300;

int FromEnvironment(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

/// A battle is a place in the round of quests, which the master data gives only once the game has started.
struct Battle
{
    int Index = 0;
    uint32_t Seed = 1;
    /// Set, the battle is the round's first quest of this kind rather than the one at its index.
    std::string Kind;
    /// The game's time at the battle's start, if not SOAK_CLOCK's or the real one.
    std::string Clock;
};

struct Quest
{
    QUEST_CATEGORY Category = QUEST_CATEGORY::STORY;
    int Id = 1;
    std::string Kind = "Story"; ///< As the packed quests name it.
};

/// The kinds of quest that a player fights alone with a party of their own, in the order of the round. A defence raid's
/// boss is fought once some player has found it, and is left out.
const std::vector<std::pair<std::string, QUEST_CATEGORY>> Kinds = {
    {"Story", QUEST_CATEGORY::STORY},     {"StoryHard", QUEST_CATEGORY::STORY},
    {"Event", QUEST_CATEGORY::EVENT},     {"OldDungeon", QUEST_CATEGORY::DUNGEON_OLD},
    {"Dungeon", QUEST_CATEGORY::DUNGEON}, {"Raid", QUEST_CATEGORY::RAID},
    {"Ranking", QUEST_CATEGORY::RANKING}, {"DefenceRaid", QUEST_CATEGORY::DEFENCE_RAID_QUEST},
    {"Arena", QUEST_CATEGORY::PVP},
};

/// Every such quest of the packed content: the story with its hard courses, then the event quests, both dungeons'
/// floors, the quests of the raid, the ranking and the defence raid, and the arena's round, each kind in order.
std::vector<Quest> Round()
{
    std::vector<Quest> round;
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    for (const auto& [kind, category] : Kinds)
    {
        std::vector<Quest> quests;
        for (const support::PlacedStage& stage : support::PlacedStages())
        {
            if (stage.Kind != kind || stage.Number != 1)
                continue;
            const auto boss = category == QUEST_CATEGORY::DEFENCE_RAID_QUEST
                                  ? master.DefenceRaidQuestData().GetData(stage.QuestId, true)
                                  : nullptr;
            if (!boss || !boss->is_boss)
                quests.push_back({category, stage.QuestId, kind});
        }
        std::ranges::sort(quests, {}, &Quest::Id);
        round.insert(round.end(), quests.begin(), quests.end());
    }
    return round;
}

/// Whether the quest goes by requests of its own kind, which the game's launch makes.
bool IsLaunched(QUEST_CATEGORY category)
{
    return category != QUEST_CATEGORY::STORY && category != QUEST_CATEGORY::EVENT &&
           category != QUEST_CATEGORY::DUNGEON_OLD && category != QUEST_CATEGORY::PVP;
}

Quest QuestOf(const Battle& battle)
{
    const std::vector<Quest> round = Round();
    if (!battle.Kind.empty())
    {
        const auto quest = std::ranges::find(round, battle.Kind, &Quest::Kind);
        return quest == round.end() ? Quest{} : *quest;
    }
    const int length = static_cast<int>(round.size());
    int stride = QuestStride;
    while (std::gcd(stride, length) != 1)
        ++stride;
    return round[static_cast<size_t>(battle.Index) * stride % length];
}

std::vector<Battle> Battles()
{
    std::vector<Battle> battles;
    const int count = FromEnvironment("SOAK_BATTLES", 3);
    const int firstSeed = FromEnvironment("SOAK_SEED", 1);
    for (int index = 0; index < count; ++index)
        battles.push_back({.Index = index, .Seed = static_cast<uint32_t>(firstSeed + index)});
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

/// Where a quest lies, by which the soak's summary counts: "3" or "3 hard" for the story, "event 7" for the event or
/// old dungeon of that world, and the kind of the others ("Dungeon", "Raid", "Ranking", "DefenceRaid").
std::string WorldOf(const Quest& quest)
{
    if (quest.Category == QUEST_CATEGORY::EVENT || quest.Category == QUEST_CATEGORY::DUNGEON_OLD)
    {
        const auto row = MasterDataSystem::Instance()->QuestEventQuestData().GetData(quest.Id);
        return engine::Format("event {}", row ? row->world_id : 0);
    }
    if (quest.Category != QUEST_CATEGORY::STORY)
        return quest.Kind;
    const auto world = StoryWorld(quest.Id);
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
    void TearDown() override
    {
        EXPECT_TRUE(Logged.IsQuiet()) << "in quest " << QuestOf(GetParam()).Id << " from seed " << GetParam().Seed;
        QuestFixture::TearDown();
    }

    support::UnexpectedLog Logged;

    /// Signs a fresh device in: the server refuses a device that it does not know, which the game takes as its cue to
    /// sign up, and says so in a warning.
    static Outcome SignUp()
    {
        const support::ExpectedLog unknownDevice("/api/player/signin is failed. Code : 403");
        return SignIn();
    }

    /// Sets the server's clock and the game's to a time of the game's own zone, before the sign-up.
    void StartAtItsClock()
    {
        const char* soakClock = std::getenv("SOAK_CLOCK");
        const std::string clock = !GetParam().Clock.empty() ? GetParam().Clock : soakClock ? soakClock : "";
        if (clock.empty())
            return;
        const auto now = engine::DateTime::Parse(clock);
        ASSERT_TRUE(now) << "no time: " << clock;
        Command("set_clock", engine::Format(R"({{"now":"{}"}})", now->ToString()));
        engine::WallClock::Set(*now - engine::TimeSpan(GameDateTimeSystem::TargetTimezoneHour,
                                                       GameDateTimeSystem::TargetTimezoneMinute, 0));
    }

    /// Moves the server's clock on, and the game's if it was set, then starts the game again: a jump of a day or more
    /// outlives the last sign-in's token, which the game answers by going back to its title, as for a player who comes
    /// back after as long.
    void Travel(const engine::DateTime& now)
    {
        Command("set_clock", engine::Format(R"({{"now":"{}"}})", now.ToString()));
        engine::WallClock::Advance(now - GameDateTimeSystem::Now());
        ASSERT_TRUE(Restart());
    }

    /// Opens the whole story, and the quest if it is an event's. A hard course is fought by the party as a player
    /// brings it there, trained by all the quests before; the normal courses by the starting party, and the events
    /// and floors by a party that has grown through the story.
    void OpenTheStory(const Quest& quest)
    {
        Command("all_quest_clear");
        Category = quest.Category;
        if (quest.Category == QUEST_CATEGORY::STORY)
        {
            const auto world = StoryWorld(quest.Id);
            if (world && world->Cource() != QUEST_LEVEL::NORMAL)
                TrainParty(LevelOnTheHardCourse(world->identity_id));
            return;
        }
        if (quest.Category == QUEST_CATEGORY::DUNGEON)
            OpenFloor(quest.Id);
        else if (quest.Category == QUEST_CATEGORY::EVENT || quest.Category == QUEST_CATEGORY::DUNGEON_OLD)
            OpenEventQuest(quest.Id);
        else if (quest.Category == QUEST_CATEGORY::PVP)
            OpenArenaWeek();
        else
            OpenEventTime(quest.Category);
        TrainParty(LevelOnTheHardCourse(StoryWorld(LastStoryQuest())->identity_id));
    }

    static int LastStoryQuest()
    {
        int last = 0;
        for (const auto& quest : MasterDataSystem::Instance()->QuestQuest())
            last = std::max(last, quest->id);
        return last;
    }

    /// Meets what the server asks of a floor of the dungeon: the rank that opens its world, and the floors above.
    static void OpenFloor(int questId)
    {
        const MasterDataSystem& master = *MasterDataSystem::Instance();
        const auto floor = master.DungeonQuestData().GetData(questId);
        if (!floor)
            return;
        if (const auto world = master.DungeonWorldData().GetData(floor->world_id); world && world->release_rank > 1)
            Command("change_rank", engine::Format(R"({{"rank":{}}})", world->release_rank));
        for (auto above = master.DungeonQuestData().GetData(floor->pre_quest_id, true); above;
             above = master.DungeonQuestData().GetData(above->pre_quest_id, true))
            Command("clear_dungeon", engine::Format(R"({{"quest_id":{}}})", above->id));
    }

    /// Moves the server's clock to a time at which the quests of the raid, the ranking or the defence raid run: the
    /// last day of a raid's edition only pays rewards, and the ranking runs during its hours of the day.
    void OpenEventTime(QUEST_CATEGORY category)
    {
        const char* list = category == QUEST_CATEGORY::RAID      ? "/api/raid/world_list"
                           : category == QUEST_CATEGORY::RANKING ? "/api/vsraid/world_list"
                                                                 : "/api/defence_raid/world_list";
        const std::optional<engine::Json> answer = Fetch(list);
        ASSERT_TRUE(answer && (*answer)["worlds"].Size() > 0) << list;
        const engine::Json& world = (*answer)["worlds"].Items().front();
        if (category == QUEST_CATEGORY::RANKING)
        {
            constexpr int Noon = 12;
            Travel(engine::DateTime::ParseOr(world["start_at"].AsString()).Date().AddHours(Noon));
            return;
        }
        const char* player = category == QUEST_CATEGORY::RAID ? "raid_player" : "defence_raid_player";
        if (world[player]["is_reward_open"].AsBool())
            Travel(engine::DateTime::ParseOr(world["reward_closed_at"].AsString()).AddSeconds(1).AddHours(12));
    }

    /// Moves the server's clock out of the arena's day of rewards, on which no round starts, into the next week's
    /// first day: the arena's fights close at the end of Saturday.
    void OpenArenaWeek()
    {
        const std::optional<engine::Json> answer = Fetch("/api/vsplayer/world_list");
        ASSERT_TRUE(answer && (*answer)["worlds"].Size() > 0) << "/api/vsplayer/world_list";
        const engine::Json& world = (*answer)["worlds"].Items().front();
        if (GameDateTimeSystem::Now() <= engine::DateTime::ParseOr(world["quest_closed_at"].AsString()))
            return;
        const auto nextWeek =
            engine::DateTime::ParseOr(world["reward_closed_at"].AsString()).AddSeconds(1).AddHours(12);
        Travel(nextWeek);
    }

    /// Meets what the server asks of an event quest before it lets the party in: the rank and story of its
    /// conditions, the floor above, and an opening paid for in sapphires.
    static void OpenEventQuest(int questId)
    {
        const MasterDataSystem& master = *MasterDataSystem::Instance();
        for (const auto& condition : master.EventQuestCondition())
        {
            if (condition->event_quest_id == questId && condition->rank > 1)
                Command("change_rank", engine::Format(R"({{"rank":{}}})", condition->rank));
        }
        if (const auto row = master.QuestEventQuestData().GetData(questId); row && row->pre_quest_id != 0)
            Command("clear_event_quest", engine::Format(R"({{"quest_id":{}}})", row->pre_quest_id));
        if (const auto opening = master.EventTimeConditionData().GetData(questId, true))
        {
            Command("money", engine::Format(R"({{"quantity":{}}})", opening->coin_count));
            const std::string refusal =
                Ask("/api/eventquest/open_quest", engine::Format(R"({{"quest_id":{},"is_coin":true}})", questId));
            EXPECT_EQ(refusal, "") << "The quest " << questId << " does not open.";
        }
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
        if (IsLaunched(Category))
        {
            // These go by requests of their own, which the game's own resume makes again from the start request, for
            // the player's party.
            FetchPlayer();
            PersistBattleResumeData::BattleResumeData record;
            record.QuestCategory = Category;
            record.QuestId = QuestOf(GetParam()).Id;
            record.PartyNumber = 1;
            record.QuestStartJSON = startReply;
            if (!quest_launch::Resume(record, false))
                return testing::AssertionFailure() << "The start reply does not load again.";
            BattleContext::Instance()->ResumeDataExist = false;
            BattleContext::Instance()->PartyMember = party;
        }
        else
        {
            const Ref<BattleContext> context = BattleContext::ButtonInstance();
            context->QuestCategory = Category;
            context->QuestId = QuestOf(GetParam()).Id;
            context->PartyNumber = 1;
            context->PartyMember = party;
            if (Category == QUEST_CATEGORY::STORY)
                context->PacketQuestStart = PacketSystem::Instance()->CreatePacket<PacketObjectQuestStart>();
            else
                context->PacketQuestStart = PacketSystem::Instance()->CreatePacket<PacketObjectEventquestStart>();
            if (!context->PacketQuestStart->JsonLoad(startReply))
                return testing::AssertionFailure() << "The start reply does not load again.";
            context->PacketQuestStart->ReParseFromJson();
        }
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
    StartAtItsClock();
    ASSERT_TRUE(SignUp());
    const Quest quest = QuestOf(battle);
    OpenTheStory(quest);
    ASSERT_TRUE(Depart(quest.Id)) << "quest " << quest.Id;
    ASSERT_TRUE(PlayOut());
    const std::string digest = Digest();
    std::cout << engine::Format("battle quest {} {} seed {} in world {}: {}\n", quest.Kind, quest.Id, battle.Seed,
                                WorldOf(quest), digest.substr(0, digest.find('\n')));
}

// Rules draw only from the units' and the battle's own chance, never from the one that effects and loading share, so
// one quest fought twice from one seed must come out alike, turn by turn.
TEST_P(BattleSoak, RepeatsItsSeed)
{
    BattleSeed = GetParam().Seed;
    StartSystems();
    const Quest quest = QuestOf(GetParam());
    // The game keeps no start of an arena's round to fight it again from: its opponent is the one the menu chose.
    if (quest.Category == QUEST_CATEGORY::PVP)
        GTEST_SKIP() << "An arena round cannot be fought again from its start.";
    StartAtItsClock();
    ASSERT_TRUE(SignUp());
    OpenTheStory(quest);
    // The server gives the quest's waves; both fights start from that reply, without it.
    ASSERT_TRUE(Depart(quest.Id, {}, false));
    const Ref<BattleContext> context = BattleContext::Instance();
    const std::string startReply = quest_launch::StartRequestOf(*context)->JsonSave();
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
    return engine::Format("Battle{}Seed{}", info.param.Index, info.param.Seed);
});

// The arena's week closes at the end of Saturday, and its Sunday only pays rewards: a round begun on Sunday, just after
// the close or at noon, waits for the next week, more than a day on.
INSTANTIATE_TEST_SUITE_P(Sunday, BattleSoak,
                         testing::Values(Battle{.Kind = "Arena", .Clock = "2027-01-10 00:30:00"},
                                         Battle{.Kind = "Arena", .Clock = "2027-01-10 12:00:00"}),
                         [](const auto& info) {
                             return engine::Format("Arena{}", info.index == 0 ? "AfterTheClose" : "AtNoon");
                         });
} // namespace battle_soak_test
