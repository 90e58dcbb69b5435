#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"
#include "ui/framework/widgets/InfiniteScroll.h"

#include <functional>

class ArenaMenu;
class UserDataArenaMatchingPlayer;

/// One opponent on the arena's top page: the face of the first member, the name, rank and points.
class ArenaOpponentListItem : public engine::Component
{
public:
    using IndexCallback = std::function<void(int index)>;

    Ref<engine::Image> FaceIcon;
    Ref<engine::Text> Name, RankPoint, Rank;
    Ref<engine::Node> ChallengeButton;
    Ref<engine::Image> IsNpcImage;
    IndexCallback _OnChallenge;
    IndexCallback _OnDetail;
    int _Id = 0;

    void SetOpponent(const UserDataArenaMatchingPlayer& opponent, int id);
    void SetCallback(IndexCallback onChallenge) { _OnChallenge = std::move(onChallenge); }
    void OnChallenge();
    void OnDetail();
};

/// Fills a recycling list over the cached opponents.
class ArenaOpponentListControllerLimited : public engine::Component, public IInfiniteScrollSetup
{
public:
    Ref<ArenaMenu> arenaMenu;
    int max = 30;

    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};
