/*
 * Turns the standings before and after a battle into a rank, the points still needed and a fill
 * rate, and plays the gauge from one to the other. The two SetPlayer methods build the standings
 * from packets and hand them to _SetPlayer, which shows the first one. StartAnimation then runs
 * the fills in sequence as a task, while SkipAnimation jumps to the end. MaxRank must be set
 * before the standings are built, because they are compared with it.
 */
#include "ui/battle/result/ResultPlayerStatus.h"

#include "battle/stage/BattleContext.h"
#include "engine/platform/TextFormat.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ArenaTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "net/api/requests/ArenaRequests.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/battle/result/ResultSupport.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataPlayer.h"

#include <algorithm>

REFLECT(ResultRankGauge, engine::Component, FIELDS(Rank, ExpNeed, ExpGaugeMask, TypefaceAnimation));
REFLECT(ResultPlayerStatus, ResultRankGauge);
REFLECT(ResultPvPPlayerStatus, ResultRankGauge, FIELDS(Point));

void ResultRankGauge::StartAnimation()
{
    if (!_IsAnimationEnd)
        StartTask(GaugeAnimation(), "GaugeAnimation");
}

void ResultRankGauge::SkipAnimation()
{
    StopAllTasks();
    // The stopped task no longer reaches OnCompleteGaugeAnimation, so the flag is cleared here;
    // left set, it would make later fills return at once.
    _IsGaugeAnimationPlaying = false;
    _SkipPlayer();
    _IsAnimationEnd = true;
    result::FinishLetters(TypefaceAnimation);
}

void ResultRankGauge::_SetPlayer(Standing before, Standing after)
{
    _Before = before;
    _After = after;
    _NowRank = before.Rank;
    _RankUpCount = after.Rank - before.Rank;
    // At the top rank there is nothing to fill: the final state shows at once and StartAnimation
    // does nothing.
    _IsAnimationEnd = before.Rank == MaxRank;
    _Show(_IsAnimationEnd ? after : before);
}

void ResultRankGauge::_SkipPlayer()
{
    _Show(_After);
}

void ResultRankGauge::_Show(const Standing& standing)
{
    const bool isMax = standing.Rank == MaxRank;
    parts::SetNumber(Rank, standing.Rank);
    parts::SetText(ExpNeed, isMax ? "Max" : "あと" + std::to_string(standing.Need));
    _ShowGauge(isMax ? 1.0f : standing.Rate);
}

void ResultRankGauge::_ShowGauge(float rate)
{
    // The full width is measured once, before the mask is first resized. Measured again after a
    // fill to half, a mask 300 wide would count as 150 and shrink further.
    if (!_ExpGaugeSize)
        _ExpGaugeSize = ExpGaugeMask->Width();
    ExpGaugeMask->SetWidth(*_ExpGaugeSize * rate);
}

engine::Task ResultRankGauge::SetRankGauge(float from, float to, bool isLast)
{
    if (_IsGaugeAnimationPlaying)
        co_return;
    _IsGaugeAnimationPlaying = true;
    co_await result::RunGauge(from, to, _RankUpCount, isLast, [this](float rate) { UpdateRankGaugeAnimation(rate); });
    OnCompleteGaugeAnimation();
}

void ResultRankGauge::UpdateRankGaugeAnimation(float rate)
{
    _ShowGauge(rate);
    // The span belongs to the rank being filled, as _NowRank moves on with each rank-up. With a
    // span of 200 and a rate of 0.25, the text shows 150.
    const auto span = static_cast<float>(_GetExpNeedFromCurrentRank(_NowRank));
    parts::SetText(ExpNeed, "あと" + std::to_string(engine::ToInt((1.0f - rate) * span)));
}

void ResultRankGauge::OnCompleteGaugeAnimation()
{
    _IsGaugeAnimationPlaying = false;
    // Between fills the need text rests on what is still needed after the battle, not on the empty span just filled.
    parts::SetText(ExpNeed, "あと" + std::to_string(_After.Need));
}

void ResultRankGauge::RankUpStatus()
{
    hud::Play("system_decide_02");
    parts::SetNumber(Rank, ++_NowRank);
    if (const Ref<engine::TextAnimation> pop = Rank->GetComponent<engine::TextAnimation>())
        hud::Replay(pop);
}

