/*
 * Runs the game against a local server with a data folder of its own, and brings it into a battle.
 * Depart restarts the systems, signs in and refreshes the player, then starts the quest by one of
 * three routes picked by Category, and seeds the rolls just before the battle loads. Post and its
 * callers talk to the same server directly, so what they change there reaches the game's own copy
 * of the player only when it fetches again. Both ways find the server through the static
 * UrlBaseOverride, which the constructor sets and the destructor clears.
 */
#include "support/QuestFixture.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/BattleContext.h"
#include "engine/math/Random.h"
#include "engine/platform/Digest.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DebugRequests.h"
#include "net/api/requests/QuestRequests.h"
#include "ui/home/QuestLaunch.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataArena.h"
#include "userdata/persist/PersistBattleResumeData.h"

#include <httplib.h>

namespace support
{
namespace quest_fixture
{
constexpr int PartySize = 4;

// Compares through the master table, since an owned character carries only an id. The first match
// wins, and null means that the player owns none.
Shared<UserDataCharacter> OwnedCharacter(const UserDataUser& user, const std::string& model)
{
    for (const Shared<UserDataCharacter>& character : user.characters)
    {
        const auto row = MasterDataSystem::Instance()->CharacterData().GetData(character->character_id);
        if (row && row->model_id == model)
            return character;
    }
    return nullptr;
}

void GatherParty(BattleContext& context, const std::vector<std::string>& heroModels)
{
    const UserDataUser& user = *UserDataSystem::Instance()->GetUserData();
    // The start request sends this number even when named heroes fill the context, so the named
    // party exists only on the game's side.
    context.PartyNumber = 1;
    const auto join = [&](const Shared<UserDataCharacter>& character) {
        context.PartyMember.push_back({.PlayerId = user.player->id,
                                       .Character = character,
                                       .Equipments = user.GetCharacterEquipments(character->id)});
    };
    for (const std::string& model : heroModels)
    {
        if (const auto character = OwnedCharacter(user, model))
            join(character);
        else
            ADD_FAILURE() << "The player owns no " << model;
    }
    // Named heroes never mix with the saved party, not even when none of them was found.
    if (!heroModels.empty())
        return;
    for (int position = 1; position <= PartySize; ++position)
    {
        // Empty positions are skipped, so the party may have fewer than four members.
        if (const auto character = user.GetPartyCharacter(context.PartyNumber, position))
            join(character);
    }
}

/// The kinds of quest that go by requests of their own, which the game's launch makes.
bool IsLaunched(QUEST_CATEGORY category)
{
    // The arena is not among these, because Depart sends it to StartArenaRound.
    return category == QUEST_CATEGORY::RAID || category == QUEST_CATEGORY::RANKING ||
           category == QUEST_CATEGORY::DUNGEON || category == QUEST_CATEGORY::DEFENCE_RAID_QUEST;
}

void RequestStart(BattleContext& context)
{
    // Event quests and the old dungeon's floors go by requests of their own with the story's records.
    if (context.QuestCategory == QUEST_CATEGORY::STORY)
    {
        context.PacketQuestStart = PacketSystem::Instance()->CreatePacket<PacketObjectQuestStart>();
        context.PacketQuestFinish = PacketSystem::Instance()->CreatePacket<PacketObjectQuestFinish>();
    }
    else
    {
        context.PacketQuestStart = PacketSystem::Instance()->CreatePacket<PacketObjectEventquestStart>();
        context.PacketQuestFinish = PacketSystem::Instance()->CreatePacket<PacketObjectEventquestFinish>();
    }
    // Set ahead of the resume branch, since a resumed battle needs its finish request filled in as
    // well.
    context.PacketQuestFinish->SendData->quest_id = context.QuestId;
    context.ResumeDataExist = PersistBattleResumeData::CheckResumeData(context.QuestCategory, context.QuestId);
    if (context.ResumeDataExist)
    {
        // A resumed battle sends no start request: the answer saved with it is loaded into the
        // packet instead.
        context.PacketQuestStart->JsonLoad(PersistBattleResumeData::GetResumeData()->QuestStartJSON);
        context.PacketQuestStart->ReParseFromJson();
        return;
    }
    *context.PacketQuestStart->SendData = {.quest_id = context.QuestId, .party_number = context.PartyNumber};
    context.PacketQuestStart->Send();
}

/// Sends a request of the game's API behind the game's back, as the signed-in player unless another token is given.
httplib::Result Post(const std::string& path, const std::string& body, const std::string& token = "")
{
    // The game's own requests wait as long as its time-outs; a loaded machine may take longer than the client's
    // default five seconds over a command that rewrites the whole player.
    constexpr auto Patience = std::chrono::seconds(60);
    // An empty token means the signed-in player's own, so sign in before calling without one.
    const httplib::Headers headers = {
        {"Authorization", "velmar " + (token.empty() ? NewAuthSystem::Instance()->AccessToken : token)}};
    httplib::Client client(PacketSystem::UrlBaseOverride);
    client.set_read_timeout(Patience);
    return client.Post(path, headers, body, "application/json");
}

} // namespace quest_fixture

QuestFixture::QuestFixture()
    : _serverData(std::filesystem::temp_directory_path() / ("vantorin-quest-" + engine::NewGuid())),
      _server(_serverData, {"--seed", "1", "--debug-api"})
{
    PacketSystem::UrlBaseOverride = _server.Url();
}

QuestFixture::~QuestFixture()
{
    // The server stops first, so that it no longer uses the folder when that is removed.
    _server.Stop();
    PacketSystem::UrlBaseOverride.clear();
    std::filesystem::remove_all(_serverData);
}

QuestFixture::Outcome QuestFixture::SignIn()
{
    PacketSystem::Instance()->Initialize();
    NewAuthSystem& auth = *NewAuthSystem::Instance();
    auth.StartAuth();
    // Ends at whichever comes first: a new player has to sign up, while a known one is ready at
    // once and skips that step.
    if (Outcome known = Await([&] { return auth.NeedSignUp() || auth.IsReady(); }); !known)
        return known;
    if (auth.NeedSignUp())
        auth.RequestSignup("テスト");
    return Await([&] { return auth.IsReady(); });
}

UserDataPlayer QuestFixture::FetchPlayer()
{
    UserDataSystem& users = *UserDataSystem::Instance();
    const auto request = users.RequestUpdateUserData();
    EXPECT_TRUE(Await([&] { return request->IsSuccess; }));
    // Returns a copy, which later updates leave alone; comparing one taken before a battle with
    // one taken after it therefore works. A failed request marks the test and still returns the
    // record held so far.
    return *users.GetUserData()->player;
}

void QuestFixture::TrainParty(int level)
{
    // The heroes' ids come from the game's copy, so that is refreshed first. It does not show the
    // new levels until the next fetch.
    FetchPlayer();
    const UserDataUser& user = *UserDataSystem::Instance()->GetUserData();
    for (int position = 1; position <= quest_fixture::PartySize; ++position)
    {
        if (const auto hero = user.GetPartyCharacter(1, position))
            Command("level_up",
                    engine::Format(R"({{"character_player_character_id":"{}","level":{}}})", hero->id, level));
    }
}

int QuestFixture::LevelOnTheHardCourse(int world)
{
    constexpr int AfterTheNormalCourse = 45, UnevolvedHighest = 50;
    return world == 1 ? AfterTheNormalCourse : UnevolvedHighest;
}

void QuestFixture::Command(const std::string& name, const std::string& body, const std::string& token)
{
    const std::string refusal = Ask("/api/debug/" + name, body, token);
    // A fatal assertion leaves only this function; the caller runs on unless it checks for the
    // failure itself.
    ASSERT_TRUE(refusal.empty()) << name << ": " << refusal;
}

std::string QuestFixture::Ask(const std::string& path, const std::string& body, const std::string& token)
{
    const auto answer = quest_fixture::Post(path, body, token);
    // Keeps a lost connection apart from a refusal, which gives the server's own words.
    if (!answer)
        return "no answer";
    return answer->status == 200 ? "" : answer->body;
}

std::optional<engine::Json> QuestFixture::Fetch(const std::string& path, const std::string& body,
                                                const std::string& token)
{
    const auto answer = quest_fixture::Post(path, body, token);
    // Nothing also comes back when the body of a good answer is not JSON.
    if (!answer || answer->status != 200)
        return std::nullopt;
    return engine::Json::Parse(answer->body);
}

std::vector<std::string> QuestFixture::SignUpOthers(int count, std::vector<std::string>* tokens)
{
    std::vector<std::string> playerIds;
    for (int other = 0; other < count; ++other)
    {
        // Takes one text out of an answer, or an empty one if the request failed or the reply was
        // not JSON.
        const auto field = [](const httplib::Result& answer, const char* name) {
            const auto reply = answer && answer->status == 200 ? engine::Json::Parse(answer->body) : std::nullopt;
            return reply ? (*reply)[name].AsString() : std::string();
        };
        const std::string secret = "another-players-secret-" + engine::NewGuid();
        // Three steps build on each other: the secret registers a device, device and secret buy an
        // access token, and the token signs the player up.
        const std::string device = field(
            quest_fixture::Post("/auth/register", engine::Format(R"({{"secret_key":"{}"}})", secret)), "device_id");
        const std::string token =
            field(quest_fixture::Post("/auth/accesstoken",
                                      engine::Format(R"({{"device_id":"{}","secret_key":"{}"}})", device, secret)),
                  "access_token");
        const std::string playerId =
            field(quest_fixture::Post("/api/player/signup", engine::Format(R"({{"name":"ほか{}"}})", other), token),
                  "player_id");
        EXPECT_FALSE(playerId.empty()) << "player " << other << " was not signed up";
        playerIds.push_back(playerId);
        // Tokens are appended and never cleared. In a list that was empty before, token i belongs
        // to player i.
        if (tokens)
            tokens->push_back(token);
    }
    return playerIds;
}

QuestFixture::Outcome QuestFixture::Restart()
{
    StartSystems();
    return SignIn();
}

template <class Command>
QuestFixture::Outcome QuestFixture::SendCommand(const std::function<void(Command&)>& fill)
{
    // Every command pays for a restart and a sign-in of its own.
    if (Outcome restarted = Restart(); !restarted)
        return restarted;
    const Ref<Command> command = PacketSystem::Instance()->CreatePacket<Command>();
    // Calling an empty function would throw, and some commands have nothing to fill in.
    if (fill)
        fill(*command);
    command->Send();
    return Await([&] { return command->IsSuccess; });
}

QuestFixture::Outcome QuestFixture::ReceiveEveryCharacter()
{
    return SendCommand<PacketObjectDebugAddAllCharacter>();
}

QuestFixture::Outcome QuestFixture::ClearStoryUpTo(int questId)
{
    // Clears in story order and stops at the first failure. ClearStoryUpTo(3) sends quests 1, 2
    // and 3, with a restart before each; 0 sends nothing and succeeds.
    for (int quest = 1; quest <= questId; ++quest)
    {
        const auto clear = [quest](PacketObjectDebugQuestClear& command) { command.SendData->quest_id = quest; };
        if (Outcome cleared = SendCommand<PacketObjectDebugQuestClear>(clear); !cleared)
            return cleared;
    }
    return testing::AssertionSuccess();
}

QuestFixture::Outcome QuestFixture::Depart(int questId, const std::vector<std::string>& heroModels, bool awaitFlick)
{
    if (Outcome restarted = Restart(); !restarted)
        return restarted;
    FetchPlayer();

    // These routes pass on only the number of the first party, so named heroes would be dropped
    // silently.
    if ((quest_fixture::IsLaunched(Category) || Category == QUEST_CATEGORY::PVP) && !heroModels.empty())
        return testing::AssertionFailure()
               << "A raid, ranking, dungeon, defence raid or arena goes with the first party.";
    if (Category == QUEST_CATEGORY::PVP)
    {
        if (Outcome started = StartArenaRound(); !started)
            return started;
    }
    else if (quest_fixture::IsLaunched(Category))
    {
        quest_launch::Start({.QuestCategory = Category, .QuestId = questId, .PartyNumber = 1});
        const Ref<BattleContext> launched = BattleContext::Instance();
        const Ref<PacketObject> start = quest_launch::StartRequestOf(*launched);
        if (Outcome started = Await([&] { return start->IsSuccess; }); !started)
            return started;
        // Confirmed only once the start request has succeeded, as the battle builds on its answer.
        quest_launch::Confirm(*launched);
    }
    else
    {
        BattleContext& context = *BattleContext::ButtonInstance();
        context.QuestCategory = Category;
        context.QuestId = questId;
        quest_fixture::GatherParty(context, heroModels);
        quest_fixture::RequestStart(context);
        if (Outcome started = Await([&] { return context.PacketQuestStart->IsSuccess; }); !started)
            return started;
        // A resumed battle has its saved record already; only a fresh start creates one, and only
        // after the server has agreed.
        if (!context.ResumeDataExist)
            PersistBattleResumeData::CreateResumeData();
    }
    // Seeded as late as possible, so that random numbers drawn during sign-in and the requests do
    // not shift the battle's rolls.
    engine::Random::SetSeed(BattleSeed);
    if (awaitFlick)
        return Enter();
    LoadBattle();
    return testing::AssertionSuccess();
}

QuestFixture::Outcome QuestFixture::StartArenaRound()
{
    UserDataSystem& users = *UserDataSystem::Instance();
    // Asks whether any update is still running, so one wait covers several requests sent together.
    const auto settled = [&] { return !users.IsUpdating(); };
    users.RequestUpdateArenaWorldList();
    if (Outcome listed = Await(settled); !listed)
        return listed;
    const auto worlds = users.GetArenaWorldListData();
    if (!worlds || worlds->worldList.empty())
        return testing::AssertionFailure() << "The arena lists no world.";
    const UserDataArenaWorld& world = *worlds->worldList.front();
    // Needs a world's id from the first list, which is why the updates go out in two rounds.
    users.RequestUpdateArenaData(world.world_id, false);
    users.RequestUpdateCharacterTacticsList();
    if (Outcome listed = Await(settled); !listed)
        return listed;
    const auto arena = users.GetArenaArenaData();
    if (!arena || arena->matchingList.empty())
        return testing::AssertionFailure() << "The arena offers no opponent.";
    quest_launch::Start(ArenaOrder{world.world_id, arena->arenaData.quest_id, world.vsplayer_id, 1,
                                   arena->matchingList.front()->player_id});
    const Ref<BattleContext> launched = BattleContext::Instance();
    const Ref<PacketObject> start = quest_launch::StartRequestOf(*launched);
    if (Outcome started = Await([&] { return start->IsSuccess; }); !started)
        return started;
    quest_launch::Confirm(*launched);
    return testing::AssertionSuccess();
}

Vec2 QuestFixture::TowardsNearestEnemy()
{
    const Vec3 from = GameMain::Instance()->ActivePlayer()->Position;
    // Starts as a far-off point that any nearer living enemy replaces. With none left, the
    // direction leads towards that point.
    Vec3 nearest{0, 0, 1000};
    for (const Ref<UnitBase>& enemy : GameMain::Instance()->Enemies())
    {
        if (!enemy->IsDead && engine::Distance(enemy->Position, from) < engine::Distance(nearest, from))
            nearest = enemy->Position;
    }
    // Drops the height and is not normalised: from (1, 0, 1) to an enemy at (4, 0, 5) it gives (3,
    // 4).
    return {nearest.x - from.x, nearest.z - from.z};
}

bool QuestFixture::IsAwaitingLivingHero()
{
    if (!IsAwaitingFlick())
        return false;
    const Ref<PlayerBase> actor = GameMain::Instance()->ActivePlayer();
    return actor && !actor->IsDead;
}

QuestFixture::Outcome QuestFixture::FightUntil(const std::function<bool()>& condition)
{
    constexpr int MaxTurns = 100;
    for (int turn = 0; turn < MaxTurns; ++turn)
    {
        // The wait ends for either reason, so the condition is asked again below. It runs many
        // times and should change nothing; if it holds from the start, no flick is made.
        const Outcome ready = Await([&] { return condition() || IsAwaitingLivingHero(); });
        if (!ready || condition())
            return ready;
        Flick(TowardsNearestEnemy());
    }
    return testing::AssertionFailure() << "The fight does not end. " << Describe();
}
} // namespace support
