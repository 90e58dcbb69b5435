/*
 * Answers the requests of the ranking event: its menu, battles, stamina, fever gauge, point
 * rewards and daily rankings. AddRankingRoutes binds every path to a handler, and handlers that
 * need the player's EventStanding get it by reference from Refresh, so that what they change stays
 * in the shared standing. Requests that carry a vsraid_id have it checked by TermsFor first. A
 * battle goes from Start to Finish or Lose, and Finish works out the points and passes their sum
 * to Credit.
 */
#include "masterdata/tables/RaidTables.h"
#include "net/api/records/QuestListRecords.h"
#include "net/api/records/RankingRecords.h"
#include "server/core/Router.h"
#include "server/events/EventBattles.h"
#include "server/events/PointRewards.h"
#include "server/events/RankingLeagues.h"
#include "server/players/Belongings.h"
#include "server/quests/Payout.h"

namespace server
{
namespace ranking_routes
{

// What the ranking menu charges, as its dialogs tell the player.
constexpr int StaminaRecoveryPrice = 10;
// The amounts differ by means of payment: 10 coins ask for 5 stamina, one potion for 1.
constexpr int StaminaRecoveryAmount = 5;
constexpr int PotionRecoveryAmount = 1;
constexpr int StaminaPotionId = 47;
constexpr int FeverChargePrice = 20;
// Sent as the league of the overall list, whatever league the caller is in.
constexpr int TopListLeague = 9;

EventTerms Terms()
{
    return EventTerms::Of(QuestKind::Ranking);
}

// Refuses an id other than the current event's, so that callers can go on with the returned terms
// without comparing it again.
EventTerms TermsFor(int vsraidId)
{
    const EventTerms terms = Terms();
    Require(vsraidId == terms.Id, code::NotOpen, "There is no such ranking event.");
    return terms;
}

// Guards the purchases and the use of fever. Handlers for rewards and rankings do not call it, so
// they still answer once the quests have ended.
void RequireQuestsOpen(const Call& call)
{
    Require(EventWindow::At(call.Now).IsQuestOpen(call.Now), code::NotOpen, "The event's quests have ended.");
}

// A quest without such rows gets an empty list, which leaves Finish no order bonus to add.
std::vector<int> BonusOrdersOf(int questId)
{
    return records::Map(
        RowsWhere(Master().RankingBonusOrder(), [questId](const auto& row) { return row.quest_id == questId; }),
        &MasterDataRankingBonusOrderRow::id);
}

// Counts to a time on today's date, so the result is negative once that time has passed: for 22:00
// it is 7200 at 20:00 and -3600 at 23:00. Parts of a second are dropped.
int SecondsUntil(engine::DateTime now, engine::TimeSpan timeOfDay)
{
    return static_cast<int>((now.Date().Ticks + timeOfDay.Ticks - now.Ticks) / engine::TimeSpan::TicksPerSecond);
}

// How much of a day its rivals have had: a day that is over, and so is being tallied, is theirs whole.
double ShareOf(const Call& call, const EventTerms& terms, const std::string& date)
{
    return date == leagues::DayOf(call.Now) ? leagues::Hours::Of(terms).ShareGone(call.Now) : 1.0;
}

api::RankingWorldListReply Worlds(Call& call)
{
    const EventTerms terms = Terms();
    const EventStanding& standing = Refresh(call, terms);
    const EventWindow window = EventWindow::At(call.Now);
    const leagues::Hours hours = leagues::Hours::Of(terms);
    const bool isQuestOpen = window.IsQuestOpen(call.Now);
    const auto group = leagues::Group(call, standing.edition, standing.day, standing.league, standing.group,
                                      standing.daily_point, ShareOf(call, terms, standing.day));
    // The result is dereferenced unchecked, which relies on the group holding an entry for the
    // caller.
    const leagues::Entry& own = *records::Locate(group, &leagues::Entry::player_id, call.Me().Account.id);

    // The ranking runs only while the quests are open and the daily hours last. The closing
    // countdown gets one second more because SecondsUntil drops fractions: with half a second left
    // it would give 0, and here gives 1.
    api::RankingWorld world = {
        .id = terms.WorldId,
        .event_closed_at = window.RewardClosedAt.ToString(),
        .is_ranking = isQuestOpen && hours.IsOpen(call.Now),
        .next_league = own.next_league,
        .start_at = window.StartAt.ToString(),
        .rank = own.rank,
        .quest_closed_at = window.QuestClosedAt.ToString(),
        .remain_seconds_ranking_start = SecondsUntil(call.Now, hours.Start),
        .remain_seconds_ranking_closed = SecondsUntil(call.Now, hours.Closed) + 1,
    };
    world.vsraid_player = {
        .point = standing.point,
        .vsraid_stamina_updated_at = engine::DateTime::FromUnixSeconds(standing.stamina_counted_at).ToString(),
        .vsraid_stamina = standing.stamina,
        .vsraid_fever_point = standing.fever_point,
        .vsraid_fever_count = standing.fever_count,
        .vsraid_id = terms.Id,
        .vsraid_stamina_remain_time = StaminaRemainSeconds(standing, terms, call.Seconds()),
        .is_reward_open = !isQuestOpen,
    };
    // The reward counts as received whenever nothing is pending, also if there never was one;
    // CheckRankingRewards is what empties that list. The standing's day has no time of day, so
    // midnight is appended for the client.
    world.vsraid_player_daily = {
        .league = standing.league,
        .vsraid_id = terms.Id,
        .group = standing.group,
        .is_received_ranking_reward = standing.pending_ranking_reward_ids.empty(),
        .vsraid_date = standing.day + " 00:00:00",
        .daily_point = standing.daily_point,
    };
    return {{world}};
}

api::RankingListReply Quests(Call&, const api::WorldIds& send)
{
    return event_battles::QuestList<api::RankingQuest, api::RankingListReply>(
        Terms(), send, Master().RankingQuest(), [](const auto& row) { return row.vsraid_id; }, BonusOrdersOf);
}

api::RankingOpenListReply OpenIds(Call&)
{
    return {{Terms().Id}};
}

api::RankingStartReply Start(Call& call, const api::QuestStartSend& send)
{
    const std::vector<int> orders = BonusOrdersOf(send.quest_id);
    api::RankingStartReply reply;
    // Assigns only the base part of the reply, which leaves the ranking's own fields to be filled
    // below.
    static_cast<api::QuestStartReply&>(reply) = event_battles::Start(call, Terms(), send, orders);
    // Must follow the shared Start, as Running then describes the battle that has just begun.
    reply.is_fever = call.Me().Running->is_fever;
    reply.vsraid_bonus_order_ids = orders;
    return reply;
}

// Ends the running quest, pays the ordinary quest rewards, then adds up the event points from the
// stored quest and the client's counts. The reply lists each part separately, while Credit gets
// the total.
api::RankingFinishReply Finish(Call& call, const api::RankingFinishSend& send)
{
    using namespace event_battles;
    const EventTerms terms = Terms();
    const RunningQuest quest = End(call, QuestKind::Ranking, send.quest_id);
    api::RankingFinishReply reply;
    static_cast<api::QuestFinishReply&>(reply) = PayOut(call, quest, send);

    const auto row = Master().RankingQuestData().GetData(quest.quest_id);
    // One more than the stored members, as the upper bound for survivors: with three member_ids, a
    // reported 9 counts as 4 and a reported -1 as 0.
    const int members = static_cast<int>(quest.member_ids.size()) + 1;
    const int factor = quest.is_fever ? FeverMultiplier : 1;
    // The cast cuts the fraction before the fever factor applies: 101 expected points at a share
    // of 0.5 give 50, and a factor of 2 would make that 100, not 101.
    reply.vsraid_point = factor * static_cast<int>(row->expected_point * BeatenShare(quest, send));
    reply.surviving_character_point =
        factor * SurvivingCharacterPoint * std::clamp(send.surviving_character_count, 0, members);
    reply.use_mana_point = factor * UseManaPoint * std::clamp(send.use_mana_count, 0, MostManaCounted);
    // Only the orders that the start offered count, each once.
    for (const int id : quest.bonus_order_ids)
    {
        if (!records::Contains(send.vsraid_bonus_order_ids, id))
            continue;
        reply.vsraid_bonus_order_ids.push_back(id);
        // Each order is scaled from the battle points alone, which already hold the fever factor.
        // Several orders therefore add up and do not compound, and survivors and mana do not raise
        // them.
        reply.bonus_order_vsraid_point +=
            Scaled(reply.vsraid_point, Master().RankingBonusOrderData().GetData(id)->magnification);
    }
    const int base =
        reply.vsraid_point + reply.surviving_character_point + reply.use_mana_point + reply.bonus_order_vsraid_point;
    // The character bonus comes last because it applies to the whole sum, order bonuses included.
    reply.bonus_character_vsraid_point = Scaled(base, quest.bonus_rate);
    Credit(call, terms, quest, base + reply.bonus_character_vsraid_point);
    return reply;
}

api::QuestId Lose(Call& call, const api::QuestId& send)
{
    return event_battles::Lose(call, QuestKind::Ranking, send);
}

void Continue(Call& call, const api::QuestId& send)
{
    event_battles::Continue(call, QuestKind::Ranking, send);
}

api::RemainSecondsReply Fever(Call& call, const api::VsRaidId& send)
{
    const EventTerms terms = TermsFor(send.vsraid_id);
    RequireQuestsOpen(call);
    EventStanding& standing = Refresh(call, terms);
    Require(standing.fever_count == 0, code::NotAllowed, "Unlimited mode is running already.");
    // Without the test for a positive maximum, an event whose maximum is 0 would grant fever on an
    // empty gauge.
    Require(terms.MaxFeverPoint > 0 && standing.fever_point >= terms.MaxFeverPoint, code::NotAllowed,
            "The gauge holds no stock.");
    // Only one stock is taken and the rest stays: with a maximum of 100, a gauge of 130 drops to
    // 30.
    standing.fever_point -= terms.MaxFeverPoint;
    standing.fever_count = event_battles::FeverQuests;
    return {};
}

// Sells a whole stock on top of what the gauge holds: with a maximum of 100, 30 becomes 130. The
// gauge then counts as full, so another purchase is refused until Fever has used a stock.
void ChargeFever(Call& call, const api::VsRaidId& send)
{
    const EventTerms terms = TermsFor(send.vsraid_id);
    RequireQuestsOpen(call);
    EventStanding& standing = Refresh(call, terms);
    Require(standing.fever_count == 0 && standing.fever_point < terms.MaxFeverPoint, code::NotAllowed,
            "The gauge cannot take another stock.");
    PayCoins(call.Me(), FeverChargePrice);
    standing.fever_point += terms.MaxFeverPoint;
}

api::StaminaReply RecoverStamina(Call& call, const api::RankingStaminaRecoverySend& send)
{
    const EventTerms terms = TermsFor(send.vsraid_id);
    RequireQuestsOpen(call);
    EventStanding& standing = Refresh(call, terms);
    // Checked ahead of either payment, so that full stamina costs the player nothing.
    Require(standing.stamina < terms.MaxStamina, code::NotAllowed, "The stamina is full.");
    // Copied now, since standing is a reference and AddEventStamina changes the value that the
    // reply also reports.
    const int before = standing.stamina;
    if (send.use_item)
    {
        Pay(call.Me(), MasterMaterial{static_cast<int>(MATERIAL_TYPE::ITEM), StaminaPotionId, 1});
        AddEventStamina(standing, terms, PotionRecoveryAmount, call.Seconds());
    }
    else
    {
        PayCoins(call.Me(), StaminaRecoveryPrice);
        AddEventStamina(standing, terms, StaminaRecoveryAmount, call.Seconds());
    }
    return {before, standing.stamina};
}

// Has no reply of its own; it is there to check the id and bring the standing up to date through
// Refresh.
void CheckRewards(Call& call, const api::VsRaidId& send)
{
    Refresh(call, TermsFor(send.vsraid_id));
}

api::CountReply CountRewards(Call& call, const api::VsRaidId& send)
{
    return {static_cast<int>(point_rewards::Unreceived(call, TermsFor(send.vsraid_id)).size())};
}

api::PointRewardListReply ListRewards(Call& call, const api::VsRaidId& send)
{
    return point_rewards::List(call, TermsFor(send.vsraid_id));
}

api::PointRewardReceiveReply ReceiveRewards(Call& call, const api::RankingRewardReceiveSend& send)
{
    return point_rewards::Receive(call, TermsFor(send.vsraid_id), send.reward_ids);
}

// The sign-in time is withheld as NoTime, and the one character listed carries just its id.
api::RankingPlayer Listed(const leagues::Entry& entry)
{
    api::RankingPlayer player = {
        .player_id = entry.player_id,
        .ranking = entry.rank,
        .point = entry.point,
        .next_league = entry.next_league,
        .player_name = entry.name,
        .player_rank = entry.player_rank,
        .player_login_at = api::NoTime,
    };
    player.characters.emplace_back().character.character_id = entry.character_id;
    return player;
}

// Negative counts are taken as 0, so a client cannot ask for a day still to come.
std::string DayBefore(const Call& call, int daysBack)
{
    return leagues::DayOf(call.Now.AddDays(-std::max(daysBack, 0)));
}

api::RankingReply GroupRanking(Call& call, const api::RankingGroupSend& send)
{
    const EventTerms terms = TermsFor(send.vsraid_id);
    const EventStanding& standing = Refresh(call, terms);
    const std::string date = DayBefore(call, send.before_count_date);
    // Stands if the date is neither the current day nor in the history: the player is then shown
    // in the present league and group with 0 points. Otherwise the points, and for a past day its
    // league and group too, are replaced below.
    RankingDay day = {date, standing.league, standing.group, 0};
    const double share = ShareOf(call, terms, date);
    if (date == standing.day)
        day.point = standing.daily_point;
    else if (const RankingDay* played = records::Locate(standing.history, &RankingDay::date, date))
        day = *played;
    api::RankingReply reply = {day.league, day.group};
    for (const auto& entry : leagues::Group(call, standing.edition, date, day.league, day.group, day.point, share))
        reply.players.push_back(Listed(entry));
    return reply;
}

api::RankingReply TopRanking(Call& call, const api::RankingTotalSend& send)
{
    const EventTerms terms = TermsFor(send.vsraid_id);
    const EventStanding& standing = Refresh(call, terms);
    const std::string date = DayBefore(call, send.before_count_date);
    // Works back to the total at the end of the requested day by taking off all later days. With
    // 500 in total, 120 today and 80 yesterday, yesterday's list uses 380 and the day before's
    // 300. Dates are compared as text, so DayOf must write them in a form that sorts by day.
    int64_t point = standing.point;
    const double share = ShareOf(call, terms, date);
    if (date < standing.day)
        point -= standing.daily_point;
    for (const RankingDay& day : standing.history)
        if (day.date > date)
            point -= day.point;
    api::RankingReply reply = {TopListLeague};
    for (const auto& entry : leagues::Top(call, standing, date, std::max<int64_t>(point, 0), share))
        reply.players.push_back(Listed(entry));
    return reply;
}

// Gives the rewards of the days tallied since the last look, once.
api::RankingRewardCheckReply CheckRankingRewards(Call& call, const api::VsRaidId& send)
{
    const EventTerms terms = TermsFor(send.vsraid_id);
    EventStanding& standing = Refresh(call, terms);
    // The reply has to take the ids before the exchange below empties the list.
    api::RankingRewardCheckReply reply = {standing.pending_ranking_reward_ids, standing.league, standing.before_league};
    // The list is emptied before the first grant, so each pending id is granted by one request
    // only.
    for (const int id : std::exchange(standing.pending_ranking_reward_ids, {}))
        Grant(call, RewardOf(*Master().RankingRankingRewardData().GetData(id)));
    return reply;
}

} // namespace ranking_routes

void AddRankingRoutes(Router& router)
{
    using namespace ranking_routes;
    router.Add("/api/vsraid/world_list", Worlds);
    router.Add("/api/vsraid/list", Quests);
    router.Add("/api/vsraid/list_open_ids", OpenIds);
    router.AddStart("/api/vsraid/start", Start);
    router.AddRepeatable("/api/vsraid/finish", Finish);
    router.Add("/api/vsraid/lose", Lose);
    router.Add("/api/vsraid/battle_continue", Continue);
    router.Add("/api/vsraid/fever", Fever);
    router.Add("/api/vsraid/fever_point_recovery", ChargeFever);
    router.Add("/api/vsraid/stamina_recovery", RecoverStamina);
    router.Add("/api/vsraid/reward_check", CheckRewards);
    router.Add("/api/vsraid/reward_count", CountRewards);
    router.Add("/api/vsraid/reward_list", ListRewards);
    router.AddRepeatable("/api/vsraid/reward_receive", ReceiveRewards);
    router.Add("/api/vsraid/ranking", GroupRanking);
    router.Add("/api/vsraid/total_ranking", TopRanking);
    // A second run finds the pending list already emptied, so it could not produce the first reply
    // again.
    router.AddRepeatable("/api/vsraid/ranking_reward_check", CheckRankingRewards);
}

} // namespace server
