#pragma once

#include "engine/platform/DateTime.h"
#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

namespace engine
{
class Animator;
class ScrollView;
} // namespace engine

class DefenceRaidBossEntryStatus;
class DefenceRaidBossRewardStatus;
class DefenceRaidBossStatus;
class DefenceRaidQuestStatus;
class DefenceRaidStamina;
class EventPointRewardStatus;
class HomeRootResources;
class HomeViewRootManager;
class MultiIcon;
class UserDataDefenceRaidBoss;
class UserDataDefenceRaidBossEntry;
class UserDataRaidReward;
class UserDataWorld;
struct MasterDataDefenceRaidDefenceRaidRow;

/// The defence raid's menu over its map: quests that call up bosses, the player's own boss, the rescue page of other
/// players' bosses, the boss and beat-count rewards, and the way into the point box.
class DefenceRaidQuestMenu : public HudManagerBase
{
public:
    static constexpr int BOSS_REWARD_RECEIVE_ALL_COUNT = 10;
    static constexpr int RECOVERY_SAPPHIRE_STAMINA = 10;
    static constexpr float MODEL_VIEW_DATA_RATE = 1000.0f;

    enum class CanvasType
    {
        ROOT,
        BG,
        TOP,
        REWARD_PERIOD,
        DIALOG_BG_1,
        REWARD,
        RESCUE,
        DIALOG_BG_2,
        STAMINA_RECOVERY_ITEM,
        BOSS_ENTRY,
        FADER,
    };

    enum class RewardTabType
    {
        PERSONAL,
        GLOBAL,
    };

    // Row templates.
    Ref<DefenceRaidQuestStatus> QuestButtonBase;
    Ref<EventPointRewardStatus> RewardBase;
    Ref<DefenceRaidBossStatus> RescueBase;
    Ref<DefenceRaidBossEntryStatus> BossEntryBase;
    Ref<DefenceRaidBossRewardStatus> BossRewardBase;
    Ref<MultiIcon> ItemCounterBase;

    // The top page.
    Ref<engine::Node> TopInfoButton;
    Ref<engine::Node> TopPeriodFrame;
    Ref<engine::Text> TopPeriodText;
    Ref<engine::Text> TopPointText;
    Ref<DefenceRaidStamina> TopStamina;
    Ref<DefenceRaidBossStatus> TopBossHpFrame;
    Ref<engine::Animator> TopBossEncountAnimator;
    Ref<engine::Node> TopRescueListButton;
    Ref<engine::Node> TopQuestButtonRoot;
    std::vector<engine::Vec2> TopQuestButtonPositions;
    Ref<engine::Node> TopRewardButtonBadgeIcon;
    Ref<engine::Node> TopRescueListButtonBadgeIcon;
    Ref<engine::Node> TopItemCounterRoot;
    Ref<engine::Node> TopItemFrame;
    Ref<engine::Node> TopDefenceRaidLevelFrame;
    Ref<engine::Text> TopDefenceRaidLevelText;

    // The reward page.
    std::vector<Ref<engine::Node>> RewardPersonalTabBadgeIcons;
    std::vector<Ref<engine::Node>> RewardGlobalTabBadgeIcons;
    Ref<engine::Node> RewardRewardEmptyListText;
    Ref<engine::Text> RewardTotalBeatCountText;
    Ref<engine::Node> RewardTabPersonal;
    Ref<engine::Node> RewardTabGlobal;
    Ref<engine::Node> RewardReceiveAllPersonalButton;
    Ref<engine::Node> RewardReceiveAllGlobalButton;
    Ref<engine::Node> RewardReceiveAllDummyButton;
    Ref<engine::ScrollView> RewardBossRewardListScrollRect;
    Ref<engine::Node> RewardBossRewardListRoot;

    // The rescue page.
    Ref<engine::Node> RescueRescueEmptyListText;
    Ref<engine::ScrollView> RescueRescueListScrollRect;
    Ref<engine::Node> RescueRescueListRoot;
    std::string RescueRescueRequestDescription;

    // The stamina item page.
    Ref<engine::Image> StaminaRecoveryItemItemImage;
    Ref<engine::Text> StaminaRecoveryItemItemName;
    Ref<engine::Text> StaminaRecoveryItemItemCount;
    Ref<engine::Text> StaminaRecoveryItemDescription;

    // The boss entry page.
    Ref<engine::ScrollView> BossEntryPlayerListScrollRect;
    Ref<engine::Node> BossEntryPlayerListRoot;

    int WorldId = 0;
    /// Handed to the quest confirmation; nothing sets it.
    int AreaId = 0;

    DefenceRaidQuestMenu() : HudManagerBase(CanvasType::FADER) {}

    void RequestStart(int worldId, std::function<void()> onBack, Ref<HomeRootResources> homeRootResources,
                      Ref<HomeViewRootManager> homeViewRootManager, bool isBossAppeared, int beforeRank);
    /// Opens again as it was, without the boss's appearance, after a boss fight failed to start.
    void Restart();
    void RequestEnd();

