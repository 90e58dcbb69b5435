#pragma once

#include "ui/framework/widgets/StaminaBase.h"

#include <functional>

class MultiIcon;
class RestTimeText;
class UserDataDefenceRaidBoss;

/// Starts a defence raid fight: quest id, stamina needed, whether it is a boss, and the boss.
using DefenceRaidQuestStart = std::function<void(int questId, int needStamina, bool isBoss, int bossId)>;
using DefenceRaidBossHandler = std::function<void(int bossId)>;

/// A quest of the defence raid's map, or the player's own boss standing on it.
class DefenceRaidQuestStatus : public engine::Component
{
public:
    Ref<engine::UiRect> QuestButtonRectTransform;
    std::vector<Ref<engine::Node>> StaminaIcons;
    Ref<engine::Image> QuestButtonIcon;
    Shared<engine::Sprite> NormalQuestButtonSprite;
    Shared<engine::Sprite> BossQuestButtonSprite;
    Ref<engine::Node> BossFirstAttackFrame;
    Ref<engine::Text> DifficultyText;
    Ref<engine::Node> RescueRequest;
    Ref<MultiIcon> ViewItem;

    void SetQuestStatus(int questId, float positionX, float positionY, DefenceRaidQuestStart onQuestStart);
    void SetBossStatus(int questId, int bossId, bool alreadyAttack, bool isRescue, float positionX, float positionY,
                       DefenceRaidQuestStart onQuestStart, DefenceRaidBossHandler onRescueRequest);
    void Clear();
    void OnQuestStart();
    void OnRescueRequest();

    bool _IsBoss() const { return _DefenceRaidBossId != 0; }
    int _QuestId = 0;
    int _NeedStamina = 0;
    int _DefenceRaidBossId = 0;

private:
    void _SetCommon(int questId, float positionX, float positionY, DefenceRaidQuestStart onQuestStart);
    void _Place(float x, float y);

    DefenceRaidQuestStart _OnQuestStart;
    DefenceRaidBossHandler _OnRescueRequest;
};

/// The defence raid's stamina, which regains a point each cycle.
class DefenceRaidStamina : public StaminaBase
{
public:
    void SetUp(int worldId, int cycleSeconds);
};

/// A boss of the defence raid: the player's own on the top page, or one of another player's on the rescue page.
class DefenceRaidBossStatus : public engine::Component
{
public:
    Ref<RestTimeText> RemainTime;
    Ref<engine::Text> DamageText;
    Ref<engine::Text> ParticipantText;
    Ref<engine::Text> BossHpText;
    Ref<engine::Text> HostPlayerNameText;
    Ref<engine::Text> QuestNameText;
    Ref<engine::Text> DifficultyText;
    Ref<engine::Image> BossIcon;
    Ref<engine::Node> Rescue;
    Ref<engine::Node> BossEntryButton;
    Ref<engine::UiRect> Gauge;
    float GaugeSize = 600.0f;
    std::vector<Ref<engine::Node>> StaminaIcons;

    void SetStatus(const Shared<UserDataDefenceRaidBoss>& boss, int worldId, DefenceRaidQuestStart onQuestStart,
                   DefenceRaidBossHandler onBossEntry, std::function<void()> onCountFinish);
    void Clear();
    void OnQuestStart();
    void OnBossEntry();

    /// The share of the hit points left; 0 of 0 counts as whole.
    static float _GetGaugeValue(int current, int max);

    int _QuestId = 0;
    int _NeedStamina = 0;
    int _DefenceRaidBossId = 0;

protected:
    void OnFrame() override;

private:
    DefenceRaidQuestStart _OnQuestStart;
    DefenceRaidBossHandler _OnBossEntry;
    std::function<void()> _OnCountFinish;
};

/// One player who fought a boss, with the damage done.
class DefenceRaidBossEntryStatus : public engine::Component
{
public:
    Ref<engine::Image> FaceIcon;
    Ref<engine::Text> NameText;
    Ref<engine::Text> DamageText;
    Ref<engine::Text> EntryCountText;

    void SetStatus(int characterId, bool isBreak, const std::string& name, int damage, int entryCount);
    void Clear();
};

/// A beaten boss whose contribution points wait to be received.
class DefenceRaidBossRewardStatus : public engine::Component
{
public:
    using ReceiveHandler = std::function<void(int bossId, int point, std::function<void()> onReceived)>;

    Ref<engine::Image> FaceIcon;
    Ref<engine::Text> RewardNameText;
    Ref<engine::Text> QuestNameText;
    Ref<engine::Text> DamageText;
    Ref<engine::Text> PointText;

    int Point = 0;
    int DefenceRaidBossId = 0;

    void SetStatus(const Shared<UserDataDefenceRaidBoss>& boss, ReceiveHandler onReceiveBossReward,
                   DefenceRaidBossHandler onBossEntry);
    void Clear();
    void OnReceiveBossReward();
    void OnBossEntry();
    void _OnReceived();

private:
    ReceiveHandler _OnReceiveBossReward;
    DefenceRaidBossHandler _OnBossEntry;
};

/// A boost item that a boss fight may use, with the player's count and the switch that takes it along.
class DefenceRaidUseItemStatus : public engine::Component
{
public:
    Ref<engine::Image> ItemIcon;
    Ref<engine::Text> NameText;
    Ref<engine::Text> DetailText;
    Ref<engine::Text> NumberText;
    Ref<engine::Toggle> UseItemToggle;

    void SetStatus(int itemId);
    void Clear();
    void OnToggle(bool isOn);
    bool IsUse() const;
};
