/*
 * Answers the raid menu's requests: listing worlds and quests, fighting battles, buying fever and
 * stamina, and collecting point rewards. Handlers take the current raid from the master tables and
 * refresh the player's standing before they use it. Battles run through event_battles: Start
 * leaves a running quest on the player, End hands it back to Finish, and Finish turns the result
 * into points for Credit. Purchases check their conditions before coins are taken.
 */
#include "masterdata/tables/RaidTables.h"
#include "net/api/records/QuestListRecords.h"
#include "net/api/records/RaidRecords.h"
#include "server/core/Router.h"
#include "server/events/EventBattles.h"
#include "server/events/PointRewards.h"
#include "server/players/Belongings.h"
#include "server/quests/Payout.h"

namespace server
{
namespace raid_routes
{

// What the raid menu charges, as its dialogs tell the player.
constexpr int StaminaRecoveryPrice = 10;
constexpr int StaminaRecoveryAmount = 5;
constexpr int FeverChargePrice = 20;

EventTerms Terms()
{
    return EventTerms::Of(QuestKind::Raid);
}

// Guards the fever and stamina handlers, which matter only while quests run; the reward handlers
// leave it out because rewards are still collected on the edition's last day.
void RequireQuestsOpen(const Call& call)
{
    Require(EventWindow::At(call.Now).IsQuestOpen(call.Now), code::NotOpen, "The raid's quests have ended.");
}

// Each quest of the raid has one bonus order of its own.
int BonusOrderOf(int questId)
{
    const auto order =
        FirstRow(Master().RaidBonusOrder(), [questId](const auto& row) { return row.quest_id == questId; });
    // 0 stands for a quest without a bonus order.
    return order ? order->id : 0;
}

api::RaidWorldListReply Worlds(Call& call)
{
    const EventTerms terms = Terms();
    // Comes first so that the points, stamina and remaining time below belong to this edition and
    // this moment.
    const EventStanding& standing = Refresh(call, terms);
    const EventWindow window = EventWindow::At(call.Now);
    api::RaidWorld world = {terms.WorldId, window.QuestClosedAt.ToString(), window.RewardClosedAt.ToString()};
    world.raid_player = {
        .total_point = TotalPointOf(call, terms),
        .point = standing.point,
        .raid_stamina_updated_at = engine::DateTime::FromUnixSeconds(standing.stamina_counted_at).ToString(),
        .raid_stamina = standing.stamina,
        .raid_fever_point = standing.fever_point,
        .raid_id = terms.Id,
        .raid_stamina_remain_time = StaminaRemainSeconds(standing, terms, call.Seconds()),
        .is_reward_open = !window.IsQuestOpen(call.Now),
        .raid_fever_count = standing.fever_count,
    };
    return {{world}};
}

api::RaidListReply Quests(Call&, const api::WorldIds& send)
{
    return event_battles::QuestList<api::RaidQuest, api::RaidListReply>(
        Terms(), send, Master().RaidQuest(), [](const auto& row) { return row.raid_id; }, BonusOrderOf);
}

api::RaidOpenListReply OpenIds(Call&)
{
    return {{Terms().Id}};
}

api::FeverStartReply Start(Call& call, const api::QuestStartSend& send)
{
    const int orderId = BonusOrderOf(send.quest_id);
    api::FeverStartReply reply;
    static_cast<api::QuestStartReply&>(reply) = event_battles::Start(call, Terms(), send, {orderId});
    // Running describes this quest only after the Start call above, so the order of these lines
    // matters.
    reply.is_fever = call.Me().Running->is_fever;
    reply.raid_bonus_order_id = orderId;
    return reply;
}

api::RaidFinishReply Finish(Call& call, const api::RaidFinishSend& send)
{
    using namespace event_battles;
    const EventTerms terms = Terms();
    const RunningQuest quest = End(call, QuestKind::Raid, send.quest_id);
    api::RaidFinishReply reply;
    static_cast<api::QuestFinishReply&>(reply) = PayOut(call, quest, send);

    const auto row = Master().RaidQuestData().GetData(quest.quest_id);
    const auto design = call.Tables.FindQuest(QuestKind::Raid, quest.quest_id);
    const int stages = design ? static_cast<int>(design->stages.size()) : 0;
    const int members = static_cast<int>(quest.member_ids.size()) + 1;
    const int factor = quest.is_fever ? FeverMultiplier : 1;
    // The cast truncates before the fever factor is applied: 155 expected points at a share of 0.5
    // give 77, and that 77 is multiplied.
    reply.raid_point = factor * static_cast<int>(row->expected_point * BeatenShare(quest, send));
    // The counts for kills, survivors and mana come from the request, so each is clamped to a
    // range that the quest allows. Without a design there are 0 stages and so no one-shot points.
    reply.one_shot_kill_stage_point = factor * OneShotKillStagePoint * std::clamp(send.one_shot_kill_stage, 0, stages);
    reply.surviving_character_point =
        factor * SurvivingCharacterPoint * std::clamp(send.surviving_character_count, 0, members);
    reply.use_mana_point = factor * UseManaPoint * std::clamp(send.use_mana_count, 0, MostManaCounted);
    const auto order =
        Master().RaidBonusOrderData().GetData(quest.bonus_order_ids.empty() ? 0 : quest.bonus_order_ids[0], true);
    // The bonus order scales raid_point alone, not the points for kills, survivors or mana.
    reply.bonus_order_raid_point =
        send.is_clear_bonus_order && order ? Scaled(reply.raid_point, order->magnification) : 0;
    const int base = reply.raid_point + reply.one_shot_kill_stage_point + reply.surviving_character_point +
                     reply.use_mana_point + reply.bonus_order_raid_point;
    // Taken on the sum that already includes the bonus order, so the two bonuses compound; the
    // fever factor is already inside that sum.
    reply.bonus_character_raid_point = Scaled(base, quest.bonus_rate);
    Credit(call, terms, quest, base + reply.bonus_character_raid_point);
    return reply;
}

api::QuestId Lose(Call& call, const api::QuestId& send)
{
    return event_battles::Lose(call, QuestKind::Raid, send);
}

void Continue(Call& call, const api::QuestId& send)
{
    event_battles::Continue(call, QuestKind::Raid, send);
}

// Trades one full gauge for FeverQuests quests of fever. Points above the cost stay: 130 at a cost
// of 100 leave 30.
api::RemainSecondsReply Fever(Call& call, const api::RaidId& send)
{
    const EventTerms terms = Terms();
    Require(send.raid_id == terms.Id, code::NotOpen, "There is no such raid.");
    RequireQuestsOpen(call);
    EventStanding& standing = Refresh(call, terms);
    Require(standing.fever_count == 0, code::NotAllowed, "Unlimited mode is running already.");
    // A maximum of 0 has to be refused here, or an empty gauge would pass the second test.
    Require(terms.MaxFeverPoint > 0 && standing.fever_point >= terms.MaxFeverPoint, code::NotAllowed,
            "The gauge holds no stock.");
    standing.fever_point -= terms.MaxFeverPoint;
    standing.fever_count = event_battles::FeverQuests;
    return {};
}

void ChargeFever(Call& call, const api::RaidId& send)
{
    const EventTerms terms = Terms();
    Require(send.raid_id == terms.Id, code::NotOpen, "There is no such raid.");
    RequireQuestsOpen(call);
    EventStanding& standing = Refresh(call, terms);
    // The gauge has to be below one stock, so a charge always leaves it short of two: 40 with a
    // stock of 100 becomes 140.
    Require(standing.fever_count == 0 && standing.fever_point < terms.MaxFeverPoint, code::NotAllowed,
            "The gauge cannot take another stock.");
    PayCoins(call.Me(), FeverChargePrice);
    standing.fever_point += terms.MaxFeverPoint;
}

api::StaminaReply RecoverStamina(Call& call, const api::RaidId& send)
{
    const EventTerms terms = Terms();
    Require(send.raid_id == terms.Id, code::NotOpen, "There is no such raid.");
    RequireQuestsOpen(call);
    // Credits regained stamina before the test, so a player whose stamina has refilled by now is
    // refused rather than charged.
    EventStanding& standing = Refresh(call, terms);
    Require(standing.stamina < terms.MaxStamina, code::NotAllowed, "The stamina is full.");
    PayCoins(call.Me(), StaminaRecoveryPrice);
    const int before = standing.stamina;
    // Stops at the maximum: 48 of 50 becomes 50, still at the full price.
    AddEventStamina(standing, terms, StaminaRecoveryAmount, call.Seconds());
    return {before, standing.stamina};
}

void CheckRewards(Call& call, const api::RaidId& send)
{
    Require(send.raid_id == Terms().Id, code::NotOpen, "There is no such raid.");
    // Called for its effect on the standing alone; nothing is reported back.
    Refresh(call, Terms());
}

api::CountReply CountRewards(Call& call, const api::RaidId& send)
{
    Require(send.raid_id == Terms().Id, code::NotOpen, "There is no such raid.");
    // Unreceived refreshes the standing itself, so no separate Refresh is needed before counting.
    return {static_cast<int>(point_rewards::Unreceived(call, Terms()).size())};
}

api::PointRewardListReply ListRewards(Call& call, const api::RaidId& send)
{
    Require(send.raid_id == Terms().Id, code::NotOpen, "There is no such raid.");
    return point_rewards::List(call, Terms());
}

api::PointRewardReceiveReply ReceiveRewards(Call& call, const api::RaidRewardReceiveSend& send)
{
    Require(send.raid_id == Terms().Id, code::NotOpen, "There is no such raid.");
    // The reply may hold fewer rewards than ids were sent, since Receive leaves out those it does
    // not grant.
    return point_rewards::Receive(call, Terms(), send.reward_ids);
}

} // namespace raid_routes

void AddRaidRoutes(Router& router)
{
    using namespace raid_routes;
    router.Add("/api/raid/world_list", Worlds);
    router.Add("/api/raid/list", Quests);
    router.Add("/api/raid/list_open_ids", OpenIds);
    router.AddStart("/api/raid/start", Start);
    router.AddRepeatable("/api/raid/finish", Finish);
    router.Add("/api/raid/lose", Lose);
    router.Add("/api/raid/battle_continue", Continue);
    router.Add("/api/raid/fever", Fever);
    router.Add("/api/raid/fever_point_recovery", ChargeFever);
    router.Add("/api/raid/stamina_recovery", RecoverStamina);
    router.Add("/api/raid/reward_check", CheckRewards);
    router.Add("/api/raid/reward_count", CountRewards);
    router.Add("/api/raid/reward_list", ListRewards);
    router.AddRepeatable("/api/raid/reward_receive", ReceiveRewards);
}

} // namespace server
