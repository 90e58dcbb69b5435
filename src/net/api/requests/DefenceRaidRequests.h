/*
 * Declares the defence raid's messages: its worlds and quests, the boss fights, their rewards, the
 * box and the calls for rescue. A quest or boss fight opens with a start request and closes with
 * either a finish or a lose request of its own kind. The ids mark different levels, DefenceRaidId
 * for a raid, DefenceRaidBossId for a boss and BoxId for a box, and are not interchangeable. Flags
 * that are written out replace the default, so packet::Auth is repeated beside the others.
 */
#pragma once

#include "net/api/records/DefenceRaidRecords.h"
#include "net/api/requests/QuestRequests.h"

class PacketObjectDefenceRaidWorldList
    : public ApiRequest<"/api/defence_raid/world_list", api::Empty, api::DefenceRaidWorldListReply>
{
};

class PacketObjectDefenceRaidOpenList
    : public ApiRequest<"/api/defence_raid/list_open_ids", api::Empty, api::DefenceRaidOpenListReply>
{
};

class PacketObjectDefenceRaidQuestList
    : public ApiRequest<"/api/defence_raid/quest_list", api::DefenceRaidQuestListSend, api::DefenceRaidQuestListReply>
{
};

/* Quest and boss starts receive the same QuestStartReply, but each sends a record of its own. */
class PacketObjectDefenceRaidQuestStart
    : public StartRequest<"/api/defence_raid/quest_start", api::DefenceRaidQuestStartSend, api::QuestStartReply,
                          packet::Auth | packet::ProcessError>
{
};

class PacketObjectDefenceRaidQuestFinish
    : public FinishRequest<"/api/defence_raid/quest_finish", api::DefenceRaidQuestFinishSend,
                           api::DefenceRaidQuestFinishReply, packet::Auth | packet::ProcessError>
{
};

/* The answer has the same type as what was sent. Unlike the boss's lose request, this one keeps
   the default flags. */
class PacketObjectDefenceRaidQuestLose : public ApiRequest<"/api/defence_raid/quest_lose", api::QuestId, api::QuestId>
{
};

class PacketObjectDefenceRaidBossEntryList
    : public ApiRequest<"/api/defence_raid/boss_entry_list", api::DefenceRaidBossId, api::DefenceRaidBossEntryListReply>
{
};

class PacketObjectDefenceRaidBossStart
    : public StartRequest<"/api/defence_raid/boss_start", api::DefenceRaidBossStartSend, api::QuestStartReply,
                          packet::Auth | packet::ProcessError>
{
};

class PacketObjectDefenceRaidBossFinish
    : public FinishRequest<"/api/defence_raid/boss_finish", api::DefenceRaidBossFinishSend,
                           api::DefenceRaidBossFinishReply, packet::Auth | packet::ProcessError>
{
};

/* The transaction lets a loss sent again after a lost answer be recognised as the same loss. */
class PacketObjectDefenceRaidBossLose
    : public ApiRequest<"/api/defence_raid/boss_lose", api::DefenceRaidBossLoseSend, api::DefenceRaidBossLoseReply,
                        packet::Auth | packet::Transaction>
{
};

/* The rescue list sends and receives the same types, so only the class tells bosses with rewards
   from bosses listed for rescue. */
class PacketObjectDefenceRaidBossRewardList
    : public ApiRequest<"/api/defence_raid/boss_reward_list", api::DefenceRaidId, api::DefenceRaidBossListReply>
{
};

/* The answer is Empty, so the rewards to show have to come from elsewhere, such as the list above;
   the arena's receive request returns a reward list instead. */
class PacketObjectDefenceRaidBossRewardReceive
    : public ApiRequest<"/api/defence_raid/boss_reward_receive", api::DefenceRaidBossRewardReceiveSend, api::Empty>
{
};

class PacketObjectDefenceRaidBossBeatCountRewardCheck
    : public ApiRequest<"/api/defence_raid/boss_beat_count_self_reward_check", api::DefenceRaidId,
                        api::NewRewardIdsReply>
{
};

class PacketObjectDefenceRaidBossBeatCountRewardCount
    : public ApiRequest<"/api/defence_raid/boss_beat_count_self_reward_count", api::DefenceRaidId, api::CountReply>
{
};

class PacketObjectDefenceRaidBossBeatCountRewardList
    : public ApiRequest<"/api/defence_raid/boss_beat_count_self_reward_list", api::DefenceRaidId,
                        api::PointRewardListReply>
{
};

/* Uses DefenceRaidRewardReceiveSend, not the record of the boss reward above: the two kinds of
   reward are claimed separately. */
class PacketObjectDefenceRaidBossBeatCountRewardReceive
    : public ApiRequest<"/api/defence_raid/boss_beat_count_self_reward_receive", api::DefenceRaidRewardReceiveSend,
                        api::Empty>
{
};

class PacketObjectDefenceRaidBoxList : public ApiRequest<"/api/defence_raid/box_list", api::BoxId, api::BoxListReply>
{
};

/* The transaction lets a repeat be recognised as the same draw instead of a further one, and
   packet::ProcessError leaves the refusal's code to the caller. */
class PacketObjectDefenceRaidBoxExecute
    : public ApiRequest<"/api/defence_raid/box_exec", api::BoxExecuteSend, api::BoxExecuteReply,
                        packet::Auth | packet::Transaction | packet::ProcessError>
{
};

/* Sends the same BoxId as the list request but changes the box, so it carries a transaction by
   which a late repeat can be told from a second reset. */
class PacketObjectDefenceRaidBoxReset : public ApiRequest<"/api/defence_raid/box_reset", api::BoxId, api::Empty,
                                                          packet::Auth | packet::Transaction | packet::ProcessError>
{
};

class PacketObjectDefenceRaidRescueList
    : public ApiRequest<"/api/defence_raid/rescue_list", api::DefenceRaidId, api::DefenceRaidBossListReply>
{
};

/* Concerns a single boss, hence the DefenceRaidBossId, where the rescue list covers a raid by its
   DefenceRaidId. */
class PacketObjectDefenceRaidRescueRequest
    : public ApiRequest<"/api/defence_raid/rescue_request", api::DefenceRaidBossId, api::Empty>
{
};

/* Carries a transaction like the arena's recovery, but not packet::ProcessError; a caller that
   wants to read the refusal's code itself, as the arena's menu does, would need that flag too. */
class PacketObjectDefenceRaidStaminaRecovery
    : public ApiRequest<"/api/defence_raid/stamina_recovery", api::DefenceRaidStaminaRecoverySend, api::Empty,
                        packet::Auth | packet::Transaction>
{
};
