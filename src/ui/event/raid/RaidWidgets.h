#pragma once

#include "ui/framework/widgets/InfiniteScroll.h"
#include "ui/framework/widgets/StaminaBase.h"

#include <functional>

class RaidQuestMenu;
class UserDataQuest;

/// A quest of a raid: its name, stamina, bonus order and the points to be expected.
class RaidButton : public engine::Component
{
public:
    Ref<engine::Image> ButtonFrame;
    Ref<engine::Text> LabelQuestName;
    std::vector<Ref<engine::Image>> StaminaCost;
    Ref<engine::Text> ForecastPoint;
    Ref<engine::Text> TextBonusOrder;
    Ref<engine::Text> TextBonusOrderMagnification;
    Ref<engine::Text> TextDifficultyPoint;

    std::function<void(int)> _OnClick;

    void SetRaid(const UserDataQuest& quest);
    void SetCallback(std::function<void(int)> onClick) { _OnClick = std::move(onClick); }
    void OnClick();

    /// "x1.5" for 5000 per ten thousand.
    static std::string MagnificationText(int magnification);

private:
    int _QuestId = 0;
};

/// The stamina of a raid, which regains a point each cycle.
class RaidStamina : public StaminaBase
{
public:
    void SetUp(int worldId, int cycleSeconds);
};

/// Fills the rows of the raid's point-reward page with the rewards of its shown page.
class RaidRewardControllerLimited : public engine::Component, public IInfiniteScrollSetup
{
public:
    Ref<RaidQuestMenu> raidQuestMenu;
    int max = 30;

    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};