    // The top page.
    void OnTopBack();
    void OnInformation();
    void OnBoxGacha();
    void OnCallBackEndConversation() { _IsConversationRunning = false; }

    // Quest start and stamina.
    void OnStaminaRecoveryItemUse();
    void OnStaminaRecoveryItemClose();

    // Bosses and rescue.
    void OnBossEntryClose();
    void OnRescueList();
    void OnRescueListClose();

    // Rewards.
    void OnReward();
    void OnRewardClose();
    void OnRewardPersonalTab();
    void OnRewardGlobalTab();
    void OnReceiveAllPersonalReward();
    void OnReceiveAllGlobalReward();

    /// "報酬を{0}件受け取りました。" with the points, and the note on the receive-all limit.
    static std::string _CreateBossRewardReceivedMessage(int receivedCount, int64_t receivedPoint, bool isReceiveAll);
    /// The received beat-count rewards, alike names merged, at most ten lines.
    static std::string _CreateBossBeatCountRewardReceivedMessage(const std::vector<int>& receivedIds);
    struct ReceivedReward
    {
        std::string Name;
        int Count = 0;
        bool IsCharacter = false;
    };
    static std::string ReceivedRewardsText(const std::vector<ReceivedReward>& received);
    /// Fought bosses first, then the others; each part by fewest hit points left, then least time left.
    static std::vector<Shared<UserDataDefenceRaidBoss>> _SortedRescueList(
        std::vector<Shared<UserDataDefenceRaidBoss>> bosses);
    /// Whether the rescue list fetched at `fetchedAt` (below 0: never) is recent enough to open the page without
    /// asking the server again.
    static bool IsRescueListFresh(float fetchedAt, float now);
    /// "2018年 3/5 14:05まで".
    static std::string _PeriodText(engine::DateTime closedAt);

    int _DefenceRaidId = 0;
    int _BeforeRank = 0;
    bool _IsConversationRunning = false;
    /// When the rescue list was last fetched, in real seconds; below 0 before the first fetch.
    float _RescueListFetchedAt = -1;

private:
    // The frame and the top page.
    Shared<UserDataWorld> _World() const;
    Shared<MasterDataDefenceRaidDefenceRaidRow> _Event() const;
    bool _IsRunning() const;
    engine::Task _RequestStartSequence(int defenceRaidId, int worldId, bool isBossAppeared);
    void _SetupTop(int defenceRaidId, int worldId);
    void _PlaceEnemy(int questId);
    void _UpdatePointText(int64_t point);
    void _UpdateBadge();
    void _SetupItemCounterFrame(const Shared<MasterDataDefenceRaidDefenceRaidRow>& event);
    void _CreateItemCounter(int itemId);
    void _ClearAll3DEnemy();
    void _OnGachaExecReload(int64_t point);
    /// The own boss's time running out changes nothing on the open page: the map shows it gone when next built.
    void _OnMyBossCountFinish() {}
    void _Offer();
    engine::Task _BossEncountAnimationSequence();
    engine::Task _ConversationBossAppear();

    // Quest start and stamina.
    void _OnQuestButton(int questId, int needStamina, bool isBoss, int bossId);
    bool _IsEquipmentOver();
    bool _IsStaminaEnough(int needStamina);
    void _RecoveryStamina(bool useItem);
    engine::Task _ProcessRecoverStamina(bool useItem);
    void _ConfirmRaidStaminaSapphireEnough();
    void _CallNeedSapphireDialog();

    // Bosses and rescue.
    void _OnBossEntry(int bossId);
    engine::Task _OnBossEntrySequence(int bossId);
    void _SetupBossEntryList(std::vector<Shared<UserDataDefenceRaidBossEntry>>& entries);
    void _SetupRescueList();
    engine::Task _OpenRescueListSequence();
    void _OnRescueRequest(int bossId);
    engine::Task _RescueRequestSequence(int bossId);
    engine::Task _OnRescueRequestDialogOk();

    // Rewards.
    void _InitializeRewardCanvas(RewardTabType tabType, bool hasUnreceived);
    void _SetupBossRewardList(const std::vector<Shared<UserDataDefenceRaidBoss>>& bosses);
    void _SetupBossBeatCountRewardList(const std::vector<Shared<UserDataRaidReward>>& rewards);
    void _OnReceiveBossReward(int bossId, int receivedPoint, std::function<void()> onReceived);
    engine::Task _OnReceiveBossRewardSequence(int bossId, int receivedPoint, std::function<void()> onReceived);
    engine::Task _OnReceiveAllPersonalRewardSequence();
    engine::Task _ReloadAfterBossReward();
    engine::Task _OnRewardGlobalTabSequence();
    void _OnBossBeatCountRewardReceive(int rewardId);
    engine::Task BossBeatCountRewardReceiveSequence(std::vector<int> rewardIds);

    Ref<HomeRootResources> _HomeRootResources;
    Ref<HomeViewRootManager> _HomeViewRootManager;
    std::function<void()> _OnBack;
};
