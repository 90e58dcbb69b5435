/*
 * Turns a received number into a league and maps a league to its name and its promotion and
 * relegation places, all without stored state.
 */
#include "masterdata/RankingLeagueHelper.h"

RANKING_LEAGUE RankingLeagueHelper::ConvertReceiveData(int league)
{
    return league >= 0 && league <= static_cast<int>(RANKING_LEAGUE::S) ? static_cast<RANKING_LEAGUE>(league)
                                                                        : RANKING_LEAGUE::NONE;
}

std::string RankingLeagueHelper::GetString(RANKING_LEAGUE league)
{
    switch (league)
    {
    case RANKING_LEAGUE::C: return "C";
    case RANKING_LEAGUE::B: return "B";
    case RANKING_LEAGUE::A: return "A";
    case RANKING_LEAGUE::S: return "S";
    default: return "";
    }
}

int RankingLeagueHelper::GetPromoteRank(RANKING_LEAGUE league)
{
    const int value = static_cast<int>(league);
    // C, B and A have the values 1, 2 and 3, which gives 15, 10 and 5. NONE and TOP30 lie outside
    // the range and get 0, as S does.
    return league >= RANKING_LEAGUE::C && league < RANKING_LEAGUE::S ? 20 - 5 * value : 0;
}

int RankingLeagueHelper::GetRelegateRank(RANKING_LEAGUE league)
{
    switch (league)
    {
    case RANKING_LEAGUE::B: return 25;
    case RANKING_LEAGUE::A: return 15;
    case RANKING_LEAGUE::S: return 50;
    default: return 0;
    }
}
