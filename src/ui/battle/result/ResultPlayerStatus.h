#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <functional>
#include <optional>
#include <vector>

class UserDataPlayer;
struct BattleHudResultContext;
struct MasterDataArenaRankRow;
struct PacketObjectDataArenaPlayer;
struct PacketObjectDataPlayerSummary;

/// A rank with its gauge, which fills once for every rank gained and then up to the new standing.
class ResultRankGauge : public engine::Component
{
public:
    Ref<engine::Text> Rank;
    Ref<engine::Text> ExpNeed;
    Ref<engine::UiRect> ExpGaugeMask;
    std::vector<Ref<engine::TextAnimation>> TypefaceAnimation;
    /// Called when the rank has been counted up, before the last partial fill; never by a skip.
    std::function<void()> OnAnimationEnd;
    int MaxRank = 0;

    void StartAnimation();
    void SkipAnimation();
    bool IsAnimationEnd() const { return _IsAnimationEnd; }
    bool IsRankMax() const { return _After.Rank == MaxRank; }

protected:
    struct Standing
    {
        int Rank = 0;
        /// The points still needed for the next rank, and the share of the way that is done.
        int Need = 0;
        float Rate = 1.0f;
    };

    void _SetPlayer(Standing before, Standing after);
    /// The points that one full gauge stands for at this rank.
    virtual int _GetExpNeedFromCurrentRank(int rank) const = 0;

private:
    /// The final state, at once.
    void _SkipPlayer();
    void _Show(const Standing& standing);
    void _ShowGauge(float rate);
    /// Does nothing while another fill plays.
    engine::Task SetRankGauge(float from, float to, bool isLast);
    void UpdateRankGaugeAnimation(float rate);
    void OnCompleteGaugeAnimation();
    void RankUpStatus();
    engine::Task GaugeAnimation();

    std::optional<float> _ExpGaugeSize;
    Standing _Before;
    Standing _After;
    int _NowRank = 0;
    /// Ranks gained in this battle; from two on, every fill runs at double speed.
    int _RankUpCount = 0;
    bool _IsAnimationEnd = true;
    bool _IsGaugeAnimationPlaying = false;
};

/// The player's rank and experience after a quest.
class ResultPlayerStatus : public ResultRankGauge
{
public:
    void SetPlayer(const PacketObjectDataPlayerSummary& before, const PacketObjectDataPlayerSummary& after,
                   const UserDataPlayer& player);

protected:
    int _GetExpNeedFromCurrentRank(int rank) const override;

private:
    Standing _StandingOf(const PacketObjectDataPlayerSummary& player) const;
};

/// The player's arena rank and points after an arena battle.
class ResultPvPPlayerStatus : public ResultRankGauge
{
public:
    Ref<engine::Text> Point;

    void SetPlayer(const BattleHudResultContext& context);

protected:
    int _GetExpNeedFromCurrentRank(int rank) const override;

private:
    Shared<MasterDataArenaRankRow> _BandOf(int rank) const;
    Standing _StandingOf(const PacketObjectDataArenaPlayer& player) const;

    int _RankGroupId = 0;
};
