#pragma once

#include "masterdata/enums/MissionTypes.h"
#include "ui/collection/reward/RewardLook.h"

#include <functional>

class RestTimeText;
class UserDataMission;
class UserDataPresent;
struct MasterDataRankingRankingRewardRow;
struct MasterMaterial;

/// The row of one present, mission or ranking reward. Every part is optional; an empty record clears the row.
class MultiStatus : public RewardPicture
{
public:
    using IdCallback = std::function<void(const std::string& id)>;

    Ref<engine::Text> Name;
    Ref<engine::Text> Detail;
    Ref<engine::Button> Receive;
    /// The mark of a mission whose reward was received.
    Ref<engine::Node> IsClear;
    Ref<engine::Button> Charenge;
    Ref<engine::Node> ProgressRect;
    Ref<engine::UiRect> ProgressBarMask;
    Ref<engine::Text> Progress;
    Ref<engine::Text> ReceiveDateAt;
    Ref<RestTimeText> RestTime;
    Ref<engine::Text> SubNumber;

    void SetPresent(const Shared<UserDataPresent>& present);
    void SetMission(const Shared<UserDataMission>& mission);
    void SetDailyMission(const Shared<UserDataMission>& mission);
    void SetRankingReward(const Shared<MasterDataRankingRankingRewardRow>& reward);
    void ClearMulti();

    void SetButtonCallback(IdCallback onReceive) { _OnReceive = std::move(onReceive); }
    void SetButtonsCallback(IdCallback onCharenge) { _OnCharenge = std::move(onCharenge); }
    void OnReceive();
    void OnCharenge();

    const std::string& Id() const { return _Id; }
    const std::string& ObjectName() const { return _ObjectName; }
    const std::string& ObjectCount() const { return _ObjectCount; }
    /// The count as a message gives it, its digits grouped by thousands like every figure on screen.
    std::string ShownCount() const;
    /// The row has shown a character at some time.
    bool IsCharacter() const { return _IsCharacter; }

private:
    /// What normal and daily missions have in common.
    struct MissionGoal
    {
        std::string Description;
        MISSION_TYPE Type{};
        int Target = 0;
        /// None for a type whose progress is not counted.
        std::optional<int> Value;
        bool IsIndefinite = false;
    };

    /// Sets the row up on first use, and clears it when there is nothing to show; true when there is.
    bool BeginFill(bool hasRecord);
    std::optional<RewardLook> ShowReward(MATERIAL_TYPE type, int materialId, int count, const std::string& countText);
    void ShowMission(const UserDataMission& mission, const MissionGoal& goal, const MasterMaterial& reward);
    void ShowProgress(const UserDataMission& mission, const MissionGoal& goal);
    void ShowRestTime(const UserDataMission& mission, const MissionGoal& goal);
    static std::optional<int> PlayerProgress(MISSION_TYPE type);

    bool _IsInitialize = false;
    float _ProgressBarWidth = 0.0f;
    std::string _Id;
    std::string _ObjectName;
    std::string _ObjectCount;
    bool _IsCharacter = false;
    IdCallback _OnReceive;
    IdCallback _OnCharenge;
};
