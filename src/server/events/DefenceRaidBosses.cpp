/*
 * Builds a shared picture of the raid bosses from records that each player keeps separately.
 * Around is the core: it gathers the caller and recent players, then matches every boss with the
 * attacks made on it to work out the hit points left. Find and LivingOwnBoss pick from that list,
 * so each call rebuilds it. The views hold copies of names, bosses and attacks, and stay valid
 * after the loaded players are gone. Record turns a view into the reply for the caller.
 */
#include "server/events/DefenceRaidBosses.h"

#include "masterdata/tables/DefenceRaidTables.h"
#include "server/players/Belongings.h"

namespace server
{

const DefenceRaidFighterView* DefenceRaidBossView::FighterOf(const std::string& playerId) const
{
    return records::Locate(Fighters, &DefenceRaidFighterView::PlayerId, playerId);
}

namespace defence_raid_bosses
{
namespace defence_raid_bosses_detail
{

// Around compares each boss with the attacks of everybody gathered, so raising this adds both
// bosses and fighters to go through, besides the stored players to load.
constexpr int RecentPlayerCount = 50;
constexpr int PointPerDifficulty = 100;
constexpr int FinderShareDivisor = 2;

// The players whose bosses and fights count: the caller as the request has changed it, and the others as stored.
std::vector<const Player*> Everybody(Call& call, std::vector<Player>& others)
{
    // The caller is skipped here because the stored copy may lack what this request has changed.
    for (const std::string& id : call.Store.RecentPlayerIds(RecentPlayerCount))
        if (id != call.Me().Account.id)
            if (const auto stored = call.Store.PlayerById(id))
                others.push_back(ReadPlayer(*stored));
    // Pointers into `others` are taken only once it is full, since growing the vector would move
    // its players. The calling function owns `others` and must keep it unchanged while it uses the
    // result. The caller comes first, so their bosses lead every list.
    std::vector<const Player*> all = {&call.Me()};
    for (const Player& other : others)
        all.push_back(&other);
    return all;
}

// Falls back from the chosen helper to the first character, and to nothing for a player without
// characters.
std::optional<PacketObjectDataCharacter> ShownCharacter(const Player& player)
{
    const std::string& helper = player.Account.helper_character_player_character_id;
    if (const auto* character = records::Locate(player.Characters, &PacketObjectDataCharacter::id, helper))
        return *character;
    if (!player.Characters.empty())
        return player.Characters.front();
    return std::nullopt;
}

// Another player's stored record is not reset here when a new edition starts, so old bosses and
// attacks have to be filtered out by edition.
bool IsCurrent(const Player& player, int64_t edition)
{
    return player.DefenceRaidBosses.edition == edition;
}

} // namespace defence_raid_bosses_detail

DefenceRaidProgress& ProgressOf(Call& call, const EventTerms& terms)
{
    Refresh(call, terms);
    DefenceRaidProgress& progress = call.Me().DefenceRaidBosses;
    // The box counts live in the same record, so a new edition clears them along with the bosses
    // and fights.
    if (const int64_t edition = EventWindow::At(call.Now).Edition; progress.edition != edition)
        progress = DefenceRaidProgress{.edition = edition};
    return progress;
}

std::vector<DefenceRaidBossView> Around(Call& call, const EventTerms& terms)
{
    using namespace defence_raid_bosses_detail;
    // Brings the caller's record to the running edition first.
    ProgressOf(call, terms);
    const int64_t edition = EventWindow::At(call.Now).Edition;
    std::vector<Player> others;
    const std::vector<const Player*> everybody = Everybody(call, others);

    std::vector<DefenceRaidBossView> views;
    for (const Player* owner : everybody)
    {
        if (!IsCurrent(*owner, edition))
            continue;
        for (const DefenceRaidBossState& boss : owner->DefenceRaidBosses.bosses)
        {
            const auto quest = Master().DefenceRaidQuestData().GetData(boss.quest_id, true);
            if (!quest || quest->defence_raid_id != terms.Id)
                continue;
            DefenceRaidBossView& view = views.emplace_back(DefenceRaidBossView{
                .OwnerId = owner->Account.id,
                .OwnerName = owner->Account.name,
                .Boss = boss,
                .FullHp = quest->boss_hp,
                .HpLeft = quest->boss_hp,
                .ClosesAt = boss.appeared_at + LifetimeSeconds,
            });
            for (const Player* fighter : everybody)
            {
                if (!IsCurrent(*fighter, edition))
                    continue;
                for (const DefenceRaidAttack& attack : fighter->DefenceRaidBosses.attacks)
                {
                    // A boss is identified by its id together with its owner; the id alone is not
                    // relied on here.
                    if (attack.boss_id != boss.id || attack.owner_id != view.OwnerId)
                        continue;
                    view.Fighters.push_back(
                        {fighter->Account.id, fighter->Account.name, ShownCharacter(*fighter), attack});
                    // Damage beyond the remaining hit points is dropped: 1000 hit points hit for
                    // 700 and then 500 go to 300 and then 0.
                    view.HpLeft = std::max(0, view.HpLeft - attack.damage);
                }
            }
        }
    }
    return views;
}

// Beaten and expired bosses are found too, so whoever needs a fight must still ask IsAlive. If ids
// coincide, the caller's own boss wins.
std::optional<DefenceRaidBossView> Find(Call& call, const EventTerms& terms, int bossId)
{
    for (DefenceRaidBossView& view : Around(call, terms))
        if (view.Boss.id == bossId)
            return std::move(view);
    return std::nullopt;
}

std::optional<DefenceRaidBossView> LivingOwnBoss(Call& call, const EventTerms& terms)
{
    for (DefenceRaidBossView& view : Around(call, terms))
        if (view.OwnerId == call.Me().Account.id && view.IsAlive(call.Seconds()))
            return std::move(view);
    return std::nullopt;
}

int RewardPoint(const DefenceRaidBossView& view, const std::string& playerId)
{
    using namespace defence_raid_bosses_detail;
    const auto quest = Master().DefenceRaidQuestData().GetData(view.Boss.quest_id, true);
    // Difficulty 3 gives 300 points, and 450 to the owner. A quest missing from the tables gives
    // 0. Whether the boss is beaten, and whether the player fought it, is not checked here.
    const int point = quest ? quest->difficulty * PointPerDifficulty : 0;
    return view.OwnerId == playerId ? point + point / FinderShareDivisor : point;
}

PacketObjectDataDefenceRaidBoss Record(const Call& call, const EventTerms& terms, const DefenceRaidBossView& view)
{
    const std::string& me = call.Account->Account.id;
    const DefenceRaidFighterView* mine = view.FighterOf(me);
    return {
        .id = view.Boss.id,
        .player_id = view.OwnerId,
        .quest_id = view.Boss.quest_id,
        .defence_raid_id = terms.Id,
        .boss_hp = view.HpLeft,
        .is_rescue = view.Boss.is_rescue,
        .remain_seconds = static_cast<int>(std::max<int64_t>(0, view.ClosesAt - call.Seconds())),
        .damage_of_me = mine ? mine->Attack.damage : 0,
        .point = RewardPoint(view, me),
        .entry_count = static_cast<int>(view.Fighters.size()),
        .already_attack = mine != nullptr,
        .host_player = {view.OwnerName},
    };
}

} // namespace defence_raid_bosses
} // namespace server
