/*
 * Declares the debug commands that change a player's state: possessions, characters, rank, quest
 * progress, raids, arena and login bonuses. Each class joins a path to a record to send and to an
 * answer that is either Empty or a DebugResult. Each names packet::DebugCommand as its only flag,
 * and that argument replaces the default flags, so a command that needs another one must write it
 * beside DebugCommand. Several commands share a record, which makes the choice of class, not the
 * data, decide what happens.
 */
#pragma once

#include "net/api/ApiRequest.h"
#include "net/api/records/ArenaRecords.h"
#include "net/api/records/DebugRecords.h"
#include "net/api/records/RaidRecords.h"

class PacketObjectDebugAddAllBook
    : public ApiRequest<"/api/debug/add_all_book", api::Empty, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugAddAllCharacter
    : public ApiRequest<"/api/debug/add_all_character", api::Empty, api::Empty, packet::DebugCommand>
{
};

// DebugCharacter is also what the maximize command sends, so a field added for one goes out with
// the other.
class PacketObjectDebugAddCharacter
    : public ApiRequest<"/api/debug/add_character", api::DebugCharacter, api::DebugResult, packet::DebugCommand>
{
};

// Adds to the self beat count. PacketObjectDebugDefenceRaidBeatCountChange goes to another path
// with another record, so the two do not stand in for each other.
class PacketObjectDebugAddDefenceRaidSelfBeatCount
    : public ApiRequest<"/api/debug/add_defence_raid_self_beat_count", api::DebugSelfBeatCount, api::Empty,
                        packet::DebugCommand>
{
};

class PacketObjectDebugAddEquipment
    : public ApiRequest<"/api/debug/add_equipment", api::DebugEquipment, api::DebugResult, packet::DebugCommand>
{
};

class PacketObjectDebugAddItem
    : public ApiRequest<"/api/debug/add_item", api::DebugItem, api::DebugResult, packet::DebugCommand>
{
};

// Shares DebugQuantity with PacketObjectDebugMoney, but answers with Empty where that one gives a
// DebugResult, so there is no result to read here.
class PacketObjectDebugAddPaidCoin
    : public ApiRequest<"/api/debug/add_paid_coin", api::DebugQuantity, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugAddPlayerExp
    : public ApiRequest<"/api/debug/add_player_exp", api::DebugExp, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugAddPresent
    : public ApiRequest<"/api/debug/add_present", api::DebugPresent, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugAllQuestClear
    : public ApiRequest<"/api/debug/all_quest_clear", api::Empty, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugAppearDefenceRaidBoss
    : public ApiRequest<"/api/debug/appear_defence_raid_boss", api::DebugDefenceRaidBoss, api::Empty,
                        packet::DebugCommand>
{
};

class PacketObjectDebugArenaChangeRankPoint
    : public ApiRequest<"api/debug/change_vsplayer_rank_point", api::DebugArenaPoint, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugArenaForceMatching
    : public ApiRequest<"/api/debug/change_vsplayer_matching_npc", api::DebugWorld, api::Empty, packet::DebugCommand>
{
};

// Sends the same VsPlayerId as the regular PacketObjectArenaStaminaRecovery, but to a debug path
// and without naming that request's packet::Transaction.
class PacketObjectDebugArenaForceStaminaRecovery
    : public ApiRequest<"/api/debug/add_vsplayer_stamina", api::VsPlayerId, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugChangeDefenceRaidPoint
    : public ApiRequest<"/api/debug/change_defence_raid_point", api::DebugDefenceRaidPoint, api::Empty,
                        packet::DebugCommand>
{
};

// Takes a DebugAmount, while PacketObjectDebugMoney takes a DebugQuantity: they are separate
// records with separate paths, so changing one leaves the other as it is.
class PacketObjectDebugChangeGold
    : public ApiRequest<"/api/debug/change_gold", api::DebugAmount, api::DebugResult, packet::DebugCommand>
{
};

class PacketObjectDebugChangeHeroPoint
    : public ApiRequest<"/api/debug/change_hero_point", api::DebugHeroPoint, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugChangeRank
    : public ApiRequest<"/api/debug/change_rank", api::DebugRank, api::DebugResult, packet::DebugCommand>
{
};

// The double slash is part of the path.
class PacketObjectDebugCharacterMaxmize
    : public ApiRequest<"/api/debug//maximize_character_status", api::DebugCharacter, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugClearPanelMission
    : public ApiRequest<"/api/debug/clear_panel_mission", api::Empty, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugDefenceRaidBeatCountChange
    : public ApiRequest<"/api/debug/change_defence_raid_beat_count", api::DebugBeatCount, api::Empty,
                        packet::DebugCommand>
{
};

class PacketObjectDebugDefenceRaidBossAppearTime
    : public ApiRequest<"/api/debug/change_defence_raid_appear_time", api::DebugDefenceRaidBossTime, api::Empty,
                        packet::DebugCommand>
{
};

