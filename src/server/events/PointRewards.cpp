/*
 * Sorts an event's point rewards into received, waiting and not yet reached, and hands out the
 * waiting ones. List and Receive both go through Unreceived, which refreshes the standing first,
 * so rewards received in an earlier edition no longer count. Receive appends each granted id to
 * received_reward_ids in the player's standing, and that list is what keeps a reward from being
 * granted twice.
 */
#include "server/events/PointRewards.h"

#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/RaidTables.h"
#include "server/players/Belongings.h"

namespace server
{
namespace point_rewards
{
namespace point_rewards_detail
{

std::vector<int> AllIds(const EventTerms& terms)
{
    std::vector<int> ids;
    if (terms.Kind == QuestKind::DefenceRaid)
    {
        for (const auto& row : Master().DefenceRaidBossBeatCountReward())
            if (row->defence_raid_id == terms.Id)
                ids.push_back(row->id);
        return ids;
    }
    if (terms.Kind == QuestKind::Raid)
    {
        for (const auto& row : Master().RaidPointReward())
            if (row->raid_id == terms.Id)
                ids.push_back(row->id);
        return ids;
    }
    for (const auto& row : Master().RankingPointReward())
        if (row->vsraid_id == terms.Id)
            ids.push_back(row->id);
    return ids;
}

// The id must exist in this kind's table, as the row is dereferenced at once; Receive passes only
// ids that Unreceived read from there.
Reward RewardOfId(const EventTerms& terms, int id)
{
    if (terms.Kind == QuestKind::DefenceRaid)
        return RewardOf(*Master().DefenceRaidBossBeatCountRewardData().GetData(id));
    if (terms.Kind == QuestKind::Raid)
        return RewardOf(*Master().RaidPointRewardData().GetData(id));
    return RewardOf(*Master().RankingPointRewardData().GetData(id));
}

} // namespace point_rewards_detail

std::vector<int> Unreceived(Call& call, const EventTerms& terms)
{
    const EventStanding& standing = Refresh(call, terms);
    std::vector<int> ids = ReachedRewardIds(call, terms, standing);
    std::erase_if(ids, [&](int id) { return records::Contains(standing.received_reward_ids, id); });
    return ids;
}

api::PointRewardListReply List(Call& call, const EventTerms& terms)
{
    const std::vector<int> unreceived = Unreceived(call, terms);
    const EventStanding& standing = StandingOf(call.Me(), terms.Kind);
    api::PointRewardListReply reply;
    // Walks the event's whole reward table, so each reward lands in exactly one of the three
    // lists; master_reward_ids takes those not yet reached.
    for (const int id : point_rewards_detail::AllIds(terms))
    {
        if (records::Contains(standing.received_reward_ids, id))
            reply.received_rewards.push_back({id});
        else if (records::Contains(unreceived, id))
            reply.unreceived_rewards.push_back({id});
        else
            reply.master_reward_ids.push_back(id);
    }
    return reply;
}

api::PointRewardReceiveReply Receive(Call& call, const EventTerms& terms, const std::vector<int>& ids)
{
    const std::vector<int> unreceived = Unreceived(call, terms);
    EventStanding& standing = StandingOf(call.Me(), terms.Kind);
    api::PointRewardReceiveReply reply;
    for (const int id : ids)
    {
        // unreceived is a snapshot from before the loop, so the second test reads the live list:
        // for ids 7, 7 the first is granted and the second skipped.
        if (!records::Contains(unreceived, id) || records::Contains(standing.received_reward_ids, id))
            continue;
        standing.received_reward_ids.push_back(id);
        const std::string madeId = Grant(call, point_rewards_detail::RewardOfId(terms, id));
        reply.received_rewards.push_back({madeId, id});
    }
    return reply;
}

} // namespace point_rewards
} // namespace server
