#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>
#include <optional>

namespace engine
{
class Animator;
class Button;
class ScrollView;
} // namespace engine

class CharacterStatus;
class HomeDockManager;
class HomeRootResources;
class StaminaBase;
class UserDataWorld;

/// What the raid and the ranking event menus share: the party, the progress towards the next point reward, the fever
/// gauge with unlimited mode, stamina recovery and the point-reward page. Each event's menu adds its own top and pages.
class EventQuestMenu : public HudManagerBase
{
public:
    static constexpr int RECOVERY_SAPPHIRE_STAMINA = 10;
    static constexpr int RECOVERY_SAPPHIRE_UNLIMITED = 20;
    static constexpr float RAID_POINT_GAUGE_MIN = 12.0f;
    static constexpr float RAID_POINT_GAUGE_MAX = 500.0f;

    enum class UNLIMITED_RNO
    {
        CHARGE,
        MAX,
        ACTIVE,
    };

    // The top.
    Ref<engine::Text> PersonalPointLabel;
    Ref<engine::UiRect> PersonalPointGauge;
    Ref<engine::Node> EventInfoButton;
    Ref<CharacterStatus> PartyButtonMaster;
    Ref<engine::Node> RectParty;
    std::vector<Ref<CharacterStatus>> PartyMemberStatuses;

    // The fever gauge.
    Ref<engine::UiRect> FeverGaugeMask;
    Ref<engine::UiRect> AddFeverGaugeMask;
    std::vector<Ref<engine::Animator>> UnlimitedStockCountIcons;
    Ref<engine::Node> FeverGaugeFrame;
    Ref<engine::Node> FeverActivatedIn;
    Ref<engine::Node> FeverButton;
    Ref<engine::Button> UnlimitedChargeButton;
    Ref<engine::Text> TextFeverRemainCount;
    Ref<engine::Animator> UnlimitedActiveEffect;
    Ref<engine::Animator> UnlimitedDisableEffect;
    Ref<engine::Animator> UnlimitedHeaderShine;
    Ref<engine::Animator> UnlimitedMaxEffect;
    /// Set by hand only: the next frame sets the gauge up again without the battle's values.
    bool DebugUnlimited = false;

    int UnlimitedStockNum = 0;
    /// Quests of unlimited mode left; while not 0 quests cost no stamina.
    int FeverRemainCount = 0;
    bool IsInitialize = false;
    UNLIMITED_RNO uRno = UNLIMITED_RNO::CHARGE;
    std::string Message;

    void RequestEnd() { _RequestEndAllCanvases(); }

    void OnTopBack();
    void OnInformation();
    void OnUnlimitedGaugeInfo();
    void OnStartUnlimited();
    void OnFinishUnlimitedActiveAnimation(const std::string& name);
    void OnFinishUnlimitedDisableAnimation(const std::string& name);
    void OnFinishUnlimitedMaxAnimation(const std::string& name);
    void OnFinishStockAnimation(const std::string& name);
    void OnTopPointReward();
    void OnPointRewardBack();
    void OnPointRewardReceive(int rewardId);
    void OnPointRewardReceiveAll();
    void OnCallBackEndConversation() { _IsConversationRunning = false; }

    /// Draws the gauge at its current value, for a quest that starts at once.
    void SkipGaugeAnimation();

    /// Digits in groups of three: 12,345.
    static std::string Grouped(int64_t value);

    /// How far the points have come towards the next of the rewards, in table order: "あと" and the distance, or "MAX";
    /// and the gauge's width, which is left alone when there is no reward to aim at.
    struct Progress
    {
        std::string Label;
        std::optional<float> Width;
    };
    static Progress PointProgress(const std::vector<int64_t>& rewardPoints, int64_t point);

protected:
    explicit EventQuestMenu(CanvasId lastCanvas);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    // What each event gives the shared parts.
    virtual Shared<UserDataWorld> _World() const = 0;
    virtual Ref<StaminaBase> _Stamina() const = 0;
    /// The fever point field of the event's menu.
    virtual int& _FeverPoint() = 0;
    virtual bool _IsRanking() const = 0;
    virtual void _SetupTop() = 0;
    virtual void _SetupPointReward() = 0;
    virtual void _SetRewardBadge() = 0;
    virtual void _OnPeriodEnd() = 0;
    virtual CanvasId _TopCanvas() const = 0;
    virtual CanvasId _PointRewardCanvas() const = 0;