// Dungeon, event quest and ordinary quest clears all send a QuestId. The type does not say which
// kind of quest the id belongs to, so picking the right class is what brings it to the right path.
class PacketObjectDebugDungeonClear
    : public ApiRequest<"/api/debug/clear_dungeon", api::QuestId, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugEventQuestClear
    : public ApiRequest<"/api/debug/clear_event_quest", api::QuestId, api::Empty, packet::DebugCommand>
{
};

// Evolving and its reverse, PacketObjectDebugUnEvolve, send the same CharacterId; only the path
// gives the direction. The regular PacketObjectCharacterEvolve differs from both, with its own
// record to send and a CharacterReply as its answer.
class PacketObjectDebugEvolve
    : public ApiRequest<"/api/debug/evolve", api::CharacterId, api::DebugResult, packet::DebugCommand>
{
};

class PacketObjectDebugLevelUp
    : public ApiRequest<"/api/debug/level_up", api::DebugCharacterLevel, api::DebugResult, packet::DebugCommand>
{
};

class PacketObjectDebugLevelUpPassive
    : public ApiRequest<"/api/debug/level_up_passive", api::DebugPassiveLevel, api::DebugResult, packet::DebugCommand>
{
};

// Works on the ordinary login bonus through a DebugLoginBonusDay; the VIP bonus has its own
// commands and is not reached from here.
class PacketObjectDebugLoginBonus
    : public ApiRequest<"/api/debug/change_login_bonus", api::DebugLoginBonusDay, api::Empty, packet::DebugCommand>
{
};

// The VIP state is spread over three commands with separate records: the login count here, and
// further down the remaining time and the day the login bonus was received. A test that depends on
// more than one of them has to send each.
class PacketObjectDebugLoginBonusVIP
    : public ApiRequest<"/api/debug/change_vip_login_count", api::DebugVipLoginCount, api::Empty, packet::DebugCommand>
{
};

// With nothing to send, the class chosen is the whole instruction: max_follow here, max_followed
// below.
class PacketObjectDebugMaxFollow
    : public ApiRequest<"/api/debug/max_follow", api::Empty, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugMaxFollowed
    : public ApiRequest<"/api/debug/max_followed", api::Empty, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugMoney
    : public ApiRequest<"/api/debug/money", api::DebugQuantity, api::DebugResult, packet::DebugCommand>
{
};

// Needs a DebugMultiQuest, unlike the dungeon, event quest and ordinary quest clears, which send a
// QuestId.
class PacketObjectDebugMultiQuestClear
    : public ApiRequest<"/api/debug/clear_multi_quest", api::DebugMultiQuest, api::Empty, packet::DebugCommand>
{
};

// Names only the character, since it opens all spheres at once; the regular
// PacketObjectCharacterSphere sends a CharacterSphereSend instead.
class PacketObjectDebugOpenAllSphere
    : public ApiRequest<"/api/debug/open_all_sphere", api::CharacterId, api::DebugResult, packet::DebugCommand>
{
};

class PacketObjectDebugQuestClear
    : public ApiRequest<"/api/debug/clear_quest", api::QuestId, api::Empty, packet::DebugCommand>
{
};

// Fever points and raid points travel in the same DebugRaidPoint, so a value given to the wrong
// one of these two classes still compiles and is sent to the other's path.
class PacketObjectDebugRaidFeverPointChange
    : public ApiRequest<"/api/debug/change_raid_fever_point", api::DebugRaidPoint, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugRaidPointChange
    : public ApiRequest<"/api/debug/change_raid_point", api::DebugRaidPoint, api::Empty, packet::DebugCommand>
{
};

// Clears by RaidId alone and carries no value; to set a particular number of points, use the
// command above.
class PacketObjectDebugRaidPointClear
    : public ApiRequest<"/api/debug/clear_raid_point", api::RaidId, api::Empty, packet::DebugCommand>
{
};

// The Ranking commands go to vsraid paths, whereas the Arena ones concern vsplayer. League, point
// and reward each have a record of their own.
class PacketObjectDebugRankingChangeLeague
    : public ApiRequest<"/api/debug/change_vsraid_league", api::DebugRankingLeague, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugRankingChangePoint
    : public ApiRequest<"/api/debug/change_vsraid_point", api::DebugRankingPoint, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugRankingReward
    : public ApiRequest<"/api/debug/vsraid_ranking_reward", api::DebugRankingReward, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugUnEvolve
    : public ApiRequest<"/api/debug/degenerate", api::CharacterId, api::DebugResult, packet::DebugCommand>
{
};

class PacketObjectDebugVIPRemainTime
    : public ApiRequest<"/api/debug/change_vip_remain_time", api::DebugVipTime, api::Empty, packet::DebugCommand>
{
};

class PacketObjectDebugVipChangeLoginBonusAt
    : public ApiRequest<"/api/debug/change_vip_login_received_at", api::DebugVipLoginDay, api::Empty,
                        packet::DebugCommand>
{
};
