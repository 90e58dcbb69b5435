#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "ui/framework/widgets/InfiniteScroll.h"

#include <functional>

class ArenaMenu;
class UserDataArenaRankingPlayer;
class UserDataArenaRankingPointDetail;

/// One ranked player of an arena season.
class ArenaRankingListItem : public engine::Component
{
public:
    Ref<engine::Image> FaceIcon;
    Ref<engine::Text> Name, Rank, Point;
    Ref<engine::Node> ReceiveButton;
    std::function<void(const std::string&)> _OnDetail;
    std::string _Id;

    void SetRanking(const UserDataArenaRankingPlayer& player);
    void SetCallback(std::function<void(const std::string&)> on_detail) { _OnDetail = std::move(on_detail); }
    void OnDetail();

    /// The face that a ranked player shows.
    static Shared<engine::Sprite> FaceOf(const UserDataArenaRankingPlayer& player);
};

/// One entry of a player's point breakdown; the battle result uses it too, marking the entry that changed.
class ArenaRankingDetailListItem : public engine::Component
{
public:
    Ref<engine::Text> Rank, Point;
    engine::Color HightlightColor = engine::Color::FromBytes(255, 196, 64);
    std::function<void(int)> _OnDetail;
    int _Id = 0;

    void SetRanking(int index, int point, bool is_highlight);
    void SetRanking(const UserDataArenaRankingPointDetail& detail, int id);
    void SetCallback(std::function<void(int)> on_detail) { _OnDetail = std::move(on_detail); }
    void OnDetail();
};

/// Fills the ranking list of the season that the ranking page shows.
class ArenaRankingListControllerLimited : public engine::Component, public IInfiniteScrollSetup
{
public:
    Ref<ArenaMenu> arenaMenu;
    int max = 30;

    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};

/// Fills a recycling list over the shown season's point breakdown.
class ArenaRankingDetailListControllerLimited : public engine::Component, public IInfiniteScrollSetup
{
public:
    Ref<ArenaMenu> arenaMenu;
    int max = 30;

    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};
