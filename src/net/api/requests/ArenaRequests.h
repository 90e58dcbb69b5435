/*
 * Binds each arena message to its path under vsplayer, the record it sends, the record it receives
 * and, where the default will not do, its flags. Flags that are written out replace the default
 * instead of adding to it, so packet::Auth is repeated beside the others. The class bodies are
 * empty, so how an answer is checked is left to the base classes.
 */
#pragma once

#include "net/api/records/ArenaRecords.h"
#include "net/api/requests/QuestRequests.h"

class PacketObjectArenaWorldList : public ApiRequest<"/api/vsplayer/world_list", api::Empty, api::ArenaWorldListReply>
{
};

class PacketObjectArenaList : public ApiRequest<"/api/vsplayer/list", api::ArenaListSend, api::ArenaListReply>
{
};

// Receives the same QuestStartReply as the defence raid's starts, so a change to that record
// reaches both.
class PacketObjectArenaStart : public StartRequest<"/api/vsplayer/start", api::ArenaStartSend, api::QuestStartReply,
                                                   packet::Auth | packet::ProcessError>
{
};

class PacketObjectArenaFinish : public FinishRequest<"/api/vsplayer/finish", api::ArenaFinishSend,
                                                     api::ArenaFinishReply, packet::Auth | packet::ProcessError>
{
};

// The menu reads the refusal's code itself, and a repeat is recognised by its transaction.
class PacketObjectArenaStaminaRecovery
    : public ApiRequest<"/api/vsplayer/stamina_recovery", api::VsPlayerId, api::Empty,
                        packet::Auth | packet::Transaction | packet::ProcessError>
{
};

// Answers with the ids of new rewards, where the count request below gives a CountReply for the
// same VsPlayerId.
class PacketObjectArenaRewardCheck
    : public ApiRequest<"/api/vsplayer/reward_check", api::VsPlayerId, api::NewRewardIdsReply>
{
};

class PacketObjectArenaRewardCount : public ApiRequest<"/api/vsplayer/reward_count", api::VsPlayerId, api::CountReply>
{
};

class PacketObjectArenaRewardList
    : public ApiRequest<"/api/vsplayer/reward_list", api::VsPlayerId, api::ArenaRewardListReply>
{
};

// What was received comes back in the same record type as the reward list, so one reader can serve
// both.
class PacketObjectArenaRewardReceive
    : public ApiRequest<"/api/vsplayer/reward_receive", api::ArenaRewardReceiveSend, api::ArenaRewardListReply>
{
};

// The before requests mirror the current ones with the same records. Nothing in the types tells
// the two sets apart, only the class and its path, so keep track of which request an answer
// belongs to.
class PacketObjectArenaBeforeRewardCount
    : public ApiRequest<"/api/vsplayer/before_reward_count", api::VsPlayerId, api::CountReply>
{
};

class PacketObjectArenaBeforeRewardList
    : public ApiRequest<"/api/vsplayer/before_reward_list", api::VsPlayerId, api::ArenaRewardListReply>
{
};

class PacketObjectArenaBeforeRewardReceive
    : public ApiRequest<"/api/vsplayer/before_reward_receive", api::ArenaRewardReceiveSend, api::ArenaRewardListReply>
{
};

class PacketObjectArenaNowRankingList
    : public ApiRequest<"/api/vsplayer/now_ranking_list", api::VsPlayerId, api::ArenaRankingListReply>
{
};

class PacketObjectArenaBeforeRankingList
    : public ApiRequest<"/api/vsplayer/before_ranking_list", api::VsPlayerId, api::ArenaRankingListReply>
{
};

// Needs an ArenaPointDetailSend, not the bare VsPlayerId that the ranking lists take.
class PacketObjectArenaNowRankingPointDetail
    : public ApiRequest<"/api/vsplayer/now_ranking_point_detail", api::ArenaPointDetailSend, api::ArenaPointDetailReply>
{
};

class PacketObjectArenaBeforeRankingPointDetail
    : public ApiRequest<"/api/vsplayer/before_ranking_point_detail", api::ArenaPointDetailSend,
                        api::ArenaPointDetailReply>
{
};
