#pragma once

#include "masterdata/enums/EventTypes.h"

#include <string>

/// The leagues of a ranking event: their names, the places that move a player up or down, and the league numbers that
/// the server sends.
class RankingLeagueHelper
{
public:
    /// 0 to 4 are leagues (0 none); anything else, the top list's 9 too, is none.
    static RANKING_LEAGUE ConvertReceiveData(int league);
    static std::string GetString(RANKING_LEAGUE league);
    /// The lowest place that is promoted; 0 for the highest league.
    static int GetPromoteRank(RANKING_LEAGUE league);
    /// The highest place that is relegated; 0 for the lowest league.
    static int GetRelegateRank(RANKING_LEAGUE league);
};
