/*
 * Declares the raid requests: lists, the battle from start to finish or loss, fever, recovery and
 * point rewards. Start and finish build on the shared quest templates, which turn them into the
 * generic requests that the battle reads and fills. The other requests stand alone, and most of
 * them name their raid or quest through a small id record.
 */
#pragma once

#include "net/api/records/RaidRecords.h"
#include "net/api/requests/QuestRequests.h"

class PacketObjectRaidWorldList : public ApiRequest<"/api/raid/world_list", api::Empty, api::RaidWorldListReply>
{
};

class PacketObjectRaidList : public ApiRequest<"/api/raid/list", api::WorldIds, api::RaidListReply>
{
};

class PacketObjectRaidOpenList : public ApiRequest<"/api/raid/list_open_ids", api::Empty, api::RaidOpenListReply>
{
};

/* The send record is the generic one itself, so CreateEventquestStart hands it over as it is
   instead of building a new one from single fields. */
class PacketObjectRaidStart : public StartRequest<"/api/raid/start", api::QuestStartSend, api::FeverStartReply,
                                                  packet::Auth | packet::ProcessError>
{
};

class PacketObjectRaidContinue
    : public ApiRequest<"/api/raid/battle_continue", api::QuestId, api::Empty, packet::Auth | packet::Transaction>
{
};

/* The send record has to derive from api::QuestFinishSend, since RetrieveEventquestFinishSendData
   casts to that base and assigns through it. This leaves the raid's own fields untouched. */
class PacketObjectRaidFinish : public FinishRequest<"/api/raid/finish", api::RaidFinishSend, api::RaidFinishReply,
                                                    packet::Auth | packet::ProcessError>
{
};

class PacketObjectRaidLose : public ApiRequest<"/api/raid/lose", api::QuestId, api::QuestId>
{
};

class PacketObjectRaidFever : public ApiRequest<"/api/raid/fever", api::RaidId, api::RemainSecondsReply,
                                                packet::Auth | packet::Transaction | packet::ProcessError>
{
};

/* The reply is empty, unlike that of the stamina recovery, so the new points cannot be read from
   it. */
class PacketObjectRaidFeverPointRecovery
    : public ApiRequest<"/api/raid/fever_point_recovery", api::RaidId, api::Empty, packet::Auth | packet::Transaction>
{
};

class PacketObjectRaidStaminaRecovery : public ApiRequest<"/api/raid/stamina_recovery", api::RaidId, api::StaminaReply,
                                                          packet::Auth | packet::Transaction>
{
};

class PacketObjectRaidRewardCheck : public ApiRequest<"/api/raid/reward_check", api::RaidId, api::Empty>
{
};

class PacketObjectRaidRewardCount : public ApiRequest<"/api/raid/reward_count", api::RaidId, api::CountReply>
{
};

class PacketObjectRaidRewardList : public ApiRequest<"/api/raid/reward_list", api::RaidId, api::PointRewardListReply>
{
};

class PacketObjectRaidRewardReceive
    : public ApiRequest<"/api/raid/reward_receive", api::RaidRewardReceiveSend, api::PointRewardReceiveReply>
{
};
