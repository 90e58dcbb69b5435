#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "ui/framework/widgets/InfiniteScroll.h"

#include <functional>

class ArenaMenu;

/// One rank reward of an arena season: what it is, the rank that earns it, and whether it waits or was received.
class ArenaRewardListItem : public engine::Component
{
public:
    enum class ARENA_REWARD_TYPE
    {
        UNRECEIVED,
        CHALLENGE,
        RECEIVED,
    };

    Ref<engine::Node> Sapphire, Gold;
    Ref<engine::Image> Item, IconBase, FaceIcon;
    Ref<engine::Text> Name, Rank, Point, Count;
    Ref<engine::Node> ReceiveButton;
    Ref<engine::Node> ReceivedImage;
    std::function<void(int)> _OnReceive;
    int _Id = 0;

    void SetReward(int rewardId, ARENA_REWARD_TYPE type);
    void SetCallback(std::function<void(int)> on_receive) { _OnReceive = std::move(on_receive); }
    void OnReceive();
};

/// Fills the reward list of the season that the reward page shows.
class ArenaRewardListControllerLimited : public engine::Component, public IInfiniteScrollSetup
{
public:
    Ref<ArenaMenu> arenaMenu;
    int max = 30;

    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};
