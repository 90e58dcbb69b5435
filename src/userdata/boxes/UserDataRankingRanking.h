#pragma once

#include "core/Core.h"
#include "engine/platform/DateTime.h"
#include "masterdata/enums/EventTypes.h"

namespace api
{
struct RankingReply;
struct RankingRewardCheckReply;
} // namespace api

class UserDataRankingPlayer
{
public:
    std::string player_id;
    int ranking = 0;
    int point = 0;
    RANKING_LEAGUE NextLeague = RANKING_LEAGUE::NONE;
    std::string player_name;
    int player_rank = 0;
    bool is_ranker = false;
    engine::DateTime playerLoginAt;
    int characterId = 0;
};

// One day's ranking of a league group, or of the top players.
class UserDataRankingRanking
{
public:
    RANKING_LEAGUE league = RANKING_LEAGUE::NONE;
    int group = 0;
    std::vector<Shared<UserDataRankingPlayer>> players;

    void UpdateData(const api::RankingReply& reply);
    const std::vector<Shared<UserDataRankingPlayer>>& GetRankingData() const { return players; }
};

// What the last daily ranking gave the player. Leagues are kept as the server numbers them.
class UserDataRankingRankingReward
{
public:
    std::vector<int> ranking_reward_ids;
    int now_league = 0;
    int before_league = 0;

    void UpdateData(const api::RankingRewardCheckReply& reply);
    const std::vector<int>& GetRankingRankingRewardIds() const { return ranking_reward_ids; }
    int GetRankingDifference() const { return now_league - before_league; }
};
