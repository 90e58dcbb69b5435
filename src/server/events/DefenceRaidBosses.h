#pragma once

#include "net/api/records/SharedRecords.h"
#include "server/events/EventStanding.h"

namespace server
{

// One player's part in a fight against a boss.
struct DefenceRaidFighterView
{
    std::string PlayerId;
    std::string PlayerName;
    std::optional<PacketObjectDataCharacter> Shown; // The character that the player shows to others.
    DefenceRaidAttack Attack;
};

// A defence raid boss as every player of the server sees it: its owner's record, and what all who fought it did.
struct DefenceRaidBossView
{
    std::string OwnerId;
    std::string OwnerName;
    DefenceRaidBossState Boss;
    int FullHp = 0;
    int HpLeft = 0;
    int64_t ClosesAt = 0;
    std::vector<DefenceRaidFighterView> Fighters;

    bool IsBeaten() const { return HpLeft <= 0; }
    // Still there to be fought.
    bool IsAlive(int64_t now) const { return !IsBeaten() && now < ClosesAt; }
    const DefenceRaidFighterView* FighterOf(const std::string& playerId) const;
};

// Bosses belong to the player who made them appear, and each fighter keeps the damage that they did in their own
// record, so that no request writes another player's; a boss's hit points are worked out from all of them.
namespace defence_raid_bosses
{

constexpr int LifetimeSeconds = 3 * 60 * 60;

// The caller's bosses and fights in the running edition; a new edition starts them afresh.
DefenceRaidProgress& ProgressOf(Call& call, const EventTerms& terms);
// Every boss of the event held by the caller or by the players recently about.
std::vector<DefenceRaidBossView> Around(Call& call, const EventTerms& terms);
std::optional<DefenceRaidBossView> Find(Call& call, const EventTerms& terms, int bossId);
// The caller's own boss that can still be fought, if any.
std::optional<DefenceRaidBossView> LivingOwnBoss(Call& call, const EventTerms& terms);

// The boss as the caller sees it.
PacketObjectDataDefenceRaidBoss Record(const Call& call, const EventTerms& terms, const DefenceRaidBossView& view);
// The contribution points that a beaten boss pays to one who fought it; its finder gets half as much again.
int RewardPoint(const DefenceRaidBossView& view, const std::string& playerId);

} // namespace defence_raid_bosses
} // namespace server
