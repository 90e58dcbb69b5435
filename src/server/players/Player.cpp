#include "server/players/Player.h"

#include "engine/platform/TextFormat.h"

REFLECT(server::Spoils, void, FIELDS(stage_number, position_id, is_enemy, gold, treasure, orb));
REFLECT(server::RunningQuest, void,
        FIELDS(kind, quest_id, member_ids, spoils, multi_unique_key, is_fever, bonus_order_ids, bonus_rate),
        OPTIONAL_FIELDS(defence_raid_boss_id));
REFLECT(server::RankingDay, void, FIELDS(date, league, group, point, rank, next_league));
REFLECT(server::EventStanding, void,
        FIELDS(edition, point, stamina, stamina_counted_at, fever_point, fever_count, received_reward_ids, league,
               group, day, daily_point, history, pending_ranking_reward_ids, before_league, now_league));
REFLECT(server::DefenceRaidBossState, void, FIELDS(id, quest_id, appeared_at, is_rescue));
REFLECT(server::DefenceRaidAttack, void, FIELDS(boss_id, owner_id, quest_id, damage, attack_count, is_received));
REFLECT(server::DefenceRaidProgress, void,
        FIELDS(edition, beat_count, bosses, attacks, box_loop, box_drawn, box_drawn_total));
REFLECT(server::ArenaSeasonRecord, void, FIELDS(season, points, received_reward_ids));
REFLECT(server::ArenaStanding, void,
        FIELDS(now, before, stamina, stamina_day, recovered_day, opponent_ids, target_id, target_rank));
REFLECT(server::QuestOpening, void, FIELDS(closes_at, remain_count));
REFLECT(server::DailyMissionDay, void, FIELDS(date, baselines, received));
REFLECT(server::LoginBonusProgress, void, FIELDS(day, date));
REFLECT(server::Player, void,
        FIELDS(Account, Characters, Equipments, Items, Parties, SecretNotes, Tactics, Presents, Follows,
               KnownEquipmentIds, StoryClears, EventClears, DungeonClears, Openings, PassedFloors, Running,
               LoginBonuses, LastLoginAt, StaminaCountedAt, BirthDate, MonthlyCharges, IsTutorialClear, NextId),
        OPTIONAL_FIELDS(Exchanges, GachaDraws, GachaSteps, ShopPurchases, VipCourses, SalesOpenedAt, RaidClears,
                        RankingClears, Raid, Ranking, ReceivedMissions, ClearedMissions, DailyMissions,
                        ReceivedPanelMissions, CompletedPanels, IsSuddenMultiClear, SuddenHostBonuses,
                        DefenceRaidClears, DefenceRaid, DefenceRaidBosses, ArenaClears, Arena, HasFought, LastSeenAt));

namespace server
{

Player ReadPlayer(const Database::StoredPlayer& stored)
{
    const auto json = engine::Json::Parse(stored.State);
    if (!json || !json->IsObject())
        throw std::runtime_error(engine::Format("table players, row of id {}: the state is not JSON", stored.Id));
    // A key that no field takes any more, or a value of another kind, is left out of the player and is gone with the
    // next write: it is reported, so that a renamed or retyped field cannot drop what players hold without a word.
    Player player;
    engine::JsonReader reader;
    reader.OnProblem = [&](const engine::JsonProblem& problem) {
        engine::Log::Warning("table players, row of id {}: {}", stored.Id, problem.Text);
    };
    reader.Read(*json, engine::TypeOf<Player>(), &player);
    // A player stored before the mark was kept has fought if one of its own characters ever set a best damage.
    if (!json->Find("HasFought"))
        player.HasFought = player.Account.max_damage_count > 0;
    return player;
}

} // namespace server
