/*
 * Runs the arena, where a player fights other players' parties, or made-up ones, for the points of
 * a season. List draws the opponents, Start accepts one of them and notes the battle, and Finish
 * pays it out, adds its points and drops the list so that the next one is drawn afresh. They share
 * the player's ArenaStanding, which holds the stamina, the opponents and the records of the
 * current and the previous season. Handlers bring it up to date with `arena::Refresh` before they
 * read or change it. Rewards and rankings are worked out from those records on request, by
 * templates that serve either season.
 */
#include "masterdata/tables/ArenaTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/records/ArenaRecords.h"
#include "server/core/Router.h"
#include "server/events/ArenaSeason.h"
#include "server/events/EventStanding.h"
#include "server/events/RankingLeagues.h"
#include "server/friends/OtherPlayers.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"
#include "server/quests/Departure.h"
#include "server/quests/Payout.h"
#include "server/quests/Stages.h"

namespace server
{
namespace arena_routes
{

// What a battle adds to the season's points, by its outcome (a GameMain::PVP_JUDGE_RESULT) and the opponent's rank.
constexpr int WinPoint = 100;
// Beating an opponent of rank 3 brings 100 + 20 * 3 = 160 points; a draw or a loss brings the same
// against anybody.
constexpr int WinPointPerOpponentRank = 20;
constexpr int DrawPoint = 40;
constexpr int LosePoint = 10;
// Matched against the result that the client sends to Finish, where any value other than these two
// counts as a loss.
constexpr int Win = 1;
constexpr int Draw = 2;
constexpr int RankedPlayerCount = 30; // The server's recently active players whom the rankings look at.
constexpr int StandInLeadOffset = 2;

const char* const StaminaFull = "PVP102";
const char* const RecoveredToday = "PVP101";

using arena::Info;

// Asked before a new list, a start and a stamina purchase. Finish does not ask, so this does not
// stop a battle begun in time from being reported during the tally.
void RequireSeasonOpen(const Call& call)
{
    Require(EventWindow::At(call.Now).IsQuestOpen(call.Now), code::NotOpen, "The arena's season is being tallied.");
}

// A player's party, in position order.
std::vector<const PacketObjectDataCharacter*> PartyOf(const Player& player)
{
    // The pointers lead into `player.Characters`, so they hold only while that player lives and
    // the list is not changed. A slot whose character is not found is left out, so the result may
    // be shorter than the party, or empty.
    std::vector<const PacketObjectDataCharacter*> members;
    for (const PacketObjectDataParty& slot :
         records::Sorted(records::Where(player.Parties, &PacketObjectDataParty::number, player.Account.party_number),
                         &PacketObjectDataParty::position))
        if (const auto* character =
                records::Locate(player.Characters, &PacketObjectDataCharacter::id, slot.character_player_character_id))
            members.push_back(character);
    return members;
}

// An arena without a condition admits everyone; otherwise both the job and the race must pass.
bool Admits(const MasterDataArenaInfoRow& info, const PacketObjectDataCharacter& character)
{
    const auto condition = info.Condition();
    if (!condition)
        return true;
    const MasterDataCharacterRow& form = FormOf(character);
    return condition->CheckJob(form.JobType()) && condition->CheckRace(static_cast<RaceID::PL>(form.race_id()));
}

bool IsEligible(const MasterDataArenaInfoRow& info, const Player& player)
{
    const auto party = PartyOf(player);
    // The check for an empty party is needed, since `all_of` is true of an empty list and would
    // let in an opponent with nobody to fight.
    return !party.empty() && std::ranges::all_of(party, [&](const auto* member) { return Admits(info, *member); });
}

bool IsStandIn(Call& call, const std::string& playerId)
{
    return records::Locate(call.Tables.Rivals, &RivalRow::id, playerId) != nullptr;
}

// Another player's record of a season: their own if they play, a made-up one if they are made up.
ArenaSeasonRecord RecordOf(Call& call, const Player& player, int64_t season)
{
    // Made-up players come first, as their record is computed from their lead and the season
    // instead of being kept.
    if (const auto* rival = records::Locate(call.Tables.Rivals, &RivalRow::id, player.Account.id))
        return arena::StandInRecord(rival->id, rival->lead, season);
    // The season number decides, not the slot, because another player's `now` may be of an older
    // season. With `now` at 11 and `before` at 10, a request for 12 gets an empty record.
    if (player.Arena.now.season == season)
        return player.Arena.now;
    if (player.Arena.before.season == season)
        return player.Arena.before;
    return {.season = season};
}

// A made-up opponent fights near the strength of the player's own party: from a level below it to two above.
int StandInLevel(Call& call, const RivalRow& rival)
{
    const auto party = PartyOf(call.Me());
    int levels = 0;
    for (const PacketObjectDataCharacter* member : party)
        levels += member->character.level;
    // The division drops the fraction, and an empty party counts as level 1, which also avoids
    // dividing by zero. Levels 40, 50 and 61 average 50; a lead of 1 then gives 50 + 1 - 2 = 49.
    const int average = party.empty() ? 1 : levels / static_cast<int>(party.size());
    return std::max(1, average + rival.lead - StandInLeadOffset);
}

// Builds the entry that the client shows and fights: standing in the current season, party,
// tactics and worn equipment.
api::MatchingPlayer Describe(Call& call, const MasterDataArenaInfoRow& info, const Player& player)
{
    const auto* rival = records::Locate(call.Tables.Rivals, &RivalRow::id, player.Account.id);
    const int points = arena::TotalOf(RecordOf(call, player, arena::SeasonAt(call.Now)));
    api::MatchingPlayer listed = {.player_id = player.Account.id,
                                  .name = player.Account.name,
                                  .rank = arena::RankOf(info, points),
                                  .point = points,
                                  .is_npc = IsStandIn(call, player.Account.id)};
    int position = 0;
    for (const PacketObjectDataCharacter* member : PartyOf(player))
    {
        api::VsplayerCharacter entry = {.position = position++};
        // A copy, because a made-up fighter's level is changed for this one answer and must not
        // reach the character it was taken from.
        PacketObjectDataCharacter fighter = *member;
        if (rival)
            SetCharacterLevel(call.Tables, fighter, StandInLevel(call, *rival));
        // Assigns only the base part of the detail. The tactics are a field beyond it and are
        // filled in next, or keep their defaults when the player has set none.
        static_cast<PacketObjectDataCharacter&>(entry.detail) = server::Describe(player, fighter);
        if (const auto* tactics =
                records::Locate(player.Tactics, &api::TacticsData::character_player_character_id, member->id))
            entry.detail.tactics = {tactics->selected_command, tactics->selected_skill};
        listed.party_info.push_back(entry);
        // Only pieces worn by a party member are sent; the rest of the box stays out of the
        // answer.
        for (const PacketObjectDataEquipment& piece : player.Equipments)
            if (piece.equipment.character_player_character_id == member->id)
                listed.equipment.push_back(piece);
    }
    return listed;
}

// Real players first, in random order, then made-up ones; only those whose party the arena admits.
std::vector<std::string> DrawOpponents(Call& call, const MasterDataArenaInfoRow& info)
{
    std::vector<std::string> real;
    std::vector<std::string> standIns;
    for (const std::string& id : PlayersAround(call))
    {
        // A player who can no longer be loaded, or whose party is empty or not admitted, is passed
        // over, so the list may come out short.
        const auto other = FindOtherPlayer(call, id);
        if (!other || !IsEligible(info, *other))
            continue;
        (IsStandIn(call, id) ? standIns : real).push_back(id);
    }
    const auto shuffle = [&](std::vector<std::string>& ids) {
        // A Fisher-Yates shuffle from the back, in which each place swaps with itself or an
        // earlier one. The signed index matters: for an empty list it starts at -1 and the loop
        // does not run.
        for (int64_t i = std::ssize(ids) - 1; i > 0; --i)
            std::swap(ids[i], ids[call.Dice.Below(i + 1)]);
    };
    shuffle(real);
    shuffle(standIns);
    // Made-up players go behind the real ones before the cut, so they get only the places that
    // real players leave free.
    real.insert(real.end(), standIns.begin(), standIns.end());
    if (std::ssize(real) > arena::OpponentCount)
        real.resize(arena::OpponentCount);
    return real;
}

PacketObjectDataArenaPlayer StandingView(Call& call, const MasterDataArenaInfoRow& info)
{
    const ArenaStanding& standing = call.Me().Arena;
    const int points = arena::TotalOf(standing.now);
    // The last value tells whether today's stamina purchase is still to be had; it compares the
    // same day text that RecoverStamina stores.
    return {info.id, standing.stamina, arena::RankOf(info, points), points,
            standing.recovered_day != leagues::DayOf(call.Now)};
}

api::ArenaWorldListReply Worlds(Call& call)
{
    const auto& info = Info();
    const auto world = Master().ArenaWorldData().GetData(info.world_id);
    // Must come before StandingView, which reads the standing as it is and does not refresh it.
    arena::Refresh(call);
    const EventWindow window = EventWindow::At(call.Now);
    const PacketObjectDataArenaPlayer standing = StandingView(call, info);
    api::ArenaWorld listed = {info.world_id,
                              world ? world->vsplayer_type : 0,
                              {standing.vsplayer_id, standing.now_stamina, standing.rank, standing.total_point},
                              window.RewardClosedAt.ToString(),
                              window.QuestClosedAt.ToString()};
    return {{listed}};
}

api::ArenaListReply List(Call& call, const api::ArenaListSend& send)
{
    const auto& info = Info();
    Require(send.world_id == info.world_id, code::NotOpen, "There is no such arena.");
    ArenaStanding& standing = arena::Refresh(call);
    // Only a new list needs an open season and costs a stamina point. Without `is_update` the list
    // drawn earlier is shown again, also during the tally.
    if (send.is_update)
    {
        RequireSeasonOpen(call);
        Require(standing.stamina >= 1, code::CannotPay, "No stamina is left for a new list.");
        --standing.stamina;
        standing.opponent_ids.clear();
    }
    // Reached with an empty list on a first visit, after a battle or after a paid update.
    // Otherwise the drawn opponents stay, which Start relies on when it looks for the target among
    // them.
    if (standing.opponent_ids.empty())
        standing.opponent_ids = DrawOpponents(call, info);

    api::ArenaListReply reply;
    // An arena without a quest row is listed with quest id 0.
    const auto quest = FirstRow(Master().ArenaQuest(), [&](const auto& row) { return row.vsplayer_id == info.id; });
    reply.list.push_back({quest ? quest->id : 0, info.id, StandingView(call, info)});
    // Only ids are kept, so each opponent is described as they are now; one who can no longer be
    // found is left out of the answer.
    for (const std::string& id : standing.opponent_ids)
        if (const auto other = FindOtherPlayer(call, id))
            reply.matching_list.push_back(Describe(call, info, *other));
    return reply;
}

api::QuestStartReply Start(Call& call, const api::ArenaStartSend& send)
{
    const auto& info = Info(send.vsplayer_id);
    RequireSeasonOpen(call);
    const auto& quest = Found(Master().ArenaQuestData().GetData(send.quest_id, true).Get(), "There is no such quest.");
    Require(quest.vsplayer_id == info.id, code::NotOpen, "The quest is not the arena's.");
    Require(send.with_player_id.empty(), code::NotAllowed, "Nobody lends a character in the arena.");
    ArenaStanding& standing = arena::Refresh(call);
    // Checked after the refresh, against the list that the server drew, so a client cannot pick an
    // opponent of its own choosing.
    Require(records::Contains(standing.opponent_ids, send.target_player_id), code::NotAllowed,
            "The opponent is not on the list.");
    const auto opponent = FindOtherPlayer(call, send.target_player_id);
    // The opponent may have changed their party since the list was drawn, so the arena's condition
    // is tested again.
    Require(opponent && IsEligible(info, *opponent), code::NotAllowed, "The opponent's party may not enter.");

    Player& player = call.Me();
    // Kept in a local until the stages are rolled, as RollStages is handed its `spoils`; only then
    // is it moved into the player.
    RunningQuest running = {QuestKind::Arena, send.quest_id, MusterParty(call, send, quest.restriction_id)};
    for (const std::string& memberId : running.member_ids)
        Require(Admits(info, OwnedCharacter(player, memberId)), code::NotAllowed, "A member may not enter.");
    // The stamina is taken before the stages are rolled; should a later step refuse, the request's
    // changes are unwound and the stamina comes back.
    Require(standing.stamina >= quest.stamina, code::CannotPay, "Not enough stamina for the arena.");
    standing.stamina -= quest.stamina;
    standing.target_id = send.target_player_id;
    // Fixed now, so that a win is paid by the rank the opponent had at the start, even if it
    // changes during the battle.
    standing.target_rank = arena::RankOf(info, arena::TotalOf(RecordOf(call, *opponent, standing.now.season)));

    auto reply = RollStages(
        call, Found(call.Tables.FindQuest(QuestKind::Arena, send.quest_id), "The quest has no stage."), running.spoils);
    player.Running = std::move(running);
    ++player.Account.total_quest_challenge_count;
    return reply;
}

// The rank counts for a win alone, and an unknown result falls to the points of a loss.
int PointsFor(int result, int opponentRank)
{
    switch (result)
    {
    case Win: return WinPoint + WinPointPerOpponentRank * opponentRank;
    case Draw: return DrawPoint;
    default: return LosePoint;
    }
}

api::ArenaFinishReply Finish(Call& call, const api::ArenaFinishSend& send)
{
    const auto& info = Info(send.vsplayer_id);
    auto& running = call.Me().Running;
    // The kind is checked along with the id, as a running quest of another kind could bear the
    // same number.
    Require(running && running->kind == QuestKind::Arena && running->quest_id == send.quest_id, code::NotStarted,
            "The battle was not started.");
    // Takes the battle out of the player before anything is paid, so one start is paid once;
    // another finish finds nothing running and is refused.
    const RunningQuest quest = *std::exchange(running, std::nullopt);
    ArenaStanding& standing = arena::Refresh(call);

    api::ArenaFinishReply reply;
    static_cast<api::QuestFinishReply&>(reply) = PayOut(call, quest, send);
    // The `before` values must be taken ahead of AddBattle and the `after` values behind it, since
    // both read the same standing.
    reply.vsplayer_player.before = StandingView(call, info);
    reply.vsplayer_ranking_point.before = standing.now.points;
    // Uses the rank noted by Start, not the opponent's present one.
    arena::AddBattle(standing.now, PointsFor(send.result, standing.target_rank));
    reply.vsplayer_ranking_point.after = standing.now.points;
    reply.vsplayer_player.after = StandingView(call, info);
    standing.target_id.clear();
    // A new list follows every battle, as the opponent has been met.
    standing.opponent_ids.clear();
    return reply;
}

void RecoverStamina(Call& call, const api::VsPlayerId& send)
{
    const auto& info = Info(send.vsplayer_id);
    RequireSeasonOpen(call);
    ArenaStanding& standing = arena::Refresh(call);
    const std::string today = leagues::DayOf(call.Now);
    // Every reason to refuse is tested before the coins are paid. A player who has already bought
    // today gets this code even when the stamina is full as well.
    Require(standing.recovered_day != today, RecoveredToday, "The day's stamina has been bought already.");
    Require(standing.stamina < info.max_stamina, StaminaFull, "The stamina is full.");
    PayCoins(call.Me(), arena::RecoveryPrice);
    // What goes beyond the maximum is lost: were the maximum 5 and the amount 3, a player at 4
    // would end at 5, for the full price.
    standing.stamina = std::min(info.max_stamina, standing.stamina + arena::RecoveryAmount);
    standing.recovered_day = today;
}

// Rewards ------------------------------------------------------------------------------------------------------------

ArenaSeasonRecord& SeasonRecord(Call& call, bool isBefore)
{
    // Returns a reference into the player's standing, so the ids that ReceiveRewards adds to it
    // are kept.
    ArenaStanding& standing = arena::Refresh(call);
    return isBefore ? standing.before : standing.now;
}

// A season's rank earns its rewards once the player has fought in it.
std::vector<int> Earned(const MasterDataArenaInfoRow& info, const ArenaSeasonRecord& record)
{
    // A total of nothing would still be given a rank, and with it that rank's rewards.
    if (record.points.empty())
        return {};
    return arena::EarnedRewardIds(info, arena::RankOf(info, arena::TotalOf(record)));
}

// What can be collected right now; the check, the count and the receipt all rest on it, so they
// agree.
std::vector<int> Unreceived(const MasterDataArenaInfoRow& info, const ArenaSeasonRecord& record)
{
    auto ids = Earned(info, record);
    std::erase_if(ids, [&](int id) { return records::Contains(record.received_reward_ids, id); });
    return ids;
}

api::ArenaRewardListReply Box(const MasterDataArenaInfoRow& info, const ArenaSeasonRecord& record)
{
    api::ArenaRewardListReply box;
    const auto earned = Earned(info, record);
    const auto entry = [&](int id) {
        // The season is part of the entry's id, so one reward in two seasons gives two ids: reward
        // 7 of season 12 is "12-7".
        return api::RewardData{std::to_string(record.season) + "-" + std::to_string(id), id};
    };
    for (int id : arena::AllRewardIds(info))
    {
        // Received is tested first, because a received reward normally still counts as earned and
        // would otherwise be offered again. What is neither goes out as a bare id.
        if (records::Contains(record.received_reward_ids, id))
            box.received_rewards.push_back(entry(id));
        else if (records::Contains(earned, id))
            box.unreceived_rewards.push_back(entry(id));
        else
            box.master_reward_ids.push_back(id);
    }
    return box;
}

template <bool IsBefore>
api::NewRewardIdsReply CheckRewards(Call& call, const api::VsPlayerId& send)
{
    return {Unreceived(Info(send.vsplayer_id), SeasonRecord(call, IsBefore))};
}

template <bool IsBefore>
api::CountReply CountRewards(Call& call, const api::VsPlayerId& send)
{
    return {static_cast<int>(Unreceived(Info(send.vsplayer_id), SeasonRecord(call, IsBefore)).size())};
}

template <bool IsBefore>
api::ArenaRewardListReply ListRewards(Call& call, const api::VsPlayerId& send)
{
    return Box(Info(send.vsplayer_id), SeasonRecord(call, IsBefore));
}

// Grants those of the ids that are earned and not yet received; the others are passed by.
template <bool IsBefore>
api::ArenaRewardListReply ReceiveRewards(Call& call, const api::ArenaRewardReceiveSend& send)
{
    const auto& info = Info(send.vsplayer_id);
    ArenaSeasonRecord& record = SeasonRecord(call, IsBefore);
    // Worked out once, before the loop, so it does not shrink as rewards are granted. The second
    // test below catches an id sent twice: of 7, 7 only the first is granted.
    const auto waiting = Unreceived(info, record);
    for (int id : send.reward_ids)
    {
        if (!records::Contains(waiting, id) || records::Contains(record.received_reward_ids, id))
            continue;
        Grant(call, RewardOf(Found(Master().ArenaRankRewardGroupData().GetData(id, true).Get(), "No such reward.")));
        record.received_reward_ids.push_back(id);
    }
    // Built after the loop, so the rewards just granted already stand among the received ones.
    return Box(info, record);
}

// Rankings -----------------------------------------------------------------------------------------------------------

struct Ranked
{
    std::string id;
    std::string name;
    // A copy, like the other fields, since the player it comes from is loaded only for one pass of
    // the loops in Everybody.
    ArenaSeasonRecord record;
    PacketObjectDataCharacter shown;
};

PacketObjectDataCharacter ShownOf(const Player& player)
{
    const auto party = PartyOf(player);
    const auto* helper = records::Locate(player.Characters, &PacketObjectDataCharacter::id,
                                         player.Account.helper_character_player_character_id);
    // The helper character is preferred, then the first of the party; a player with neither is
    // shown with an empty record.
    const PacketObjectDataCharacter* shown = helper ? helper : party.empty() ? nullptr : party.front();
    return shown ? *shown : PacketObjectDataCharacter{};
}

// Everybody with points in the season: the players of the server who fought, and the made-up ones.
std::vector<Ranked> Everybody(Call& call, int64_t season)
{
    std::vector<Ranked> ranked;
    const Player& me = call.Me();
    const auto add = [&](const Player& player, const ArenaSeasonRecord& record) {
        if (!record.points.empty())
            ranked.push_back({player.Account.id, player.Account.name, record, ShownOf(player)});
    };
    // The caller is read from the request itself and skipped among the recent ids below, so they
    // appear once, and even when they are not among the recent players. The season asked for is
    // one of the caller's two.
    add(me, me.Arena.now.season == season ? me.Arena.now : me.Arena.before);
    for (const std::string& id : call.Store.RecentPlayerIds(RankedPlayerCount))
        if (id != me.Account.id)
            if (const auto other = FindOtherPlayer(call, id))
                add(*other, RecordOf(call, *other, season));
    for (const RivalRow& rival : call.Tables.Rivals)
        if (const auto other = FindOtherPlayer(call, rival.id))
            add(*other, RecordOf(call, *other, season));
    // Highest total first. The sort is stable, so equal totals keep the order of adding: the
    // caller, then the recent players, then the made-up ones.
    std::ranges::stable_sort(ranked, std::greater<>(),
                             [](const Ranked& entry) { return arena::TotalOf(entry.record); });
    return ranked;
}

api::ArenaRankingPlayer Entry(const Ranked& ranked, int place)
{
    api::ArenaRankingPlayer entry = {.player_id = ranked.id,
                                     .ranking = place,
                                     .player_name = ranked.name,
                                     .total_point = arena::TotalOf(ranked.record),
                                     .character = {ranked.shown}};
    for (int points : ranked.record.points)
        entry.point_detail.push_back({points});
    return entry;
}

template <bool IsBefore>
api::ArenaRankingListReply Rankings(Call& call, const api::VsPlayerId& send)
{
    // The result is dropped; the call is made for its check of the id.
    Info(send.vsplayer_id);
    const ArenaStanding& standing = arena::Refresh(call);
    // The season is taken from the caller's refreshed standing and then looked up by number in
    // everyone else's.
    const int64_t season = IsBefore ? standing.before.season : standing.now.season;
    api::ArenaRankingListReply reply;
    const auto everybody = Everybody(call, season);
    for (int i = 0; i < std::ssize(everybody); ++i)
    {
        // Places count on from 1 without sharing: two players with equal totals get places 1 and
        // 2.
        reply.vsplayer_rankings.push_back(Entry(everybody[i], i + 1));
        // A caller without points in the season is not in the list, and their own entry then keeps
        // its defaults.
        if (everybody[i].id == call.Me().Account.id)
            reply.vsplayer_ranking_self = reply.vsplayer_rankings.back();
    }
    return reply;
}

template <bool IsBefore>
api::ArenaPointDetailReply PointDetail(Call& call, const api::ArenaPointDetailSend& send)
{
    Info(send.vsplayer_id);
    const ArenaStanding& standing = arena::Refresh(call);
    const int64_t season = IsBefore ? standing.before.season : standing.now.season;
    // The caller's own points come straight from their standing; RecordOf is for the others, among
    // them the made-up ones.
    if (send.player_id == call.Me().Account.id)
        return {SeasonRecord(call, IsBefore).points};
    const auto other = FindOtherPlayer(call, send.player_id);
    // Found refuses the request when the player is missing, and otherwise gives a reference into
    // `other`, which outlives its use here.
    return {RecordOf(call, Found(other ? &*other : nullptr, "There is no such player."), season).points};
}

} // namespace arena_routes

void AddArenaRoutes(Router& router)
{
    using namespace arena_routes;
    router.Add("/api/vsplayer/world_list", Worlds);
    router.Add("/api/vsplayer/list", List);
    // A start spends stamina, so it is added as one that may be sent again. Finish, the stamina
    // purchase and the reward receipts use something up too, and their last answer is kept.
    router.AddStart("/api/vsplayer/start", Start);
    router.AddRepeatable("/api/vsplayer/finish", Finish);
    router.AddRepeatable("/api/vsplayer/stamina_recovery", RecoverStamina);
    router.Add("/api/vsplayer/reward_check", CheckRewards<false>);
    router.Add("/api/vsplayer/reward_count", CountRewards<false>);
    router.Add("/api/vsplayer/reward_list", ListRewards<false>);
    router.AddRepeatable("/api/vsplayer/reward_receive", ReceiveRewards<false>);
    // The `true` handlers work on the previous season's record, the `false` ones on the current
    // season's.
    router.Add("/api/vsplayer/before_reward_count", CountRewards<true>);
    router.Add("/api/vsplayer/before_reward_list", ListRewards<true>);
    router.AddRepeatable("/api/vsplayer/before_reward_receive", ReceiveRewards<true>);
    router.Add("/api/vsplayer/now_ranking_list", Rankings<false>);
    router.Add("/api/vsplayer/before_ranking_list", Rankings<true>);
    router.Add("/api/vsplayer/now_ranking_point_detail", PointDetail<false>);
    router.Add("/api/vsplayer/before_ranking_point_detail", PointDetail<true>);
}

} // namespace server
