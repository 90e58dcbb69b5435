/*
 * Runs the fights of raid and ranking events and keeps their points. Start checks the event and
 * the quest, charges stamina or one quest of unlimited mode, and stores a RunningQuest on the
 * player; End takes it out again for the caller to reward, while Lose drops it. BeatenShare and
 * Scaled turn a battle report into points, and Credit adds those to the standing. The is_fever
 * mark set by Start travels with the quest, so that Credit knows how it was paid for.
 */
#include "server/events/EventBattles.h"

#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/RaidTables.h"
#include "server/events/RankingLeagues.h"
#include "server/friends/OtherPlayers.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"
#include "server/quests/Departure.h"
#include "server/quests/Stages.h"

namespace server
{
namespace event_battles
{
namespace event_battles_detail
{

// Every kind other than Raid is looked up as a ranking quest, so only those two kinds may come
// here. The quest must exist in its table; Start has asked HasQuest by then.
int RestrictionOf(const EventTerms& terms, int questId)
{
    if (terms.Kind == QuestKind::Raid)
        return Master().RaidQuestData().GetData(questId)->restriction_id;
    return Master().RankingQuestData().GetData(questId)->restriction_id;
}

// Despite its name, continuable_count is charged as the price in coins, and 0 means that the quest
// cannot be continued.
int ContinuePriceOf(QuestKind kind, int questId)
{
    if (kind == QuestKind::Raid)
        return Master().RaidQuestData().GetData(questId)->continuable_count;
    return Master().RankingQuestData().GetData(questId)->continuable_count;
}

// The first matching row decides and the rest are not added; a character without a row adds 0.
int BonusRateOf(const EventTerms& terms, const PacketObjectDataCharacter& member)
{
    const int identityId = FormOf(member).identity_id;
    if (terms.Kind == QuestKind::Raid)
    {
        for (const auto& row : Master().RaidBonusCharacter())
            if (row->raid_id == terms.Id && row->identity_id == identityId)
                return row->magnification;
        return 0;
    }
    for (const auto& row : Master().RankingBonusCharacter())
        if (row->vsraid_id == terms.Id && row->identity_id == identityId)
            return row->magnification;
    return 0;
}

// Every member counts, the borrowed one too, as the result screen shows them.
int BonusRate(Call& call, const EventTerms& terms, const api::QuestStartSend& send,
              const std::vector<std::string>& memberIds)
{
    int rate = 0;
    for (const std::string& memberId : memberIds)
        rate += BonusRateOf(terms, OwnedCharacter(call.Me(), memberId));
    // The borrowed character belongs to the lender, so it is looked up there and not in the
    // player's roster. A lender who is not found adds nothing.
    if (!send.with_player_id.empty())
        if (auto lender = FindOtherPlayer(call, send.with_player_id))
            rate += BonusRateOf(terms, OwnedCharacter(*lender, send.add_character_player_character_id));
    return rate;
}

} // namespace event_battles_detail

api::QuestStartReply Start(Call& call, const EventTerms& terms, const api::QuestStartSend& send,
                           std::vector<int> bonusOrderIds)
{
    using namespace event_battles_detail;
    Player& player = call.Me();
    EventStanding& standing = Refresh(call, terms);
    Require(EventWindow::At(call.Now).IsQuestOpen(call.Now), code::NotOpen, "The event's quests have ended.");
    Require(terms.HasQuest(send.quest_id), code::NotOpen, "The quest is not the event's.");
    if (terms.Kind == QuestKind::Ranking)
        Require(leagues::Hours::Of(terms).IsOpen(call.Now), code::NotOpen, "The day's ranking is not running.");
    Require(std::ssize(player.Equipments) <= player.Account.max_equipment, code::BoxFull, "The equipment box is full.");

    RunningQuest quest = {terms.Kind, send.quest_id, MusterParty(call, send, RestrictionOf(terms, send.quest_id))};
    quest.bonus_rate = BonusRate(call, terms, send, quest.member_ids);
    quest.bonus_order_ids = std::move(bonusOrderIds);
    // Noted before the count goes down, so the last quest of unlimited mode is still marked as
    // one.
    quest.is_fever = standing.fever_count > 0;
    if (quest.is_fever)
        --standing.fever_count;
    else
        SpendEventStamina(standing, terms, terms.QuestStamina(send.quest_id), call.Seconds());

    auto reply = RollStages(call, Found(call.Tables.FindQuest(terms.Kind, send.quest_id), "The quest has no stages."),
                            quest.spoils);
    // Stored last, once the spoils are rolled and nothing more can refuse the start.
    player.Running = std::move(quest);
    ++player.Account.total_quest_challenge_count;
    return reply;
}

RunningQuest End(Call& call, QuestKind kind, int questId)
{
    auto& running = call.Me().Running;
    Require(running && running->kind == kind && running->quest_id == questId, code::NotStarted,
            "The quest was not started.");
    // Leaves Running empty as it hands the quest over, so the same quest cannot be ended twice.
    return *std::exchange(running, std::nullopt);
}

// Unlike End it does not refuse a quest that is not running, so losing twice gives the same reply.
api::QuestId Lose(Call& call, QuestKind kind, const api::QuestId& send)
{
    auto& running = call.Me().Running;
    if (running && running->kind == kind && running->quest_id == send.quest_id)
        running.reset();
    return send;
}

void Continue(Call& call, QuestKind kind, const api::QuestId& send)
{
    const auto& running = call.Me().Running;
    Require(running && running->kind == kind && running->quest_id == send.quest_id, code::NotStarted,
            "The quest was not started.");
    // The quest stays in Running, so it can be continued again at the same price.
    const int price = event_battles_detail::ContinuePriceOf(kind, send.quest_id);
    Require(price != 0, code::NotAllowed, "The quest cannot be continued.");
    PayCoins(call.Me(), price);
}

double BeatenShare(const RunningQuest& quest, const api::QuestFinishSend& report)
{
    int enemies = 0;
    int beaten = 0;
    // The enemies are counted from the spoils rolled at the start, and one counts as beaten unless
    // the report lists its stage and position. Five enemies with one listed give 0.8; listed
    // positions that hold no enemy change nothing.
    for (const Spoils& unit : quest.spoils)
    {
        if (!unit.is_enemy)
            continue;
        ++enemies;
        beaten += std::ranges::none_of(report.unbeat_enemies, [&](const api::StageResult& stage) {
            return stage.stage_number == unit.stage_number && records::Contains(stage.position_ids, unit.position_id);
        });
    }
    return enemies == 0 ? 1.0 : static_cast<double>(beaten) / enemies;
}

int Scaled(int points, int magnification)
{
    // Multiplying as double keeps large values from overflowing int. The fraction is dropped: 250
    // points at 1500 give 37.
    return static_cast<int>(static_cast<double>(magnification) * points / PerWhole);
}

void Credit(Call& call, const EventTerms& terms, const RunningQuest& quest, int64_t points)
{
    EventStanding& standing = Refresh(call, terms);
    standing.point += points;
    // A MaxPoint of 0 leaves the total without a bound.
    if (terms.MaxPoint > 0)
        standing.point = std::min(standing.point, terms.MaxPoint);
    if (terms.Kind == QuestKind::Ranking)
        standing.daily_point =
            static_cast<int>(std::min<int64_t>(standing.daily_point + points, std::numeric_limits<int>::max()));
    // A quest of unlimited mode spent no stamina, so it does not fill the gauge. Otherwise the
    // gauge stops at MostFeverStocks full stocks: with a MaxFeverPoint of 100, 290 plus 20 becomes
    // 300.
    if (!quest.is_fever)
    {
        const int gained = terms.QuestStamina(quest.quest_id) * terms.StaminaToFeverPoint;
        standing.fever_point = std::min(standing.fever_point + gained, terms.MaxFeverPoint * MostFeverStocks);
    }
}

} // namespace event_battles
} // namespace server
