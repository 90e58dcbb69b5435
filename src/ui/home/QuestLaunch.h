#pragma once

#include "core/Core.h"
#include "masterdata/enums/QuestCategory.h"
#include "userdata/persist/PersistBattleResumeData.h"

class BattleContext;
class PacketObject;

/// What the player decided in the quest confirmation.
struct QuestOrder
{
    QUEST_CATEGORY QuestCategory = QUEST_CATEGORY::STORY;
    int WorldId = 0;
    int AreaId = 0;
    int QuestId = 0;
    int PartyNumber = 0;
    bool IsFixedParty = false;

    // A borrowed character, and the party member that it replaces; all empty without one.
    std::string GuestPlayerId;
    std::string GuestCharacterId;
    std::string GuestOutCharacterId;

    // A defence raid's boss fight.
    int DefenceRaidBossId = 0;
    bool UseItemAttack = false;
    bool UseItemDefence = false;
    bool UseItemMana = false;
};

/// What the player decided in the arena menu.
struct ArenaOrder
{
    int WorldId = 0;
    int QuestId = 0;
    int VsPlayerId = 0;
    int PartyNumber = 0;
    std::string SelectedOpponentPartyId;
};

/// Sets a battle up from a decision: its `BattleContext`, the start request, and the finish request for the battle to
/// send.
namespace quest_launch
{
using ResumeRecord = PersistBattleResumeData::BattleResumeData;

// Both send the start request.
void Start(const QuestOrder& order);
void Start(const ArenaOrder& order);

/// Sends nothing: the start request comes back from the record with the answer that it had. The record's borrowed
/// character, or its quest's fixed party, must have been fetched. False, with no battle made, when the record's start
/// request or its answer cannot be read.
bool Resume(const ResumeRecord& record, bool isFixedParty);

/// The start request of the battle's own category; empty when it has none.
Ref<PacketObject> StartRequestOf(const BattleContext& battle);

/// The names of the boost items that a boss fight's start asks to take along, in the confirmation's order and joined by
/// "、"; empty for any other battle.
std::string BoostItemNames(const BattleContext& battle);

/// Once the server has accepted the start: readies the requests for the battle, marks the quest as seen, and begins its
/// resume record.
void Confirm(BattleContext& battle);
} // namespace quest_launch