// From rank 10 at 0.6 to rank 12 at 0.3 the fills run 0.6 to 1, 0 to 1 and 0 to 0.3, with a
// rank-up after each of the first two.
engine::Task ResultRankGauge::GaugeAnimation()
{
    const bool ranksUp = _RankUpCount > 0;
    if (!ranksUp)
        co_await SetRankGauge(_Before.Rate, _After.Rate, false);
    while (_NowRank < _After.Rank)
    {
        co_await SetRankGauge(_NowRank == _Before.Rank ? _Before.Rate : 0.0f, 1.0f, false);
        RankUpStatus();
    }
    if (OnAnimationEnd)
        OnAnimationEnd();
    // At the top rank the gauge stays full, and _Show below replaces the need text with "Max".
    if (ranksUp && !IsRankMax())
        co_await SetRankGauge(0.0f, _After.Rate, true);
    _Show(_After);
    _IsAnimationEnd = true;
}

void ResultPlayerStatus::SetPlayer(const PacketObjectDataPlayerSummary& before,
                                   const PacketObjectDataPlayerSummary& after, const UserDataPlayer& player)
{
    MaxRank = player.max_rank;
    _SetPlayer(_StandingOf(before), _StandingOf(after));
}

int ResultPlayerStatus::_GetExpNeedFromCurrentRank(int rank) const
{
    const auto current = MasterDataSystem::Instance()->GetRankByRank(rank);
    const auto next = MasterDataSystem::Instance()->GetRankByRank(rank + 1, true);
    return current && next ? std::max(0, next->total_exp - current->total_exp) : 0;
}

ResultRankGauge::Standing ResultPlayerStatus::_StandingOf(const PacketObjectDataPlayerSummary& player) const
{
    const int span = player.rank == MaxRank ? 0 : _GetExpNeedFromCurrentRank(player.rank);
    // No span means the top rank or a missing row, and gives a full gauge with nothing needed.
    // Past this check the rank's row is known to exist, so it is read without a test.
    if (span == 0)
        return {player.rank};
    // If the rank starts at 1000 and the next at 1200, a total of 1050 means 50 gained, 150 needed
    // and a rate of 0.25.
    const int gained = player.total_rank_exp - MasterDataSystem::Instance()->GetRankByRank(player.rank)->total_exp;
    return {player.rank, std::max(0, span - gained),
            engine::Clamp01(static_cast<float>(gained) / static_cast<float>(span))};
}

void ResultPvPPlayerStatus::SetPlayer(const BattleHudResultContext& context)
{
    const auto& change = context.BattleContext->PacketArenaFinish->ReceiveData->vsplayer_player;
    Point->SetText(engine::FormatText("{0:#,0}", std::max(0, change.GetPoint())));

    const auto arena = MasterDataSystem::Instance()->ArenaInfoData().GetData(context.BattleContext->WorldId);
    // The group is set first, because the top rank and both standings are looked up through it.
    _RankGroupId = arena ? arena->rank_group_id : 0;
    MaxRank = 0;
    for (const auto& band : MasterDataSystem::Instance()->GetArenaRankByRankGroupId(_RankGroupId))
        MaxRank = std::max(MaxRank, band->rank);
    _SetPlayer(_StandingOf(change.before), _StandingOf(change.after));
}

int ResultPvPPlayerStatus::_GetExpNeedFromCurrentRank(int rank) const
{
    const auto band = _BandOf(rank);
    return band ? std::max(0, band->border_point_upper - band->border_point_under) : 0;
}

Shared<MasterDataArenaRankRow> ResultPvPPlayerStatus::_BandOf(int rank) const
{
    return FirstRow(MasterDataSystem::Instance()->GetArenaRankByRankGroupId(_RankGroupId),
                    [rank](const MasterDataArenaRankRow& band) { return band.rank == rank; });
}

ResultRankGauge::Standing ResultPvPPlayerStatus::_StandingOf(const PacketObjectDataArenaPlayer& player) const
{
    const auto band = _BandOf(player.rank);
    if (!band || player.rank == MaxRank)
        return {player.rank};
    // The upper border still belongs to the band, so the next rank starts one point above it. In a
    // band from 100 to 199, 150 points need 50 more and fill half the gauge.
    const int nextRankAt = band->border_point_upper + 1;
    return {player.rank, std::max(0, nextRankAt - player.total_point),
            engine::InverseLerp(static_cast<float>(band->border_point_under), static_cast<float>(nextRankAt),
                                static_cast<float>(player.total_point))};
}