    // The opening that both share.
    void _Setup();
    void _Keep(int worldId, std::function<void(int)> onDecide, std::function<void()> onBack, Ref<HomeDockManager> dock,
               Ref<HomeRootResources> resources, int beforeRank);
    bool _IsOpenForPlay() const;
    void _SetupInformation(bool isEventInfo, const std::string& url, const std::string& title);
    void _SetupParty();
    void _SetPointProgress(const std::vector<int64_t>& points, int64_t point, const Ref<engine::Text>& label,
                           const Ref<engine::UiRect>& gauge);
    void _FirstVisit();
    void _Offer();
    void _RecomputeFever();
    /// Leaves the menu as its back button does, without the sound.
    void _OnTopBack();

    // The fever gauge.
    void _InitFeverGauge();
    void _UpdateFeverDisp();
    void _UpdateAnimationFeverGauge();
    void _UpdateFeverCount();
    void _DrawFever(float value);
    void _ShowStocks(int count);
    Ref<engine::UiRect> _CurrentFill() const;
    void _SetBeforeBattle(int point, int stock);
    void _ResetBeforeBattle();
    int _BeforeBattlePoint() const;
    int _BeforeBattleStock() const;
    bool _IsEffectShown(const Ref<engine::Animator>& effect) const;
    void _UpdateGaugeFrame();
    engine::Task _WaidAndUpdateUnlimitedMax();
    engine::Task _WaitAndSetUnlimitedMode();
    void _RecoveryUnlimitedGauge();
    void _ConfirmFeverSapphireEnough();
    void StartUnlimitedMode();
    void _PeriodEndedDialog();

    // Stamina recovery and point rewards.
    void _OfferStaminaRecovery(int questId);
    void _ConfirmStaminaSapphireEnough();
    void _CallNeedSapphireDialog();
    engine::Task _ProcessRecoverStamina(bool useItem);
    engine::Task _OnTopPointRewardSequence();
    engine::Task _WaitReceive();
    void _CallbackRewardReceive(bool ok, std::vector<int> ids);
    engine::Task _SuccessRewardReceive(std::vector<int> ids);
    engine::Task _ConversationRewardReceive(std::vector<int> ids);
    void ToAllMessge(const std::vector<int>& ids);
    engine::Task _OnPointRewardBackSequence();
    virtual std::vector<int> _ReceivableIds() const = 0;
    virtual void _SendReceipt(const std::vector<int>& ids) = 0;
    virtual void _RequestRewardList() = 0;
    virtual void _RequestRewardCount() = 0;
    virtual void _RequestWorldList() = 0;

    bool _IsSetup = false;
    int _WorldId = 0;
    std::function<void(int)> _OnDecide;
    std::function<void()> _OnBack;
    Ref<HomeDockManager> _HomeDock;
    Ref<HomeRootResources> _HomeResources;
    int _BeforeRank = 0;
    std::string _EventInfoUrl;
    std::string _EventInfoTitle;
    bool _IsRecovering = false;
    bool _IsReceived = false;
    bool _IsRewardPeriodEnd = false;
    bool _IsConversationRunning = false;

    int _MaxUnlimitedPoint = 10;
    int _beforeFeverPoint = 0;
    int _beforeUnlimitedStock = 0;
    engine::Vec2 _FeverGaugeSize;
    bool _isAnimationFeverGauge = true;
    float _FeverGaugeAnimationTimer = 0.0f;
    float _FeverGaugeAnimationTime = 1.5f;
    // The raid counts gained stocks one by one; the ranking shows the last of them.
    int _AddStockNum = 0;
    bool _IsUnlimitedOverflow = false;
    int _CurrentStockUpCount = 0;
    int _CurrentUnlimitedGauge = 0;
    int _TargetUnlimitedGauge = 0;
    bool _IsAnimationOverflow = false;
    bool IsAnimating = false;
};
