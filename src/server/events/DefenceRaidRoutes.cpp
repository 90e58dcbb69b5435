/*
 * Answers a player's requests during a defence raid, from the world list to the draws of the point
 * box. A fight goes from a start handler through Depart, which spends stamina and keeps the quest
 * in the player's Running, to a finish or lose handler, which takes it out again. Finishing an
 * ordinary quest adds points to the EventStanding and may add a boss to the DefenceRaidProgress.
 * Boss fights write attack records into that same progress, and once a boss is beaten those
 * records decide whether its reward can be collected. AddDefenceRaidRoutes, at the end, binds the
 * handlers to their paths.
 */
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "net/api/records/DefenceRaidRecords.h"
#include "server/core/Router.h"
#include "server/events/DefenceRaidBosses.h"
#include "server/events/DefenceRaidBox.h"
#include "server/events/EventBattles.h"
#include "server/events/PointRewards.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"
#include "server/quests/Departure.h"
#include "server/quests/Payout.h"
#include "server/quests/Stages.h"

namespace server
{
namespace defence_raid_routes
{

// What the defence raid menu charges and gives, as its dialogs tell the player.
constexpr int StaminaRecoveryPrice = 10;
constexpr int StaminaRecoveryAmount = 5;
// One item restores a single point, while one payment of StaminaRecoveryPrice coins restores
// StaminaRecoveryAmount at once.
constexpr int StaminaItemAmount = 1;
// Points of a fight: per this much damage to a boss, per character left standing, and for helping somebody else.
constexpr int DamagePerPoint = 10;
constexpr int SurvivorPoint = 50;
constexpr int RescuePoint = 200;
// Multiplied by the quest's stamina and by the share of enemies beaten: a quest of 5 stamina with
// half its enemies beaten gives 250.
constexpr int QuestPointPerStamina = 100;
// Bounds the alive_number that a finish request reports, so survivors are worth 200 points at
// most.
constexpr int MostSurvivors = 4;

using namespace defence_raid_bosses;

// Looked up anew by the handlers rather than kept between requests, so they work with the edition
// that EventTerms::Of gives at that moment.
EventTerms Terms()
{
    return EventTerms::Of(QuestKind::DefenceRaid);
}

// Requests that carry an event id are held to the running event. The start and finish handlers do
// not call this: they are tied to the event through QuestOf or through the running quest.
void RequireEvent(const EventTerms& terms, int defenceRaidId)
{
    Require(defenceRaidId == terms.Id, code::NotOpen, "There is no such defence raid.");
}

// Asked for starting fights, calling for rescue and recovering stamina. Finishing, losing and
// collecting rewards do not ask it, so a fight that is under way when the quests close can still
// be ended.
void RequireQuestsOpen(const Call& call)
{
    Require(EventWindow::At(call.Now).IsQuestOpen(call.Now), code::NotOpen, "The defence raid's quests have ended.");
}

// Refuses an id that is not in the table as well as a quest of another event. Boss quests pass
// too, so a caller that must not accept them has to look at is_boss itself, as StartQuest does.
const MasterDataDefenceRaidQuestRow& QuestOf(const EventTerms& terms, int questId)
{
    const auto quest = Master().DefenceRaidQuestData().GetData(questId, true);
    Require(quest && quest->defence_raid_id == terms.Id, code::NotOpen, "The quest is not the defence raid's.");
    return *quest;
}

const MasterDataDefenceRaidDefenceRaidRow& EventRow(const EventTerms& terms)
{
    return Found(Master().DefenceRaidDefenceRaidData().GetData(terms.Id, true).Get(), "There is no such defence raid.");
}

// What the party's bonus characters add, per ten thousand.
int BonusRate(Call& call, const EventTerms& terms, const std::vector<std::string>& memberIds)
{
    int rate = 0;
    for (const std::string& memberId : memberIds)
    {
        // The bonus goes by the form's identity_id, so different characters that share an identity
        // earn the same bonus. Every matching row adds up over the party: members worth 1000 and
        // 500 give 1500, which is 15 percent.
        const int identityId = FormOf(OwnedCharacter(call.Me(), memberId)).identity_id;
        for (const auto& row : Master().DefenceRaidBonusCharacter())
            if (row->defence_raid_id == terms.Id && row->identity_id == identityId)
                rate += row->magnification;
    }
    return rate;
}

// The boss quest that appears at the player's level: the levels climb through the boss quests in table order.
int BossQuestAt(const EventTerms& terms, int level)
{
    std::vector<int> bosses;
    for (const auto& quest : Master().DefenceRaidQuest())
        if (quest->defence_raid_id == terms.Id && quest->is_boss)
            bosses.push_back(quest->id);
    // Zero tells FinishQuest that the event has no boss to call up. It must be caught here,
    // because the clamp below needs an upper bound of at least 1.
    if (bosses.empty())
        return 0;
    // Levels past the last boss quest stay on it: with three boss quests, level 1 gives the first,
    // and levels 3 and 7 both give the third.
    return bosses[static_cast<size_t>(std::clamp(level, 1, static_cast<int>(bosses.size())) - 1)];
}

// The level rises with each of the player's own bosses that is beaten, by whoever beat it.
int LevelOf(Call& call, const EventTerms& terms)
{
    int level = 1;
    // The comparison and IsBeaten together add 0 or 1, so a player with two beaten bosses of its
    // own is at level 3. Bosses of others that the player helped to beat do not count.
    for (const DefenceRaidBossView& boss : Around(call, terms))
        level += boss.OwnerId == call.Me().Account.id && boss.IsBeaten();
    return level;
}

api::DefenceRaidWorldListReply Worlds(Call& call)
{
    const EventTerms terms = Terms();
    const EventStanding& standing = Refresh(call, terms);
    const DefenceRaidProgress& progress = ProgressOf(call, terms);
    const EventWindow window = EventWindow::At(call.Now);
    // The two progress figures differ in meaning: total_beat_count rises only when a boss's reward
    // is collected, the player's own or another's, while the level counts the player's own beaten
    // bosses whether collected or not.
    api::DefenceRaidWorld world = {
        .id = terms.WorldId,
        .quest_closed_at = window.QuestClosedAt.ToString(),
        .reward_closed_at = window.RewardClosedAt.ToString(),
        .total_beat_count = progress.beat_count,
        .defence_raid_level = LevelOf(call, terms),
        .defence_raid_player =
            {
                .defence_raid_id = terms.Id,
                .now_point = standing.point,
                .defence_raid_stamina = standing.stamina,
                .defence_raid_stamina_remain_time = StaminaRemainSeconds(standing, terms, call.Seconds()),
                .is_reward_open = !window.IsQuestOpen(call.Now),
            },
    };
    return {{world}};
}

api::DefenceRaidOpenListReply OpenIds(Call&)
{
    return {{Terms().Id}};
}

// A world other than the event's gets an empty reply instead of a refusal. Boss quests are left
// out of quest_ids; a boss that the player can fight now comes as a full record beside them.
api::DefenceRaidQuestListReply Quests(Call& call, const api::DefenceRaidQuestListSend& send)
{
    const EventTerms terms = Terms();
    RequireEvent(terms, send.defence_raid_id);
    api::DefenceRaidQuestListReply reply;
    if (send.world_id != terms.WorldId)
        return reply;
    for (const auto& quest : Master().DefenceRaidQuest())
        if (quest->defence_raid_id == terms.Id && !quest->is_boss)
            reply.quest_ids.push_back(quest->id);
    if (const auto boss = LivingOwnBoss(call, terms))
        reply.defence_raid_bosses.push_back(Record(call, terms, *boss));
    return reply;
}

// Musters the party, spends the stamina and keeps the fight as running.
api::QuestStartReply Depart(Call& call, const EventTerms& terms, const api::DefenceRaidQuestStartSend& send, int cost,
                            int bossId)
{
    Player& player = call.Me();
    // Holding exactly the maximum still passes: with room for 100, a player with 100 pieces may
    // depart and one with 101 may not.
    Require(std::ssize(player.Equipments) <= player.Account.max_equipment, code::BoxFull, "The equipment box is full.");
    const MasterDataDefenceRaidQuestRow& row = QuestOf(terms, send.quest_id);
    const api::QuestStartSend party = {send.quest_id, send.party_number};
    RunningQuest quest = {QuestKind::DefenceRaid, send.quest_id, MusterParty(call, party, row.restriction_id)};
    quest.bonus_rate = BonusRate(call, terms, quest.member_ids);
    // Zero marks an ordinary quest. RunningBossFight relies on this to refuse a boss finish or
    // loss for a quest that was not started through StartBoss.
    quest.defence_raid_boss_id = bossId;
    // Stamina is spent only after the quest and the party have passed their checks, which refuse
    // by leaving the function.
    SpendEventStamina(Refresh(call, terms), terms, cost, call.Seconds());
    auto reply = RollStages(
        call, Found(call.Tables.FindQuest(QuestKind::DefenceRaid, send.quest_id), "The quest has no stages."),
        quest.spoils);
    // Moved only now because RollStages is handed quest.spoils above; the finish handlers later
    // read the spoils from Running. Any quest still kept there is replaced.
    player.Running = std::move(quest);
    ++player.Account.total_quest_challenge_count;
    return reply;
}

// The cost comes from the event's terms and the boss id is 0. Boss quests are turned away because
// StartBoss has more to check and charge, and because it writes the attack record.
api::QuestStartReply StartQuest(Call& call, const api::DefenceRaidQuestStartSend& send)
{
    const EventTerms terms = Terms();
    RequireQuestsOpen(call);
    Require(!QuestOf(terms, send.quest_id).is_boss, code::NotAllowed, "A boss is fought through its own start.");
    return Depart(call, terms, send, terms.QuestStamina(send.quest_id), 0);
}

api::DefenceRaidQuestFinishReply FinishQuest(Call& call, const api::DefenceRaidQuestFinishSend& send)
{
    const EventTerms terms = Terms();
    // Taking the quest out of Running comes before any payment, so a second finish handled against
    // the same player finds nothing running and is refused.
    const RunningQuest quest = event_battles::End(call, QuestKind::DefenceRaid, send.quest_id);
    api::DefenceRaidQuestFinishReply reply;
    static_cast<api::QuestFinishReply&>(reply) = PayOut(call, quest, send);
    const int stamina = terms.QuestStamina(quest.quest_id);
    // The fraction is cut off, not rounded. A quest of 3 stamina with 2 of 7 enemies left standing
    // gives 300 * 5 / 7 = 214 points, and a bonus rate of 1500 adds 32 more.
    reply.base_point = static_cast<int>(QuestPointPerStamina * stamina * event_battles::BeatenShare(quest, send));
    reply.character_bonus_point = event_battles::Scaled(reply.base_point, quest.bonus_rate);
    Refresh(call, terms).point += reply.base_point + reply.character_bonus_point;

    // A cleared quest calls up a boss for a player who has none standing.
    DefenceRaidProgress& progress = ProgressOf(call, terms);
    // The level is counted from beaten bosses, so beating one leads on to the next boss quest.
    // While an own boss is still alive no other is added, so a player has one to fight at a time.
    if (const int bossQuest = BossQuestAt(terms, LevelOf(call, terms)); bossQuest != 0 && !LivingOwnBoss(call, terms))
    {
        // The added 1 keeps the id off 0, which on a running quest stands for no boss.
        const int bossId = 1 + static_cast<int>(call.Dice.Below(std::numeric_limits<int>::max() - 1));
        progress.bosses.push_back({bossId, bossQuest, call.Seconds(), false});
        reply.is_emergence = true;
    }
    return reply;
}

// Gives no points and no refusal: when the quest named is not the running one, nothing changes and
// the id is still sent back.
api::QuestId LoseQuest(Call& call, const api::QuestId& send)
{
    return event_battles::Lose(call, QuestKind::DefenceRaid, send);
}

api::DefenceRaidBossEntryListReply BossEntries(Call& call, const api::DefenceRaidBossId& send)
{
    const EventTerms terms = Terms();
    RequireEvent(terms, send.defence_raid_id);
    const auto boss = Find(call, terms, send.defence_raid_boss_id);
    // Its fighters are shown to its finder, to those who fought it, and to all once rescue is asked.
    const std::string& me = call.Me().Account.id;
    // An unknown boss and one that the player may not see yet are refused alike, so the answer
    // does not tell them apart.
    Require(boss && (boss->OwnerId == me || boss->FighterOf(me) || boss->Boss.is_rescue), code::NotFound,
            "There is no such boss.");
    api::DefenceRaidBossEntryListReply reply;
    int id = 0;
    for (const DefenceRaidFighterView& fighter : boss->Fighters)
    {
        // The entry ids are only positions in this reply, counted from 1. The characters stay
        // empty for a fighter who has none to show.
        api::DefenceRaidFighter& entry = reply.player_list.emplace_back(
            api::DefenceRaidFighter{++id, fighter.PlayerName, fighter.Attack.attack_count, fighter.Attack.damage, {}});
        if (fighter.Shown)
            entry.characters.push_back(*fighter.Shown);
    }
    return reply;
}

// Its finder fights a boss first for nothing; others may join once rescue is asked, while there is room.
int BossFightCost(const DefenceRaidBossView& boss, const MasterDataDefenceRaidQuestRow& quest,
                  const MasterDataDefenceRaidDefenceRaidRow& event, const std::string& playerId)
{
    // Decided by the attack record that StartBoss adds, not by a finished fight: a finder who
    // starts and then gives up has used the free fight.
    const bool hasFought = boss.FighterOf(playerId) != nullptr;
    if (boss.OwnerId == playerId)
        return hasFought ? quest.stamina : 0;
    Require(boss.Boss.is_rescue, code::NotAllowed, "The boss's finder has not asked for rescue.");
    // The limit applies to newcomers only. With a limit of 5 and five fighters entered, a sixth is
    // refused, but any of the five may come back, paying rescue_stamina again.
    Require(hasFought || std::ssize(boss.Fighters) < event.limit_entry_count, code::BossClosed,
            "The boss admits nobody more.");
    return quest.rescue_stamina;
}

// An event without the item asks for none.
void UseItem(Player& player, int itemId)
{
    if (itemId != 0)
        Pay(player, MasterMaterial{static_cast<int>(MATERIAL_TYPE::ITEM), itemId, 1});
}

// A boost item lacking has a code of its own: the fight's other cost, its stamina, refuses as a payment.
void UseBoostItem(Player& player, bool isUsed, int itemId)
{
    // An event whose row has no such item, shown by id 0, ignores the request to use it instead of
    // refusing the fight.
    if (!isUsed || itemId == 0)
        return;
    Require(Holding(player, MATERIAL_TYPE::ITEM, itemId) >= 1, code::NoBoostItem, "The boost item is not held.");
    UseItem(player, itemId);
}

api::QuestStartReply StartBoss(Call& call, const api::DefenceRaidBossStartSend& send)
{
    const EventTerms terms = Terms();
    RequireQuestsOpen(call);
    const auto boss = Find(call, terms, send.defence_raid_boss_id);
    // The client names both the boss and its quest, and the two must agree, since the cost and the
    // stages are taken from the quest while the damage goes to the boss.
    Require(boss && boss->IsAlive(call.Seconds()) && boss->Boss.quest_id == send.quest_id, code::BossClosed,
            "The boss is gone.");
    const MasterDataDefenceRaidDefenceRaidRow& event = EventRow(terms);
    // Worked out before the attack record is added below; afterwards the finder would count as
    // having fought and would pay for the first fight.
    const int cost = BossFightCost(*boss, QuestOf(terms, send.quest_id), event, call.Me().Account.id);
    UseBoostItem(call.Me(), send.use_attack_item, event.attack_up_item_id);
    UseBoostItem(call.Me(), send.use_defence_item, event.defence_up_item_id);
    UseBoostItem(call.Me(), send.use_mana_item, event.mana_full_item_id);

    api::QuestStartReply reply = Depart(call, terms, send, cost, boss->Boss.id);
    // The boss comes back with the hit points that earlier fights left it.
    for (api::stage_info& stage : reply.stage_infos)
        for (api::enemy_info& enemy : stage.enemy_list)
            if (enemy.is_boss)
                enemy.enemy.hp = boss->HpLeft;
    reply.use_attack_item = send.use_attack_item;
    reply.use_defence_item = send.use_defence_item;
    reply.use_mana_item = send.use_mana_item;
    // Strike only adds to a record that exists, so one must be made at the start or the fight's
    // damage would be kept nowhere. It begins with no damage and no attacks, and a player who
    // returns goes on with the old one.
    if (!boss->FighterOf(call.Me().Account.id))
        ProgressOf(call, terms).attacks.push_back({boss->Boss.id, boss->OwnerId, boss->Boss.quest_id, 0, 0, false});
    return reply;
}

// Records the damage of a fight against the boss that it was started against; gives the damage that counted.
int Strike(Call& call, const EventTerms& terms, int bossId, int damage)
{
    const auto boss = Find(call, terms, bossId);
    // The boss is looked up again because others may have struck it since the fight began. If it
    // has 300 hit points left, a reported 1000 counts as 300; a negative report, or a boss that is
    // no longer found, counts as 0.
    const int counted = boss ? std::clamp(damage, 0, boss->HpLeft) : 0;
    DefenceRaidProgress& progress = ProgressOf(call, terms);
    for (DefenceRaidAttack& attack : progress.attacks)
    {
        if (attack.boss_id != bossId)
            continue;
        attack.damage += counted;
        // Counted even when the damage came to nothing, so lost fights and blows against a boss
        // already beaten show up as attacks too.
        ++attack.attack_count;
        break;
    }
    return counted;
}

// The reference points into the player's Running, which End empties. Callers therefore copy the
// boss id out before they call End and must not hold the reference beyond it.
const RunningQuest& RunningBossFight(Call& call, int questId)
{
    const auto& running = call.Me().Running;
    Require(running && running->kind == QuestKind::DefenceRaid && running->quest_id == questId &&
                running->defence_raid_boss_id != 0,
            code::NotStarted, "The boss fight was not started.");
    return *running;
}

// False as well when the boss cannot be found, so such a fight earns no rescue points.
bool IsHelping(Call& call, const EventTerms& terms, int bossId)
{
    const auto boss = Find(call, terms, bossId);
    return boss && boss->OwnerId != call.Me().Account.id;
}

// With 1234 damage counted, 3 characters standing and a boss of somebody else, the points are 123
// + 150 + 200 = 473. A bonus rate of 1500 adds 70, which makes 543. The damage points come from
// what Strike counted, not from what the client reported.
api::DefenceRaidBossFinishReply FinishBoss(Call& call, const api::DefenceRaidBossFinishSend& send)
{
    const EventTerms terms = Terms();
    const int bossId = RunningBossFight(call, send.quest_id).defence_raid_boss_id;
    const bool isHelping = IsHelping(call, terms, bossId);
    const RunningQuest quest = event_battles::End(call, QuestKind::DefenceRaid, send.quest_id);
    api::DefenceRaidBossFinishReply reply;
    static_cast<api::QuestFinishReply&>(reply) = PayOut(call, quest, send);
    reply.damage = Strike(call, terms, bossId, send.damage);
    reply.base_point = reply.damage / DamagePerPoint;
    reply.alive_point = SurvivorPoint * std::clamp(send.alive_number, 0, MostSurvivors);
    reply.rescue_point = isHelping ? RescuePoint : 0;
    reply.character_bonus_point =
        event_battles::Scaled(reply.base_point + reply.alive_point + reply.rescue_point, quest.bonus_rate);
    Refresh(call, terms).point +=
        reply.base_point + reply.alive_point + reply.rescue_point + reply.character_bonus_point;
    return reply;
}

// A lost fight still wears the boss down, since its damage is recorded as in a finished one. It
// gives no points for damage or survivors and no character bonus; only a helper earns the rescue
// points.
api::DefenceRaidBossLoseReply LoseBoss(Call& call, const api::DefenceRaidBossLoseSend& send)
{
    const EventTerms terms = Terms();
    const int bossId = RunningBossFight(call, send.quest_id).defence_raid_boss_id;
    const bool isHelping = IsHelping(call, terms, bossId);
    event_battles::End(call, QuestKind::DefenceRaid, send.quest_id);
    api::DefenceRaidBossLoseReply reply;
    reply.damage = Strike(call, terms, bossId, send.damage);
    reply.rescue_point = isHelping ? RescuePoint : 0;
    Refresh(call, terms).point += reply.rescue_point;
    return reply;
}

// Lists bosses that others found, asked rescue for and have not lost to time or defeat. A boss
// that is already full is listed too, as the entry limit is checked only by BossFightCost.
api::DefenceRaidBossListReply RescueList(Call& call, const api::DefenceRaidId& send)
{
    const EventTerms terms = Terms();
    RequireEvent(terms, send.defence_raid_id);
    api::DefenceRaidBossListReply reply;
    for (const DefenceRaidBossView& boss : Around(call, terms))
        if (boss.OwnerId != call.Me().Account.id && boss.Boss.is_rescue && boss.IsAlive(call.Seconds()))
            reply.defence_raid_bosses.push_back(Record(call, terms, boss));
    return reply;
}

void RescueRequest(Call& call, const api::DefenceRaidBossId& send)
{
    const EventTerms terms = Terms();
    RequireEvent(terms, send.defence_raid_id);
    RequireQuestsOpen(call);
    const auto boss = LivingOwnBoss(call, terms);
    Require(boss && boss->Boss.id == send.defence_raid_boss_id, code::NotFound, "The player has no such boss.");
    // The finder has to have started a fight against the boss before calling others to it.
    Require(boss->FighterOf(call.Me().Account.id) != nullptr, code::NotAllowed, "The boss has not been fought yet.");
    // The boss found above is a read-only view, so the flag is set on the stored state. Asking a
    // second time leaves it as it is.
    for (DefenceRaidBossState& own : ProgressOf(call, terms).bosses)
        if (own.id == send.defence_raid_boss_id)
            own.is_rescue = true;
}

// Beaten bosses that the player fought and has not been paid for.
std::vector<DefenceRaidBossView> Unpaid(Call& call, const EventTerms& terms)
{
    std::vector<DefenceRaidBossView> unpaid;
    for (DefenceRaidBossView& boss : Around(call, terms))
        if (const auto* mine = boss.FighterOf(call.Me().Account.id);
            mine && boss.IsBeaten() && !mine->Attack.is_received)
            unpaid.push_back(std::move(boss));
    return unpaid;
}

api::DefenceRaidBossListReply BossRewards(Call& call, const api::DefenceRaidId& send)
{
    const EventTerms terms = Terms();
    RequireEvent(terms, send.defence_raid_id);
    api::DefenceRaidBossListReply reply;
    for (const DefenceRaidBossView& boss : Unpaid(call, terms))
        reply.defence_raid_bosses.push_back(Record(call, terms, boss));
    return reply;
}

void ReceiveBossRewards(Call& call, const api::DefenceRaidBossRewardReceiveSend& send)
{
    const EventTerms terms = Terms();
    RequireEvent(terms, send.defence_raid_id);
    const std::vector<DefenceRaidBossView> unpaid = Unpaid(call, terms);
    DefenceRaidProgress& progress = ProgressOf(call, terms);
    EventStanding& standing = Refresh(call, terms);
    // Ids that are unknown, not beaten or already paid are passed over without failing the rest of
    // the request.
    for (const int bossId : send.defence_raid_boss_ids)
    {
        const auto boss = std::ranges::find_if(unpaid, [bossId](const auto& view) { return view.Boss.id == bossId; });
        auto* attack = records::Locate(progress.attacks, &DefenceRaidAttack::boss_id, bossId);
        // The list of unpaid bosses is taken once before the loop, so the mark on the stored
        // record has to be tested again. With ids 7 and 7, the first pays and sets is_received,
        // and the second is skipped.
        if (boss == unpaid.end() || !attack || attack->is_received)
            continue;
        attack->is_received = true;
        standing.point += RewardPoint(*boss, call.Me().Account.id);
        ++progress.beat_count;
    }
}

// Sends nothing back; Refresh is called only for its effect on the player's standing.
void CheckBeatCountRewards(Call& call, const api::DefenceRaidId& send)
{
    RequireEvent(Terms(), send.defence_raid_id);
    Refresh(call, Terms());
}

api::CountReply CountBeatCountRewards(Call& call, const api::DefenceRaidId& send)
{
    const EventTerms terms = Terms();
    RequireEvent(terms, send.defence_raid_id);
    ProgressOf(call, terms);
    return {static_cast<int>(point_rewards::Unreceived(call, terms).size())};
}

api::PointRewardListReply ListBeatCountRewards(Call& call, const api::DefenceRaidId& send)
{
    const EventTerms terms = Terms();
    RequireEvent(terms, send.defence_raid_id);
    ProgressOf(call, terms);
    return point_rewards::List(call, terms);
}

void ReceiveBeatCountRewards(Call& call, const api::DefenceRaidRewardReceiveSend& send)
{
    const EventTerms terms = Terms();
    RequireEvent(terms, send.defence_raid_id);
    ProgressOf(call, terms);
    point_rewards::Receive(call, terms, send.reward_ids);
}

// Both ways of paying need the quests open and the stamina below its maximum, and these are
// checked before anything is taken.
void RecoverStamina(Call& call, const api::DefenceRaidStaminaRecoverySend& send)
{
    const EventTerms terms = Terms();
    RequireEvent(terms, send.defence_raid_id);
    RequireQuestsOpen(call);
    EventStanding& standing = Refresh(call, terms);
    Require(standing.stamina < terms.MaxStamina, code::NotAllowed, "The stamina is full.");
    const MasterDataDefenceRaidDefenceRaidRow& event = EventRow(terms);
    if (send.use_item)
    {
        UseItem(call.Me(), event.stamina_increment_item_id);
        AddEventStamina(standing, terms, StaminaItemAmount, call.Seconds());
        // The item's way ends here, so disuse_sapphire closes only the payment with coins.
        return;
    }
    Require(!event.disuse_sapphire, code::NotAllowed, "The defence raid takes no premium currency for stamina.");
    PayCoins(call.Me(), StaminaRecoveryPrice);
    AddEventStamina(standing, terms, StaminaRecoveryAmount, call.Seconds());
}

// The box requests are checked against no event id here; the running event's terms go along for
// the box functions to work with.
api::BoxListReply BoxList(Call& call, const api::BoxId& send)
{
    return defence_raid_box::List(call, Terms(), send.box_id);
}

api::BoxExecuteReply BoxDraw(Call& call, const api::BoxExecuteSend& send)
{
    return defence_raid_box::Draw(call, Terms(), send);
}

void BoxReset(Call& call, const api::BoxId& send)
{
    defence_raid_box::Reset(call, Terms(), send.box_id);
}

} // namespace defence_raid_routes

// Starts are registered through AddStart and finishes through AddRepeatable, for ordinary quests
// and bosses alike; everything else, losing included, goes through Add.
void AddDefenceRaidRoutes(Router& router)
{
    using namespace defence_raid_routes;
    router.Add("/api/defence_raid/world_list", Worlds);
    router.Add("/api/defence_raid/list_open_ids", OpenIds);
    router.Add("/api/defence_raid/quest_list", Quests);
    router.AddStart("/api/defence_raid/quest_start", StartQuest);
    router.AddRepeatable("/api/defence_raid/quest_finish", FinishQuest);
    router.Add("/api/defence_raid/quest_lose", LoseQuest);
    router.Add("/api/defence_raid/boss_entry_list", BossEntries);
    router.AddStart("/api/defence_raid/boss_start", StartBoss);
    router.AddRepeatable("/api/defence_raid/boss_finish", FinishBoss);
    router.Add("/api/defence_raid/boss_lose", LoseBoss);
    router.Add("/api/defence_raid/rescue_list", RescueList);
    router.Add("/api/defence_raid/rescue_request", RescueRequest);
    router.Add("/api/defence_raid/boss_reward_list", BossRewards);
    router.Add("/api/defence_raid/boss_reward_receive", ReceiveBossRewards);
    router.Add("/api/defence_raid/boss_beat_count_self_reward_check", CheckBeatCountRewards);
    router.Add("/api/defence_raid/boss_beat_count_self_reward_count", CountBeatCountRewards);
    router.Add("/api/defence_raid/boss_beat_count_self_reward_list", ListBeatCountRewards);
    router.Add("/api/defence_raid/boss_beat_count_self_reward_receive", ReceiveBeatCountRewards);
    router.Add("/api/defence_raid/stamina_recovery", RecoverStamina);
    router.Add("/api/defence_raid/box_list", BoxList);
    router.Add("/api/defence_raid/box_exec", BoxDraw);
    router.Add("/api/defence_raid/box_reset", BoxReset);
}

} // namespace server
