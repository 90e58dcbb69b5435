/*
 * Declares the raid's version of the shared event quest menu. EventQuestMenu drives the common
 * flow and reaches the raid's data through the protected overrides, which supply the world,
 * stamina, canvases and requests. The reward rows read RaidId() and CurrentPage() to learn which
 * rewards to list.
 */
#pragma once

#include "engine/platform/DateTime.h"
#include "ui/event/common/EventQuestMenu.h"

class InfiniteScroll;
class RaidButton;
class RaidRewardControllerLimited;
class RaidStamina;

/// The menu of a raid: its quests, the player's and everybody's points towards the next rewards, the raid's stamina,
/// the fever gauge and the point-reward pages.
class RaidQuestMenu : public EventQuestMenu
{
public:
    // POINT_REWARD, the last value, is what the constructor passes to the base class. TOP and
    // POINT_REWARD are also what the two canvas overrides return.
    enum class CanvasType
    {
        ROOT,
        BG,
        TOP,
        POINT_REWARD,
    };

    Ref<engine::Image> ImageRaidBg;
    Ref<engine::Text> TextRaidQuestName;
    Ref<engine::Text> TextRaidPeriod;
    Ref<engine::Text> GeneralPointLabel;
    Ref<engine::UiRect> GeneralPointGauge;
    Ref<engine::Node> RaidRewardBadge;
    Ref<RaidStamina> RaidStamina;
    Ref<RaidButton> RaidButtonBase;
    Ref<engine::Node> RaidButtonRoot;

    std::vector<Ref<engine::Node>> RaidPointRewardActiveTabs;
    std::vector<Ref<engine::Node>> RaidPointRewardPassiveTabs;
    Ref<engine::Text> RaidPointRewardGeneralPointText;
    Ref<engine::Text> RaidPointRewardPersonalPointText;
    Ref<InfiniteScroll> RaidRewardInfinitScroll;
    Ref<engine::ScrollView> ScrollRect;
    Ref<engine::Button> RewardReceiveAllButton;
    Ref<engine::Node> UnRewardReceivePersonal;
    Ref<engine::Node> UnRewardReceiveGlobal;

    // Handed out by reference through _FeverPoint(), so code in the base class can change this
    // member directly.
    int RaidFeverPoint = 0;

    RaidQuestMenu();

    void RequestStart(int worldId, std::function<void(int)> onDecide, std::function<void()> onBack,
                      Ref<HomeDockManager> dock, Ref<HomeRootResources> resources, int beforeRank);

    void OnTopDecide(int questId);
    void OnPointRewardPersonal();
    void OnPointRewardGlobal();

    int RaidId() const { return _RaidId; }
    int CurrentPage() const { return _CurrentPage; }

    /// "2018年 3/5 14:05まで": the minutes always have two digits.
    static std::string PeriodText(engine::DateTime closedAt);

protected:
    void OnFrame() override;

    Shared<UserDataWorld> _World() const override;
    Ref<StaminaBase> _Stamina() const override;
    int& _FeverPoint() override { return RaidFeverPoint; }
    bool _IsRanking() const override { return false; }
    void _SetupTop() override;
    void _SetupPointReward() override;
    void _SetRewardBadge() override;
    // The end of the period takes the same way out as the dialog in OnTopDecide.
    void _OnPeriodEnd() override { _OnTopBack(); }
    CanvasId _TopCanvas() const override { return CanvasType::TOP; }
    CanvasId _PointRewardCanvas() const override { return CanvasType::POINT_REWARD; }
    std::vector<int> _ReceivableIds() const override;
    void _SendReceipt(const std::vector<int>& ids) override;
    void _RequestRewardList() override;
    void _RequestRewardCount() override;
    void _RequestWorldList() override;

private:
    engine::Task _WaitUpdateAndSetup();
    void SetupRaidQuestMenu();
    void _SetupBg();
    void _SetupUnRewardIcon();
    void _ShowPage(int page);

    // Stays 0 until the world list has been fetched, and is set to 0 if the list lacks the world.
    // Reward requests made before that would carry the wrong id.
    int _RaidId = 0;
    // Counted from 1, unlike the tab lists, which start at index 0.
    int _CurrentPage = 1;
};
