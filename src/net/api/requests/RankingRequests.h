/*
 * Declares the requests under the vsraid paths: lists, battle, fever, recovery, point rewards and
 * rankings. They follow the raid requests closely but use records of their own, with api::VsRaidId
 * where the raid has api::RaidId. Start and finish go through the shared quest templates, so the
 * battle can treat them as generic requests. Both ranking lists answer with one reply type, though
 * they send different records.
 */
#pragma once

#include "net/api/records/RankingRecords.h"
#include "net/api/requests/QuestRequests.h"

class PacketObjectRankingWorldList : public ApiRequest<"/api/vsraid/world_list", api::Empty, api::RankingWorldListReply>
{
};

class PacketObjectRankingList : public ApiRequest<"/api/vsraid/list", api::WorldIds, api::RankingListReply>
{
};

class PacketObjectRankingOpenList
    : public ApiRequest<"/api/vsraid/list_open_ids", api::Empty, api::RankingOpenListReply>
{
};

/* The battle sees the reply through the generic start request as api::QuestStartReply, so
   api::RankingStartReply must stay convertible to that type for the bridge to compile. */
class PacketObjectRankingQuestStart : public StartRequest<"/api/vsraid/start", api::QuestStartSend,
                                                          api::RankingStartReply, packet::Auth | packet::ProcessError>
{
};

class PacketObjectRankingQuestContinue
    : public ApiRequest<"/api/vsraid/battle_continue", api::QuestId, api::Empty, packet::Auth | packet::Transaction>
{
};

/* What the battle wrote comes back through RetrieveEventquestFinishSendData, which overwrites the
   generic part of the send record and keeps the fields that api::RankingFinishSend adds. */
class PacketObjectRankingQuestFinish
    : public FinishRequest<"/api/vsraid/finish", api::RankingFinishSend, api::RankingFinishReply,
                           packet::Auth | packet::ProcessError>
{
};

class PacketObjectRankingQuestLose : public ApiRequest<"/api/vsraid/lose", api::QuestId, api::QuestId>
{
};

class PacketObjectRankingFever : public ApiRequest<"/api/vsraid/fever", api::VsRaidId, api::RemainSecondsReply,
                                                   packet::Auth | packet::Transaction | packet::ProcessError>
{
};

class PacketObjectRankingFeverPointRecovery : public ApiRequest<"/api/vsraid/fever_point_recovery", api::VsRaidId,
                                                                api::Empty, packet::Auth | packet::Transaction>
{
};

/* Differs from the raid's stamina recovery in both records: it has a send record of its own, and
   its reply carries no stamina to read. */
class PacketObjectRankingStaminaRecovery
    : public ApiRequest<"/api/vsraid/stamina_recovery", api::RankingStaminaRecoverySend, api::Empty,
                        packet::Auth | packet::Transaction>
{
};

class PacketObjectRankingPointRewardCheck : public ApiRequest<"/api/vsraid/reward_check", api::VsRaidId, api::Empty>
{
};

class PacketObjectRankingPointRewardCount
    : public ApiRequest<"/api/vsraid/reward_count", api::VsRaidId, api::CountReply>
{
};

class PacketObjectRankingPointRewardList
    : public ApiRequest<"/api/vsraid/reward_list", api::VsRaidId, api::PointRewardListReply>
{
};

class PacketObjectRankingPointRewardReceive
    : public ApiRequest<"/api/vsraid/reward_receive", api::RankingRewardReceiveSend, api::PointRewardReceiveReply>
{
};

class PacketObjectRankingRanking : public ApiRequest<"/api/vsraid/ranking", api::RankingGroupSend, api::RankingReply>
{
};

class PacketObjectRankingTotalRanking
    : public ApiRequest<"/api/vsraid/total_ranking", api::RankingTotalSend, api::RankingReply>
{
};

/* This check has a reply with content, while the point reward check answers with an empty record
   and leaves just its outcome to go by. */
class PacketObjectRankingRankingRewardCheck
    : public ApiRequest<"/api/vsraid/ranking_reward_check", api::VsRaidId, api::RankingRewardCheckReply>
{
};
