#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/DungeonTables.h"
#include "masterdata/tables/QuestTables.h"
#include "server/core/Router.h"
#include "server/friends/OtherPlayers.h"
#include "server/multi/Rooms.h"
#include "server/multi/SuddenParty.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"
#include "server/players/Stamina.h"
#include "server/quests/Departure.h"
#include "server/quests/Payout.h"
#include "server/quests/Progress.h"
#include "server/quests/Stages.h"

#include <charconv>
#include <chrono>

namespace server
{
namespace battle_routes
{

constexpr int TutorialQuestId = 1;

// What the master tables of all three kinds say about entering a quest.
struct Terms
{
    int ContinuePrice = 0;
    int RestrictionId = 0;
    int Stamina = 0;
};

Terms TermsOf(QuestKind kind, int questId)
{
    if (kind == QuestKind::Story)
    {
        const auto quest = Master().QuestQuestData().GetData(questId);
        return {quest->continuable_count, quest->restriction_id};
    }
    if (kind == QuestKind::Event)
    {
        const auto quest = Master().QuestEventQuestData().GetData(questId);
        return {quest->continuable_count, quest->restriction_id, quest->dungeon_stamina};
    }
    const auto floor = Master().DungeonQuestData().GetData(questId);
    return {floor->continuable_count, floor->restriction_id, floor->stamina};
}

bool IsAdmitted(const PacketObjectDataCharacter& member, int restrictionId)
{
    const auto restriction = Master().QuestRestrictionData().GetData(restrictionId, true);
    if (!restriction)
        return true;
    const auto& form = FormOf(member);
    const int jobs = restriction->job_restriction_group_id;
    const int races = restriction->race_restriction_group_id;
    const bool jobPasses =
        jobs == 0 || records::Find(Master().GetQuestJobRestrictionListByJobGroupId(jobs),
                                   &MasterDataQuestJobRestrictionGroupRow::job_id, form.job_type_id());
    const bool racePasses =
        races == 0 || records::Find(Master().GetQuestRaceRestrictionListByJobGroupId(races),
                                    &MasterDataQuestRaceRestrictionGroupRow::race_id, form.race_id());
    return jobPasses && racePasses;
}

void RequireAdmitted(const PacketObjectDataCharacter& member, int restrictionId)
{
    Require(IsAdmitted(member, restrictionId), code::NotAllowed, "A member may not enter this quest.");
}

// The player's own characters that go, by position, once the support character has taken somebody's place.
std::vector<std::string> Muster(Call& call, const api::QuestStartSend& send, int restrictionId)
{
    const auto slots =
        records::Sorted(records::Where(call.Me().Parties, &PacketObjectDataParty::number, send.party_number),
                        &PacketObjectDataParty::position);
    std::vector<std::string> memberIds = records::Map(slots, &PacketObjectDataParty::character_player_character_id);
    Require(!memberIds.empty(), code::NotAllowed, "The party is empty.");
    // The whole party is held to the restriction, the member who makes room too, and the support character on its own.
    for (const std::string& memberId : memberIds)
        RequireAdmitted(OwnedCharacter(call.Me(), memberId), restrictionId);

    if (!send.with_player_id.empty())
    {
        auto lender = FindOtherPlayer(call, send.with_player_id);
        Player& owner = Found(lender ? &*lender : nullptr, "There is no such player.");
        Require(send.add_character_player_character_id == owner.Account.helper_character_player_character_id,
                code::NotAllowed, "That character is not the player's helper.");
        RequireAdmitted(OwnedCharacter(owner, send.add_character_player_character_id), restrictionId);
        Require(std::erase(memberIds, send.out_character_player_character_id) == 1, code::NotAllowed,
                "The member who makes room is not in the party.");
    }
    return memberIds;
}

// An old dungeon sends the player back to the last base: the entrance, or a boss floor that they have passed.
void FallBack(Player& player, int lostQuestId)
{
    const auto& floors = Master().QuestEventQuestData();
    const auto isBase = [](const auto& floor) { return floor->is_boss || floor->pre_quest_id == 0; };
    auto floor = floors.GetData(floors.GetData(lostQuestId)->pre_quest_id, true);
    while (floor && !isBase(floor) && std::erase(player.PassedFloors, floor->id) > 0)
        floor = floors.GetData(floor->pre_quest_id, true);
}

// A start replaces a quest that was left running, which then pays nothing.
template <QuestKind Kind>
api::QuestStartReply Start(Call& call, const api::QuestStartSend& send)
{
    Player& player = call.Me();
    Require(Progress(player, call.Seconds()).CanStart(Kind, send.quest_id), code::NotOpen, "The quest is not open.");
    Require(std::ssize(player.Equipments) <= player.Account.max_equipment, code::BoxFull, "The equipment box is full.");

    const Terms terms = TermsOf(Kind, send.quest_id);
    RunningQuest quest = {Kind, send.quest_id, Muster(call, send, terms.RestrictionId)};
    SpendStamina(player, terms.Stamina, call.Seconds());
    if (const auto opening = player.Openings.find(send.quest_id);
        Kind == QuestKind::Event && opening != player.Openings.end())
        opening->second.remain_count = std::max(opening->second.remain_count - 1, 0);

    auto reply =
        RollStages(call, Found(call.Tables.FindQuest(Kind, send.quest_id), "The quest has no stages."), quest.spoils);
    player.Running = std::move(quest);
    ++player.Account.total_quest_challenge_count;
    return reply;
}

bool IsRunning(const Player& player, QuestKind kind, int questId)
{
    return player.Running && player.Running->kind == kind && player.Running->quest_id == questId;
}

template <QuestKind Kind>
api::QuestFinishReply Finish(Call& call, const api::QuestFinishSend& send)
{
    Require(IsRunning(call.Me(), Kind, send.quest_id), code::NotStarted, "The quest was not started.");
    const RunningQuest quest = *std::exchange(call.Me().Running, std::nullopt);
    return PayOut(call, quest, send);
}

// A loss is also reported for a quest that has already ended; there is then nothing left to do.
template <QuestKind Kind>
api::QuestId Lose(Call& call, const api::QuestId& send)
{
    if (IsRunning(call.Me(), Kind, send.quest_id))
    {
        call.Me().Running.reset();
        if (Kind == QuestKind::Event)
            FallBack(call.Me(), send.quest_id);
    }
    return send;
}

void Continue(Call& call, const api::QuestContinueSend& send)
{
    const auto& running = call.Me().Running;
    Require(running && running->quest_id == send.quest_id, code::NotStarted, "The quest was not started.");
    const int price = TermsOf(running->kind, running->quest_id).ContinuePrice;
    Require(price != 0, code::NotAllowed, "The quest cannot be continued.");
    PayCoins(call.Me(), price);
}

// A party goes into a shared room with at most this many members whom the quest turns away.
constexpr int MostRestrictedInRoom = 2;

// The player's own characters of the room's party, which names every member's. As in the game, the player's current
// numbered party may hold up to two members whom the quest turns away, each of its four counted and nobody else's,
// and only members whom it admits take a seat.
std::vector<std::string> MusterMulti(Call& call, const api::MultiStartSend& send, int restrictionId)
{
    const std::array<std::pair<std::string, std::string>, 4> party = {{
        {send.player_id1, send.character_player_character_id1},
        {send.player_id2, send.character_player_character_id2},
        {send.player_id3, send.character_player_character_id3},
        {send.player_id4, send.character_player_character_id4},
    }};
    // The sudden quest is fought with a lent party, which nothing of the battle grows.
    const bool isSudden = send.quest_id == SuddenMultiQuestId;
    Player lent = isSudden ? SuddenPartyOf(call, call.Me()) : Player();
    Player& owner = isSudden ? lent : call.Me();
    const auto restricted = std::ranges::count_if(
        records::Where(owner.Parties, &PacketObjectDataParty::number, owner.Account.party_number),
        [&](const PacketObjectDataParty& slot) {
            return !IsAdmitted(OwnedCharacter(owner, slot.character_player_character_id), restrictionId);
        });
    Require(restricted <= MostRestrictedInRoom, code::NotAllowed, "Too many of the party may not enter this quest.");
    std::vector<std::string> memberIds;
    for (const auto& [playerId, characterId] : party)
    {
        if (playerId == call.Me().Account.id && !characterId.empty())
        {
            RequireAdmitted(OwnedCharacter(owner, characterId), restrictionId);
            memberIds.push_back(characterId);
        }
    }
    Require(!memberIds.empty(), code::NotAllowed, "None of the party's characters is the player's.");
    return isSudden ? std::vector<std::string>() : memberIds;
}

// A sudden room's key as the session server writes it, in which its ends are kept; none for any other text, which
// names no room of it.
std::optional<uint64_t> SuddenKeyOf(const std::string& text)
{
    uint64_t key = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (error != std::errc() || end != text.data() + text.size() || std::to_string(key) != text)
        return std::nullopt;
    return key;
}

// Lists or unlists a player's start of a sudden battle. The caller holds the lock of the shared battles.
void ListSuddenStart(Multiplayer& multiplayer, const std::string& key, const SharedBattle& battle, int64_t starter,
                     bool isListed)
{
    const auto sudden = battle.QuestId == SuddenMultiQuestId ? SuddenKeyOf(key) : std::nullopt;
    if (!sudden)
        return;
    if (isListed)
        multiplayer.SuddenStarts.emplace(starter, *sudden);
    else
        multiplayer.SuddenStarts.erase({starter, *sudden});
}

// A battle forgotten can no longer be claimed as a sudden battle's.
SharedBattles::Forgotten Unlisting(Multiplayer& multiplayer)
{
    return [&multiplayer](const std::string& key, const SharedBattle& battle) {
        for (const int64_t starter : battle.Starters)
            ListSuddenStart(multiplayer, key, battle, starter, false);
    };
}

// The battle of this key: rolled by the first member to start it, then the same for the others; none when the table
// holds the roller's share already. The caller holds the lock of the shared battles.
SharedBattle* BattleOf(Call& call, const api::MultiStartSend& send)
{
    Multiplayer& multiplayer = call.Multiplayer;
    const SharedBattles::Forgotten unlist = Unlisting(multiplayer);
    multiplayer.Battles.ForgetLapsed(call.Seconds(), unlist);
    if (SharedBattle* known = multiplayer.Battles.Find(send.multi_unique_key))
        return known;
    SharedBattle battle{.QuestId = send.quest_id, .StartedAt = call.Seconds()};
    battle.Stages = RollStages(
        call, Found(call.Tables.FindQuest(QuestKind::Event, send.quest_id), "The quest has no stages."), battle.Spoils);
    SharedBattle* added = multiplayer.Battles.Add(send.multi_unique_key, std::move(battle),
                                                  call.Party().WithAccount("player:" + call.Me().Account.id), unlist);
    if (added)
        multiplayer.HostStarts.Wake(send.multi_unique_key);
    return added;
}

// The room of the session server that a start's key names, as the game writes it: the room's time in the high half, its
// number in the low.
std::optional<uint64_t> RoomKeyOf(const std::string& text)
{
    uint64_t key = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return key;
}

// A start that has gone through, its quest open to the player and its stamina spent, holds the player's seat in the
// room of its key in play while the room fights the battle, from the battle's roll for the longest battle at most: a
// start sent again holds it no longer than the first did. The session server learns it from the table of rooms that
// both serve from, so nothing that a client sends it stands in for such a start.
void HoldSeatInPlay(Call& call, const api::MultiStartSend& send, const SharedBattle& battle)
{
    static_assert(SharedBattles::LifeSeconds >= std::chrono::seconds(multi::Rooms::LongestBattle).count(),
                  "a seat in play outlived the battle that its start stood behind");
    if (const auto key = RoomKeyOf(send.multi_unique_key); key && call.Multiplayer.Rooms)
        call.Multiplayer.Rooms->StartedFor(*key, call.Me().Account.short_id, send.quest_id,
                                           std::chrono::seconds(call.Seconds() - battle.StartedAt));
}

// A guest plays the host's quest, which it need not have opened itself: a guest is a player who holds another seat than
// the host's in the room of that key, made for this quest, whose host is a player of this server who may start it. The
// key is only the room's time and number, so holding it proves nothing. A seat's short id is its key's holder, but a
// room's host may be anyone who made a room, so the seat alone admits no one either: a guest joins only a battle that
// a member who may start the quest has rolled. The members send their starts at once, in no order, so a
// guest's start may come before its host's, and is then held until the host's has rolled the battle.
bool IsGuestOfRoom(Call& call, const api::MultiStartSend& send)
{
    const auto key = RoomKeyOf(send.multi_unique_key);
    if (send.is_create_room || !call.Multiplayer.Rooms || !key)
        return false;
    const auto hostShortId = call.Multiplayer.Rooms->HostOf(*key, call.Me().Account.short_id, send.quest_id);
    const auto stored = hostShortId ? call.Store.PlayerByShortId(*hostShortId) : std::nullopt;
    if (!stored)
        return false;
    const Player host = ReadPlayer(*stored);
    return host.Account.id != call.Me().Account.id &&
           Progress(host, call.Seconds()).CanStart(QuestKind::Event, send.quest_id);
}

// Whether a start may roll the battle of its key, which none holds yet. A room's key is only its time and number, which
// its guests are told and anyone may read off it: a battle rolled under it by somebody else would hold the key for its
// whole life, and the room's own starts would be refused. So under the key of a room of the session server that this
// server fills, only a player who holds a seat in that room rolls it, the host or a guest, whose starts come in no
// order. A key that names no such room (none is filled here, the room has closed, or the key was never a room's) holds
// no room's battle and rolls as the caller's own, as it always has.
bool MayRoll(Call& call, const api::MultiStartSend& send)
{
    const auto key = RoomKeyOf(send.multi_unique_key);
    if (!key || !call.Multiplayer.Rooms)
        return true;
    return call.Multiplayer.Rooms->HoldsSeatIn(*key, call.Me().Account.short_id).value_or(true);
}

// A guest's start waits this long at most for its host's, well within the client's own time-out. It is held on its
// connection meanwhile, and carried out again when the host's start has rolled the battle or when its wait lapses.
constexpr auto LongestHostWait = std::chrono::seconds(5);

// Each member starts for itself and pays its own stamina; they all fight the one battle of the room's key.
api::QuestStartReply MultiStart(Call& call, const api::MultiStartSend& send)
{
    Player& player = call.Me();
    Require(!send.multi_unique_key.empty(), code::BadRequest, "The room has no key.");
    Require(send.multi_unique_key.size() <= SharedBattles::MostKeyBytes, code::BadRequest,
            "The room's key is too long.");
    const bool mayStart = Progress(player, call.Seconds()).CanStart(QuestKind::Event, send.quest_id);
    const bool isGuest = !mayStart && IsGuestOfRoom(call, send);
    Multiplayer& multiplayer = call.Multiplayer;
    const std::scoped_lock lock(multiplayer.Lock);
    // A battle that has outlived its life is gone before a start sent again could claim it: that start is a new one.
    multiplayer.Battles.ForgetLapsed(call.Seconds(), Unlisting(multiplayer));
    // Parked under the lock that the host's start rolls the battle under, so that the start is not missed.
    if (isGuest && call.MayPark() && !multiplayer.Battles.Find(send.multi_unique_key))
    {
        Parking& parking = multiplayer.HostStarts;
        const uint64_t id = parking.Park(send.multi_unique_key, call.Resume);
        throw Parked{LongestHostWait, [&parking, id] { return parking.Unpark(id); }};
    }
    const SharedBattle* known = multiplayer.Battles.Find(send.multi_unique_key);
    Require(!known || known->QuestId == send.quest_id, code::NotAllowed, "The room plays another quest.");
    Require(!known || known->Starters.size() < SharedBattles::MostStarters ||
                known->Starters.contains(player.Account.short_id),
            code::NotAllowed, "The room's battle has as many players as it may.");
    // A guest joins the battle that its host has rolled. One that was admitted is admitted again when it sends its
    // start again, whether or not it is still seated, while that battle is held: once it has been forgotten (its life
    // over, or its place given up), a start under its key rolls another, which is paid and admitted as any first start.
    const bool isRunning = known && player.Running && player.Running->multi_unique_key == send.multi_unique_key &&
                           player.Running->quest_id == send.quest_id &&
                           known->Starters.contains(player.Account.short_id);
    const bool isGuestOfStartedRoom = !send.is_create_room && known && (isGuest || isRunning);
    Require(isGuestOfStartedRoom || mayStart, code::NotOpen, "The quest is not open.");
    Require(known || MayRoll(call, send), code::NotAllowed, "The player holds no seat in this room.");
    Require(std::ssize(player.Equipments) <= player.Account.max_equipment, code::BoxFull, "The equipment box is full.");
    const Terms terms = TermsOf(QuestKind::Event, send.quest_id);
    std::vector<std::string> memberIds = MusterMulti(call, send, terms.RestrictionId);
    // The start sent again by a member whose answer went astray: the same battle, paid once. Any other pays before the
    // battle is rolled, for the shared battles keep no transaction: a start refused leaves none behind.
    if (!isRunning)
        SpendStamina(player, terms.Stamina, call.Seconds());
    SharedBattle* const rolled = BattleOf(call, send);
    if (!rolled)
        throw Refusal{code::Busy, "The server holds as many battles as it may; try again later.", status::Unavailable};
    SharedBattle& battle = *rolled;
    if (battle.Starters.insert(player.Account.short_id).second)
        ListSuddenStart(multiplayer, send.multi_unique_key, battle, player.Account.short_id, true);
    HoldSeatInPlay(call, send, battle);
    if (isRunning)
        return battle.Stages;
    player.Running =
        RunningQuest{QuestKind::Event, send.quest_id, std::move(memberIds), battle.Spoils, send.multi_unique_key};
    ++player.Account.total_quest_challenge_count;
    return battle.Stages;
}

// A member's finish pays that member once; the room's other members finish for themselves.
api::QuestFinishReply MultiFinish(Call& call, const api::MultiFinishSend& send)
{
    const auto& running = call.Me().Running;
    Require(IsRunning(call.Me(), QuestKind::Event, send.quest_id) && running->multi_unique_key == send.multi_unique_key,
            code::NotStarted, "The quest was not started in this room.");
    const RunningQuest quest = *std::exchange(call.Me().Running, std::nullopt);
    return PayOut(call, quest, send);
}

api::QuestStartReply StartTutorial(Call& call)
{
    std::vector<Spoils> unpaid;
    return RollStages(call, Found(call.Tables.FindQuest(QuestKind::Tutorial, TutorialQuestId), "There is no tutorial."),
                      unpaid);
}

} // namespace battle_routes

std::vector<std::string> MusterParty(Call& call, const api::QuestStartSend& send, int restrictionId)
{
    return battle_routes::Muster(call, send, restrictionId);
}

void AddBattleRoutes(Router& router)
{
    using namespace battle_routes;
    router.AddStart("/api/quest/start", Start<QuestKind::Story>);
    router.Add("/api/eventquest/start", Start<QuestKind::Event>);
    router.Add("/api/dungeon/start", Start<QuestKind::Dungeon>);
    router.AddRepeatable("/api/quest/finish", Finish<QuestKind::Story>);
    router.AddRepeatable("/api/eventquest/finish", Finish<QuestKind::Event>);
    router.AddRepeatable("/api/dungeon/finish", Finish<QuestKind::Dungeon>);
    router.Add("/api/eventquest/multistart", MultiStart);
    router.AddRepeatable("/api/eventquest/multifinish", MultiFinish);
    router.Add("/api/eventquest/lose_quest", Lose<QuestKind::Event>);
    router.Add("/api/dungeon/lose_quest", Lose<QuestKind::Dungeon>);
    router.Add("/api/quest/continue", Continue);
    router.Add("/api/tutorial/quest_start", StartTutorial, Access::Device);
}

} // namespace server
