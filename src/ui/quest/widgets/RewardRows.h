#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

class UserDataQuest;
class UserDataRaidReward;
struct MasterMaterial;

/// Shows one reward. Any part may be absent.
class RewardRow : public engine::Component
{
public:
    Ref<engine::Node> Sapphire;
    Ref<engine::Node> Gold;
    Ref<engine::Node> IconBase; ///< The frame behind an item or a currency.
    Ref<engine::Text> Number;
    Ref<engine::Text> Name;

protected:
    /// An item's icon goes to `item`, a character's or a piece of equipment's to `face`; the two may be one image.
    void ShowReward(const MasterMaterial& reward, const Ref<engine::Image>& item, const Ref<engine::Image>& face);
};

/// A reward for clearing a quest for the first time.
class QuestFirstReward : public RewardRow
{
public:
    Ref<engine::Node> IsClear;
    Ref<engine::Image> Face;

    void SetReward(const MasterMaterial& reward) { ShowReward(reward, Face, Face); }
    /// Without a record the quest shows as not cleared.
    void SetIsClear(const Shared<UserDataQuest>& quest);
};

/// A reward for reaching a number of points in an event.
class EventPointRewardStatus : public RewardRow
{
public:
    Ref<engine::Text> Point;
    Ref<engine::Image> Item;
    Ref<engine::Image> FaceIcon;
    Ref<engine::Node> ReceiveButton;
    Ref<engine::Node> ReceivedImage;

    void SetPointReward(const Shared<UserDataRaidReward>& reward);
    void SetRankingPointReward(const Shared<UserDataRaidReward>& reward);
    void SetDefenceRaidBossBeatCountReward(const Shared<UserDataRaidReward>& reward);
    /// Not called yet: a reward list that clears its rows would call this.
    void ClearPointReward() { _RewardId = 0; }
    void SetCallback(std::function<void(int rewardId)> onReceive) { _OnReceive = std::move(onReceive); }
    void OnReceive();

private:
    template <class Table>
    void SetupStatus(const Shared<UserDataRaidReward>& reward, const Table& table);

    int _RewardId = 0;
    std::function<void(int)> _OnReceive;
};
