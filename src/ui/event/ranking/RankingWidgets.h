#pragma once

#include "ui/framework/widgets/InfiniteScroll.h"
#include "ui/framework/widgets/StaminaBase.h"

#include <functional>

namespace engine
{
class Animator;
}

class RankingQuestMenu;
class UserDataQuest;

/// A quest of a ranking event: its name, stamina, the points to be expected and its bonus orders, whose balloon it
/// opens.
class RankingButton : public engine::Component
{
public:
    Ref<engine::Image> ButtonFrame;
    Ref<engine::Text> LabelQuestName;
    std::vector<Ref<engine::Image>> StaminaCost;
    Ref<engine::Text> ForecastPoint;
    Ref<engine::Text> TextDifficultyPoint;
    std::vector<Ref<engine::Text>> TextOrderList;
    Ref<engine::Animator> RankingOrderDetailAnimator;

    std::function<void(int)> _OnClick;

    void SetRankingQuest(const UserDataQuest& quest);
    void SetCallback(std::function<void(int)> onClick) { _OnClick = std::move(onClick); }
    void OnClick();
    void OnBonusOrderDetail();
    void OnCloseBonusOrderDetail();

private:
    int _QuestId = 0;
};

/// The stamina of a ranking event, which regains a point each cycle.
class RankingStamina : public StaminaBase
{
public:
    void SetUp(int worldId, int cycleSeconds);
};

/// Fills the rows of the ranking's point-reward page.
class RankingRewardControllerLimited : public engine::Component, public IInfiniteScrollSetup
{
public:
    Ref<RankingQuestMenu> rankingQuestMenu;
    int max = 30;

    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};

/// Fills the rows of the ranking list page from the cached group ranking or top list.
class RankingListControllerLimited : public engine::Component, public IInfiniteScrollSetup
{
public:
    Ref<RankingQuestMenu> rankingQuestMenu;
    int max = 30;
    /// Rows are filled only while set: it is cleared from a tap until the new list has arrived.
    bool IsUpdate = false;

    /// Not called yet: a ranking list that caps its rows would call this.
    void SetMax(int count) { max = count; }
    /// Not called yet: a ranking list that refreshes would call this.
    void SetUpdate(bool isUpdate) { IsUpdate = isUpdate; }
    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};
