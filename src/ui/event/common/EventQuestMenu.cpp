/*
 * Runs the top page and point-reward page of a raid or ranking event, with _IsRanking() choosing
 * the requests and tables that differ. _RecomputeFever splits the world's fever points into a
 * partly filled gauge and whole stocks, _InitFeverGauge compares these with the values kept from
 * before a battle, and _UpdateGaugeFrame plays the difference as time passes. Server work runs in
 * tasks that send a request, wait on WhileUpdating and then redraw from the new data. The gauge
 * steps share the uRno phase, the before values and the flags that hold the gauge while an effect
 * plays.
 */
#include "ui/event/common/EventQuestMenu.h"

#include "app/GameDateTimeSystem.h"
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "core/audio/AudioSystem.h"
#include "core/components/AnimatorFinishEventTrigger.h"
#include "engine/animation/Animator.h"
#include "engine/platform/TextFormat.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/RaidTables.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/StaminaBase.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/quest/QuestMenu.h"
#include "ui/shop/offer/OfferItemMenu.h"
#include "ui/shop/sapphire/SapphireMenu.h"
#include "ui/system/conversation/ConversationMenu.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistConversation.h"
#include "userdata/persist/PersistProgress.h"

REFLECT(EventQuestMenu, HudManagerBase,
        FIELDS(PersonalPointLabel, PersonalPointGauge, EventInfoButton, PartyButtonMaster, RectParty,
               PartyMemberStatuses, FeverGaugeMask, AddFeverGaugeMask, UnlimitedStockCountIcons, FeverGaugeFrame,
               FeverActivatedIn, FeverButton, UnlimitedChargeButton, UnlimitedActiveEffect, UnlimitedDisableEffect,
               UnlimitedHeaderShine, UnlimitedMaxEffect, DebugUnlimited),
        OPTIONAL_FIELDS(TextFeverRemainCount),
        METHODS(OnTopBack, OnInformation, OnUnlimitedGaugeInfo, OnStartUnlimited, OnFinishUnlimitedActiveAnimation,
                OnFinishUnlimitedDisableAnimation, OnFinishUnlimitedMaxAnimation, OnFinishStockAnimation,
                OnTopPointReward, OnPointRewardBack, OnPointRewardReceive, OnPointRewardReceiveAll));

namespace event_quest_menu
{
constexpr int EventHelpWindow = 25;
constexpr int CharacterMaterial = 3;
constexpr int MostMessageLines = 10;
constexpr float UnlimitedStartDelay = 0.5f;
constexpr const char* Rollup = "system_raid_unlimited_rollup";
constexpr const char* PeriodEndTitle = "討伐戦イベント終了";

Ref<Dialog> SharedDialog()
{
    return CommonHudManager::Instance()->Dialog();
}

Ref<ConnectionWaiting> Waiting()
{
    return CommonHudManager::Instance()->ConnectionWaiting();
}

// Suspends the calling task until UserDataSystem reports no update running. Its end says nothing
// about success, so a caller that cares looks at the data again, as _WaitAndSetUnlimitedMode does
// with event_fever_count.
engine::Task WhileUpdating()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

void Play(const char* bank)
{
    AudioSystem::Instance()->Play(bank);
}

// The name that a reward row and the receipt message give the reward.
std::string NameOf(const MasterMaterial& reward)
{
    // GOLD and FREE_COIN get a fixed name whatever the row holds, so in ToAllMessge, which merges
    // by name, separate gold rewards add up on one line.
    switch (reward.MaterialType())
    {
    case MATERIAL_TYPE::GOLD: return "ゴールド";
    case MATERIAL_TYPE::FREE_COIN: return "サファイア";
    default: break;
    }
    return reward.Name();
}
} // namespace event_quest_menu

EventQuestMenu::EventQuestMenu(CanvasId lastCanvas) : HudManagerBase(lastCanvas) {}

std::string EventQuestMenu::Grouped(int64_t value)
{
    return engine::FormatText("{0:#,0}", value);
}

void EventQuestMenu::OnCreated()
{
    // The full size has to be taken before any drawing, because _DrawFever and _UpdateFeverDisp
    // overwrite the mask's SizeDelta and _DrawFever scales its widths from this value.
    if (FeverGaugeMask)
        _FeverGaugeSize = FeverGaugeMask->Size();
}

void EventQuestMenu::OnFirstFrame()
{
    if (IsInitialize)
        return;
    // The flag keeps the handlers from being added twice, which would run them twice for one
    // finished clip.
    IsInitialize = true;
    const auto listen = [this](const Ref<engine::Animator>& animator,
                               void (EventQuestMenu::*handler)(const std::string&)) {
        if (const auto trigger = animator ? animator->GetComponent<AnimatorFinishEventTrigger>() : nullptr)
            trigger->OnFinishAnimation.Add(this, handler);
    };
    listen(UnlimitedActiveEffect, &EventQuestMenu::OnFinishUnlimitedActiveAnimation);
    listen(UnlimitedDisableEffect, &EventQuestMenu::OnFinishUnlimitedDisableAnimation);
    listen(UnlimitedMaxEffect, &EventQuestMenu::OnFinishUnlimitedMaxAnimation);
    for (const auto& icon : UnlimitedStockCountIcons)
        listen(icon, &EventQuestMenu::OnFinishStockAnimation);
}

void EventQuestMenu::OnDestroyed()
{
    AudioSystem::Instance()->Stop(event_quest_menu::Rollup);
}

// Opening ------------------------------------------------------------------------------------------------------------

void EventQuestMenu::_Setup()
{
    if (_IsSetup)
        return;
    // Each entry is replaced by its own copy of the template under RectParty. _IsSetup makes this
    // happen once, although _Keep calls here each time it runs; a second pass would add another
    // row of cards.
    for (auto& entry : PartyMemberStatuses)
    {
        const Ref<engine::Node> copy = engine::Instantiate(PartyButtonMaster->GetNode(), RectParty);
        copy->SetActive(true);
        entry = copy->GetComponent<CharacterStatus>();
    }
    PartyButtonMaster->GetNode()->SetActive(false);
    _IsSetup = true;
}

void EventQuestMenu::_Keep(int worldId, std::function<void(int)> onDecide, std::function<void()> onBack,
                           Ref<HomeDockManager> dock, Ref<HomeRootResources> resources, int beforeRank)
{
    _Setup();
    _WorldId = worldId;
    _OnDecide = std::move(onDecide);
    _OnBack = std::move(onBack);
    _HomeDock = dock;
    _HomeResources = resources;
    _BeforeRank = beforeRank;
    _IsRewardPeriodEnd = false;
    _isAnimationFeverGauge = true;
}

// True only while the world exists, its rewards are not open yet and its closing time lies
// strictly ahead, so at ClosedAt itself the event already counts as closed. The charge and the
// unlimited start ask this after the player confirms, since the dialog may have stood open past
// the closing time.
bool EventQuestMenu::_IsOpenForPlay() const
{
    const auto world = _World();
    return world && !world->is_reward_open && world->ClosedAt > GameDateTimeSystem::Now();
}

void EventQuestMenu::_SetupInformation(bool isEventInfo, const std::string& url, const std::string& title)
{
    _EventInfoUrl = url;
    _EventInfoTitle = title;
    EventInfoButton->SetActive(isEventInfo && QuestMenu::_IsUrl(url));
}

void EventQuestMenu::_SetupParty()
{
    const auto user = UserDataSystem::Instance()->GetUserData();
    for (size_t slot = 0; slot < PartyMemberStatuses.size(); ++slot)
    {
        const Ref<CharacterStatus> status = PartyMemberStatuses[slot];
        // Party slots count from 1 in the user data but from 0 in PartyMemberStatuses, hence the
        // shift. An empty slot hides its card.
        const auto character = user->GetPartyCharacter(static_cast<int>(slot) + 1);
        status->GetNode()->SetActive(character != nullptr);
        if (!character)
            continue;
        status->SetCharacter(character);
        if (const auto row = MasterDataSystem::Instance()->CharacterData().GetData(character->character_id))
            status->SetBonusIcons(row, _IsRanking() ? RaidType::RANKING : RaidType::RAID);
    }
}

// Finds the last reward reached and the next one, and places point between them as a label and a
// gauge width. rewardPoints must be in ascending order, since the search stops at the first larger
// value. With rewards at 100 and 300, 150 points give 150 still to go and a ratio of 50 / 200 =
// 0.25. At 300 points no next reward is left, so the label is MAX and the ratio is set to 1
// without dividing by zero. An empty list leaves Width unset, and _SetPointProgress then does not
// touch the gauge.
EventQuestMenu::Progress EventQuestMenu::PointProgress(const std::vector<int64_t>& rewardPoints, int64_t point)
{
    // A reward whose points are just reached counts as reached.
    int64_t previous = 0;
    std::optional<int64_t> next;
    for (const int64_t reward : rewardPoints)
    {
        if (reward > point)
        {
            next = reward;
            break;
        }
        previous = reward;
    }
    const int64_t target = next.value_or(previous);
    Progress progress = {point < target ? "あと" + Grouped(target - point) : "MAX"};
    if (target > 0)
    {
        const float ratio =
            target == previous
                ? 1.0f
                : std::min(1.0f, static_cast<float>(point - previous) / static_cast<float>(target - previous));
        progress.Width = RAID_POINT_GAUGE_MIN + ratio * RAID_POINT_GAUGE_MAX;
    }
    return progress;
}

void EventQuestMenu::_SetPointProgress(const std::vector<int64_t>& points, int64_t point,
                                       const Ref<engine::Text>& label, const Ref<engine::UiRect>& gauge)
{
    const Progress progress = PointProgress(points, point);
    parts::SetText(label, progress.Label);
    if (gauge && progress.Width)
        gauge->SizeDelta.x = *progress.Width;
}

void EventQuestMenu::_FirstVisit()
{
    auto& progress = PersistProgress::progress.Data();
    if (progress.DoneRaidEventQuest)
        return;
    // The flag is saved before the help window is requested, so leaving while the window is up
    // does not bring it back on the next visit.
    progress.DoneRaidEventQuest = true;
    PersistProgress::progress.Flush();
    CommonHudManager::Instance()->TutorialMenu()->RequestCount(event_quest_menu::EventHelpWindow);
}

void EventQuestMenu::_Offer()
{
    _HomeResources->OfferItemMenu()->RequestStart(_HomeResources, _BeforeRank);
    _BeforeRank = 0;
}

// Splits the running total into gauge and stock: with a _MaxUnlimitedPoint of 100, 250 points
// become a gauge of 50 and a stock of 2. A missing world counts as zero points, and a maximum of
// zero or less gives zeros instead of dividing by it. _InitFeverGauge reads the results, so this
// has to run before it.
void EventQuestMenu::_RecomputeFever()
{
    const auto world = _World();
    const int points = world ? world->event_fever_point : 0;
    _FeverPoint() = _MaxUnlimitedPoint > 0 ? points % _MaxUnlimitedPoint : 0;
    UnlimitedStockNum = _MaxUnlimitedPoint > 0 ? points / _MaxUnlimitedPoint : 0;
    FeverRemainCount = world ? world->event_fever_count : 0;
}

void EventQuestMenu::OnTopBack()
{
    event_quest_menu::Play("system_cancel_01");
    _OnTopBack();
}

void EventQuestMenu::_OnTopBack()
{
    if (_OnBack)
        _OnBack();
    _RequestEndAllCanvases();
}

void EventQuestMenu::OnInformation()
{
    event_quest_menu::Play("system_decide_01");
    CommonHudManager::Instance()->WebWindow()->RequestStart(_EventInfoUrl, WebWindow::CallType::Internal, "", "",
                                                            _EventInfoTitle);
}

// The fever gauge ----------------------------------------------------------------------------------------------------

int EventQuestMenu::_BeforeBattlePoint() const
{
    return _IsRanking() ? RankingManager::GetBeforeUnlimitedPoint() : RaidManager::GetBeforeUnlimitedPoint();
}

int EventQuestMenu::_BeforeBattleStock() const
{
    return _IsRanking() ? RankingManager::GetBeforeUnlimitedStock() : RaidManager::GetBeforeUnlimitedStock();
}

void EventQuestMenu::_SetBeforeBattle(int point, int stock)
{
    if (_IsRanking())
    {
        RankingManager::beforeBattleUnlimitedPoint = point;
        RankingManager::beforeBattleUnlimitedStock = stock;
        return;
    }
    RaidManager::beforeBattleUnlimitedPoint = point;
    RaidManager::beforeBattleUnlimitedStock = stock;
}

// A pair of -1 marks that nothing is kept from before a battle. _InitFeverGauge then starts from
// the current values, so the gauge stands still instead of filling again.
void EventQuestMenu::_ResetBeforeBattle()
{
    _SetBeforeBattle(-1, -1);
}

// In the MAX phase the gauge moves on AddFeverGaugeMask, otherwise on FeverGaugeMask. In MAX and
// CHARGE, _UpdateFeverDisp collapses the fill that is not chosen here, so the two must agree on
// the phase.
Ref<engine::UiRect> EventQuestMenu::_CurrentFill() const
{
    return uRno == UNLIMITED_RNO::MAX ? AddFeverGaugeMask : FeverGaugeMask;
}

// The width is the value's share of the full gauge plus 1: with a full width of 300 and a maximum
// of 100, 50 points give 151. Without a fill or a positive maximum nothing is drawn.
void EventQuestMenu::_DrawFever(float value)
{
    if (const Ref<engine::UiRect> fill = _CurrentFill(); fill && _MaxUnlimitedPoint > 0)
        fill->SizeDelta = {_FeverGaugeSize.x * value / static_cast<float>(_MaxUnlimitedPoint) + 1.0f,
                           _FeverGaugeSize.y};
}

void EventQuestMenu::_ShowStocks(int count)
{
    for (int index = 0; index < std::ssize(UnlimitedStockCountIcons); ++index)
        UnlimitedStockCountIcons[index]->GetNode()->SetActive(index < count);
}

// Prepares the run from the before-battle values to the present ones. Remaining fever runs start
// it in ACTIVE, an old stock in MAX, and anything else in CHARGE. Take a maximum of 100 and a raid
// that went from gauge 80 and stock 0 to gauge 50 and stock 2: _AddStockNum is 2 and the first
// target is 100, and _UpdateAnimationFeverGauge then plays 80 to 100, 0 to 100 and 0 to 50.
void EventQuestMenu::_InitFeverGauge()
{
    if (!DebugUnlimited)
    {
        _beforeFeverPoint = _BeforeBattlePoint();
        _beforeUnlimitedStock = _BeforeBattleStock();
    }
    UnlimitedChargeButton->Interactable = UnlimitedStockNum <= 0 && FeverRemainCount < 1;
    _isAnimationFeverGauge = true;
    _FeverGaugeAnimationTimer = 0.0f;
    uRno = UNLIMITED_RNO::CHARGE;
    _CurrentStockUpCount = 0;
    _CurrentUnlimitedGauge = _beforeFeverPoint;
    if (_beforeFeverPoint < 0 && _beforeUnlimitedStock < 0)
    {
        _beforeFeverPoint = _CurrentUnlimitedGauge = _FeverPoint();
        _beforeUnlimitedStock = UnlimitedStockNum;
    }
    _ShowStocks(0);
    if (FeverRemainCount >= 1)
        uRno = UNLIMITED_RNO::ACTIVE;
    else if (_beforeUnlimitedStock >= 1)
        uRno = UNLIMITED_RNO::MAX;
    if (uRno != UNLIMITED_RNO::CHARGE && _beforeUnlimitedStock >= 1)
        _ShowStocks(_beforeUnlimitedStock);

    _AddStockNum = UnlimitedStockNum - _beforeUnlimitedStock;
    _IsUnlimitedOverflow = false;
    if (!_IsRanking() && _AddStockNum > 0)
    {
        _TargetUnlimitedGauge = _MaxUnlimitedPoint;
        _IsUnlimitedOverflow = true;
    }
    if (_IsRanking())
        _IsUnlimitedOverflow = _beforeUnlimitedStock < UnlimitedStockNum;
    _IsAnimationOverflow = false;
}

void EventQuestMenu::_UpdateFeverDisp()
{
    const auto keepHeight = [](const Ref<engine::UiRect>& fill) {
        if (fill)
            fill->SizeDelta = {1.0f, fill->SizeDelta.y};
    };
    switch (uRno)
    {
    case UNLIMITED_RNO::ACTIVE:
        FeverActivatedIn->SetActive(true);
        FeverButton->SetActive(false);
        FeverGaugeFrame->SetActive(false);
        break;
    case UNLIMITED_RNO::MAX:
        keepHeight(FeverGaugeMask);
        FeverGaugeMask->GetNode()->SetActive(false);
        FeverActivatedIn->SetActive(false);
        FeverButton->SetActive(true);
        FeverGaugeFrame->SetActive(false);
        break;
    case UNLIMITED_RNO::CHARGE:
        FeverActivatedIn->SetActive(false);
        FeverButton->SetActive(false);
        FeverGaugeFrame->SetActive(true);
        keepHeight(AddFeverGaugeMask);
        // The fill is hidden at zero points because _DrawFever leaves a width of 1 even then. With
        // an overflow due it stays shown, since it must rise to full even when no points are left
        // over.
        FeverGaugeMask->GetNode()->SetActive(_FeverPoint() != 0 || _IsUnlimitedOverflow);
        break;
    }
}

void EventQuestMenu::_UpdateAnimationFeverGauge()
{
    using event_quest_menu::Rollup;
    if (!_isAnimationFeverGauge)
    {
        AudioSystem::Instance()->Stop(Rollup);
        return;
    }
    if (!UnlimitedHeaderShine->GetNode()->IsActiveSelf())
        UnlimitedHeaderShine->GetNode()->SetActive(true);

    const int feverPoint = _FeverPoint();
    float progress = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    const float halfTime = _FeverGaugeAnimationTime * 0.5f;
    // Picks the start, end and duration of the current leg. A raid overflow runs half-time legs
    // from _CurrentUnlimitedGauge to _TargetUnlimitedGauge, one for each stock gained and one for
    // the rest. A ranking overflow has just two: from the old points to the maximum and, once
    // _IsAnimationOverflow is set, from 0 to the present points, so several stocks show as one
    // fill. Without an overflow a single leg takes the full time.
    if (!_IsRanking())
    {
        const bool overflow = _IsUnlimitedOverflow;
        progress = std::min(1.0f, _FeverGaugeAnimationTimer / (overflow ? halfTime : _FeverGaugeAnimationTime));
        from = static_cast<float>(overflow ? _CurrentUnlimitedGauge : _beforeFeverPoint);
        to = static_cast<float>(overflow ? _TargetUnlimitedGauge : feverPoint);
    }
    else if (_IsAnimationOverflow)
    {
        progress = std::min(1.0f, _FeverGaugeAnimationTimer / halfTime);
        to = static_cast<float>(feverPoint);
    }
    else if (_IsUnlimitedOverflow)
    {
        progress = std::min(1.0f, _FeverGaugeAnimationTimer / halfTime);
        from = static_cast<float>(_beforeFeverPoint);
        to = static_cast<float>(_MaxUnlimitedPoint);
    }
    else
    {
        progress = std::min(1.0f, _FeverGaugeAnimationTimer / _FeverGaugeAnimationTime);
        from = static_cast<float>(_beforeFeverPoint);
        to = static_cast<float>(feverPoint + (UnlimitedStockNum - _beforeUnlimitedStock) * _MaxUnlimitedPoint);
    }
    const float value = from + (to - from) * progress;
    _DrawFever(value);
    _FeverGaugeAnimationTimer += engine::Time::Delta();

    const bool stockChanged = UnlimitedStockNum != _beforeUnlimitedStock;
    if (feverPoint != _beforeFeverPoint || (progress < 1.0f && stockChanged))
        AudioSystem::Instance()->Play(Rollup);
    else
        AudioSystem::Instance()->Stop(Rollup);
    // The run may end early only if value already stands at the present points and the stock is
    // unchanged. With a changed stock the time must run out, because a rise from 20 to 100 can
    // pass a feverPoint of 50 on its way.
    if (progress < 1.0f && (value != static_cast<float>(feverPoint) || stockChanged))
        return;

    _isAnimationFeverGauge = false;
    if (_IsRanking() && _IsUnlimitedOverflow)
        _IsAnimationOverflow = true;
    if (value == static_cast<float>(feverPoint))
    {
        if (_IsRanking() || _AddStockNum == _CurrentStockUpCount || _IsUnlimitedOverflow)
        {
            _ResetBeforeBattle();
            if (!_IsRanking())
                _IsUnlimitedOverflow = false;
        }
    }
    if (value == static_cast<float>(_MaxUnlimitedPoint))
    {
        // A raid lights the icon after those already lit, so an old stock of 1 and no fill done
        // yet give index 1. Ranking goes straight to the icon of its last stock.
        const int icon = _IsRanking() ? UnlimitedStockNum - 1 : _beforeUnlimitedStock + _CurrentStockUpCount;
        if (icon >= 0 && icon < std::ssize(UnlimitedStockCountIcons))
        {
            UnlimitedStockCountIcons[icon]->GetNode()->SetActive(true);
            UnlimitedStockCountIcons[icon]->SetTrigger("stock");
        }
        if (!_IsRanking())
        {
            ++_CurrentStockUpCount;
            _CurrentUnlimitedGauge = 0;
            // The next leg starts from empty. With 2 stocks gained, the first fill leaves the
            // count at 1, so the target is the maximum again; the second makes it 2, so the target
            // becomes the present points.
            _TargetUnlimitedGauge = _CurrentStockUpCount < _AddStockNum ? _MaxUnlimitedPoint : feverPoint;
        }
        if (AddFeverGaugeMask)
            AddFeverGaugeMask->SizeDelta = {1.0f, _FeverGaugeSize.y};
        // Past CHARGE the next leg follows at once. The first fill out of CHARGE shows the
        // full-gauge effect instead, and the run waits until that is over. IsAnimating is raised
        // for ranking alone, because only the ranking branch of _UpdateGaugeFrame waits on it.
        if (uRno != UNLIMITED_RNO::CHARGE)
        {
            _isAnimationFeverGauge = true;
            _FeverGaugeAnimationTimer = 0.0f;
        }
        else
        {
            UnlimitedMaxEffect->GetNode()->SetActive(true);
            IsAnimating = _IsRanking();
            uRno = UNLIMITED_RNO::MAX;
        }
        event_quest_menu::Play("system_raid_unlimited_fill");
    }
    UnlimitedHeaderShine->GetNode()->SetActive(false);
}

void EventQuestMenu::_UpdateFeverCount()
{
    _UpdateFeverDisp();
    _UpdateAnimationFeverGauge();
}

bool EventQuestMenu::_IsEffectShown(const Ref<engine::Animator>& effect) const
{
    return effect && effect->GetNode()->IsActiveSelf();
}

// The raid waits for the full-gauge effect to end by its clip's time; the ranking by its listener.
void EventQuestMenu::_UpdateGaugeFrame()
{
    if (!IsBusy())
    {
        AudioSystem::Instance()->Stop(event_quest_menu::Rollup);
        return;
    }
    if (!_IsSetup || !CanvasOf(_TopCanvas())->IsStartingOrRunning())
        return;
    if (DebugUnlimited)
    {
        // The flag is cleared only after _InitFeverGauge, which has to see it set to keep the
        // before values already in place instead of loading those of the last battle.
        _InitFeverGauge();
        DebugUnlimited = false;
        return;
    }
    if (_IsRanking())
    {
        if (!IsAnimating)
            _UpdateFeverCount();
        return;
    }
    if (_IsEffectShown(UnlimitedMaxEffect))
    {
        if (UnlimitedMaxEffect->CurrentState().NormalizedTime >= 1.0f)
        {
            _isAnimationFeverGauge = true;
            _FeverGaugeAnimationTimer = 0.0f;
            UnlimitedMaxEffect->GetNode()->SetActive(false);
        }
        return;
    }
    if (!_IsEffectShown(UnlimitedActiveEffect))
        _UpdateFeverCount();
}

void EventQuestMenu::OnFinishUnlimitedActiveAnimation(const std::string&)
{
    // _RecomputeFever has updated the stock by the time this effect ends, so when a start took it
    // from 2 to 1, index 1 is the icon just spent. The range check covers a stock larger than the
    // number of icons.
    if (UnlimitedStockNum >= 0 && UnlimitedStockNum < std::ssize(UnlimitedStockCountIcons))
        UnlimitedStockCountIcons[UnlimitedStockNum]->GetNode()->SetActive(false);
    UnlimitedActiveEffect->GetNode()->SetActive(false);
    IsAnimating = false;
}

void EventQuestMenu::OnFinishUnlimitedDisableAnimation(const std::string&)
{
    UnlimitedDisableEffect->GetNode()->SetActive(false);
    IsAnimating = false;
}

void EventQuestMenu::OnFinishUnlimitedMaxAnimation(const std::string&)
{
    _isAnimationFeverGauge = true;
    _FeverGaugeAnimationTimer = 0.0f;
    UnlimitedMaxEffect->GetNode()->SetActive(false);
    IsAnimating = false;
}

void EventQuestMenu::OnFinishStockAnimation(const std::string& name)
{
    // Every stock icon reports here, whichever clip has ended. Only the one for a spent stock may
    // hide an icon and let the gauge go on.
    if (name != "Activate")
        return;
    if (UnlimitedStockNum >= 0 && UnlimitedStockNum < std::ssize(UnlimitedStockCountIcons))
        UnlimitedStockCountIcons[UnlimitedStockNum]->GetNode()->SetActive(false);
    IsAnimating = false;
}

void EventQuestMenu::SkipGaugeAnimation()
{
    _isAnimationFeverGauge = false;
    _DrawFever(static_cast<float>(_FeverPoint()));
    _ShowStocks(_beforeUnlimitedStock);
    // Storing the present values as the before-battle ones makes the skipped change count as
    // shown: the next _InitFeverGauge finds no stock gained and starts at the current points.
    _SetBeforeBattle(_FeverPoint(), UnlimitedStockNum);
}

void EventQuestMenu::OnUnlimitedGaugeInfo()
{
    event_quest_menu::Play("system_decide_01");
    if (UnlimitedStockNum != 0)
    {
        event_quest_menu::SharedDialog()->RequestStart("アンリミテッドゲージをこれ以上\nストックできません！\n\nアンリ"
                                                       "ミテッドモードを発動して\n強敵を蹴散らそう!!",
                                                       "はい", "", false, nullptr, nullptr, "アンリミテッドチャージ");
        return;
    }
    const std::string message = "アンリミテッドゲージをチャージします。\n\nサファイアx" +
                                std::to_string(RECOVERY_SAPPHIRE_UNLIMITED) +
                                "を消費して、\nアンリミテッドゲージを1ストック分チャージしますか？";
    event_quest_menu::SharedDialog()->RequestStart(
        message, true, [self = Ref<EventQuestMenu>(this)] { self->_ConfirmFeverSapphireEnough(); }, nullptr,
        "アンリミテッドチャージ");
}

void EventQuestMenu::_ConfirmFeverSapphireEnough()
{
    // Holding exactly the price is enough. Only a smaller total leads to the purchase dialog.
    if (UserDataSystem::Instance()->GetUserData()->player->TotalCoin() < RECOVERY_SAPPHIRE_UNLIMITED)
        _CallNeedSapphireDialog();
    else
        _RecoveryUnlimitedGauge();
}

void EventQuestMenu::_PeriodEndedDialog()
{
    event_quest_menu::SharedDialog()->RequestStart(
        "討伐戦イベントの開催期間は終了しました。\r\nイベントクエスト一覧に戻ります。", "OK", "", false,
        [self = Ref<EventQuestMenu>(this)] { self->_OnPeriodEnd(); }, nullptr, event_quest_menu::PeriodEndTitle);
}

void EventQuestMenu::_RecoveryUnlimitedGauge()
{
    if (!_IsOpenForPlay())
    {
        _PeriodEndedDialog();
        return;
    }
    const auto world = _World();
    if (_IsRanking())
        UserDataSystem::Instance()->RequestRankingFeverPointRecovery(world->raid_event_id);
    else
        UserDataSystem::Instance()->RequestRaidFeverPointRecovery(world->raid_event_id);
    // These are still the values from before the charge, because _RecomputeFever runs later, in
    // the task. They give _InitFeverGauge a point to fill from: if the total goes from 40 to 140
    // at a maximum of 100, the gauge runs 40 to 100 and then 0 to 40.
    _SetBeforeBattle(_FeverPoint(), UnlimitedStockNum);
    StartTask(_WaidAndUpdateUnlimitedMax(), "_WaidAndUpdateUnlimitedMax");
}

engine::Task EventQuestMenu::_WaidAndUpdateUnlimitedMax()
{
    using namespace event_quest_menu;
    Waiting()->RequestStart();
    co_await WhileUpdating();
    _RequestWorldList();
    co_await WhileUpdating();
    UserDataSystem::Instance()->RequestUpdatePlayerRealTimeInfo();
    co_await WhileUpdating();
    // The order matters: the refreshed world has to be in before _RecomputeFever reads it, and
    // _InitFeverGauge then compares the result with the stored before values.
    _RecomputeFever();
    _InitFeverGauge();
    Waiting()->RequestEnd();
    SharedDialog()->RequestStart("アンリミテッドゲージを\n満タンにしました。", "OK", "", false, nullptr, nullptr,
                                 "アンリミテッドゲージ回復");
}

void EventQuestMenu::OnStartUnlimited()
{
    event_quest_menu::Play("system_decide_01");
    event_quest_menu::SharedDialog()->RequestStart(
        "アンリミテッドモードを発動します。\n\nアンリミテッドモードはクエスト3回まで継続。\n発動中は、獲得ポイントが2倍"
        "になるうえに\nスタミナ消費なし + 常にマナMAX！\n強力マジックの連発で敵を蹴散らせ！！",
        "発動！", "やめる", true, [self = Ref<EventQuestMenu>(this)] { self->StartUnlimitedMode(); }, nullptr,
        "アンリミテッドモード");
}

void EventQuestMenu::StartUnlimitedMode()
{
    if (!_IsOpenForPlay())
    {
        _PeriodEndedDialog();
        return;
    }
    StartTask(_WaitAndSetUnlimitedMode(), "_WaitAndSetUnlimitedMode");
}

// A refused start shows nothing, as the request reports its own errors, and the gauge keeps the refreshed state.
engine::Task EventQuestMenu::_WaitAndSetUnlimitedMode()
{
    using namespace event_quest_menu;
    // Taken before the request, as the stock count is recomputed once the start has gone through.
    // With 3 stocks this is index 2, the last lit icon, which gets the activate trigger below in
    // ranking.
    const int stockIcon = UnlimitedStockNum - 1;
    const int eventId = _World()->raid_event_id;
    Waiting()->RequestStart();
    if (_IsRanking())
        UserDataSystem::Instance()->RequestRankingFever(eventId);
    else
        UserDataSystem::Instance()->RequestRaidFever(eventId);
    co_await WhileUpdating();
    _RequestWorldList();
    co_await WhileUpdating();
    Waiting()->RequestEnd();
    _SetupTop();
    const auto world = _World();
    if (!world || world->event_fever_count <= 0)
        co_return;
    if (!_IsRanking())
        co_await engine::Seconds(UnlimitedStartDelay);
    // In a raid the visible effect is itself what holds the gauge in _UpdateGaugeFrame, while
    // ranking needs IsAnimating for that.
    UnlimitedActiveEffect->GetNode()->SetActive(true);
    uRno = UNLIMITED_RNO::ACTIVE;
    if (_IsRanking())
    {
        IsAnimating = true;
        if (stockIcon >= 0 && stockIcon < std::ssize(UnlimitedStockCountIcons))
            UnlimitedStockCountIcons[stockIcon]->SetTrigger("activate");
    }
    _RecomputeFever();
    // Levelling the before values with the new ones keeps the spent stock from being played as a
    // change of the gauge.
    _beforeFeverPoint = _FeverPoint();
    _beforeUnlimitedStock = UnlimitedStockNum;
    Play("system_raid_unlimited_start");
}

// Stamina recovery ---------------------------------------------------------------------------------------------------

void EventQuestMenu::_OfferStaminaRecovery(int)
{
    const std::string message = "クエストを開始するためのスタミナが足りません。 \r\n  サファイア×" +
                                std::to_string(RECOVERY_SAPPHIRE_STAMINA) + "を消費して \r\nスタミナを5回復しますか？";
    event_quest_menu::SharedDialog()->RequestStart(
        message, true, [self = Ref<EventQuestMenu>(this)] { self->_ConfirmStaminaSapphireEnough(); }, nullptr,
        "スタミナの回復");
}

void EventQuestMenu::_ConfirmStaminaSapphireEnough()
{
    if (UserDataSystem::Instance()->GetUserData()->player->TotalCoin() < RECOVERY_SAPPHIRE_STAMINA)
    {
        _CallNeedSapphireDialog();
        return;
    }
    _IsRecovering = true;
    StartTask(_ProcessRecoverStamina(false), "_ProcessRecoverStamina");
}

void EventQuestMenu::_CallNeedSapphireDialog()
{
    event_quest_menu::SharedDialog()->RequestStart(
        "サファイアが不足しています。\n購入画面を開きますか？", true,
        [] { CommonHudManager::Instance()->SapphireMenu()->RequestStart(); }, nullptr, "回復できません");
}

engine::Task EventQuestMenu::_ProcessRecoverStamina(bool useItem)
{
    using namespace event_quest_menu;
    const int eventId = _World()->raid_event_id;
    // Read before the request for the closing message, so a recovery from 2 to 7 shows both
    // numbers. If the world is gone after the refresh, the same number stands on both sides.
    const int before = _Stamina()->NowStamina();
    Waiting()->RequestStart();
    if (_IsRanking())
        UserDataSystem::Instance()->RequestPacketObjectRankingStaminaRecovery(eventId, useItem);
    else
        UserDataSystem::Instance()->RequestPacketObjectRaidStaminaRecovery(eventId);
    co_await WhileUpdating();
    _RequestWorldList();
    co_await WhileUpdating();
    if (useItem)
        UserDataSystem::Instance()->RequestUpdateUserData();
    else
        UserDataSystem::Instance()->RequestUpdatePlayerRealTimeInfo();
    co_await WhileUpdating();
    Waiting()->RequestEnd();
    const auto world = _World();
    const int after = world ? world->now_event_stamina : before;
    _SetupTop();
    SharedDialog()->RequestStart("回復しました。\r\n" + std::to_string(before) + "→" + std::to_string(after), "OK", "",
                                 false, nullptr, nullptr, "スタミナ回復");
    _IsRecovering = false;
}

// The point-reward page ----------------------------------------------------------------------------------------------

void EventQuestMenu::OnTopPointReward()
{
    event_quest_menu::Play("system_decide_01");
    StartTask(_OnTopPointRewardSequence(), "_OnTopPointRewardSequence");
}

engine::Task EventQuestMenu::_OnTopPointRewardSequence()
{
    using namespace event_quest_menu;
    if (_HomeDock)
        _HomeDock->HideFooterMenu();
    Waiting()->RequestStart();
    _RequestRewardList();
    co_await WhileUpdating();
    Waiting()->RequestEnd();
    // The page is built and its canvas opened only after the wait, so the rows come from the list
    // just requested.
    _SetupPointReward();
    _RequestStart(CanvasList{_PointRewardCanvas()});
}

void EventQuestMenu::OnPointRewardReceive(int rewardId)
{
    event_quest_menu::Play("system_decide_01");
    _SendReceipt({rewardId});
    StartTask(_WaitReceive(), "_WaitReceive");
}

void EventQuestMenu::OnPointRewardReceiveAll()
{
    event_quest_menu::Play("system_decide_01");
    _SendReceipt(_ReceivableIds());
    StartTask(_WaitReceive(), "_WaitReceive");
}

engine::Task EventQuestMenu::_WaitReceive()
{
    using namespace event_quest_menu;
    Waiting()->RequestStart();
    co_await WhileUpdating();
    Waiting()->RequestEnd();
    _SetupPointReward();
}

void EventQuestMenu::_CallbackRewardReceive(bool ok, std::vector<int> ids)
{
    if (!ok)
    {
        event_quest_menu::SharedDialog()->RequestStart("報酬を受け取れませんでした。\n開催期間を確認してください。",
                                                       "OK", "", false, nullptr, nullptr, "受け取り失敗");
        return;
    }
    StartTask(_SuccessRewardReceive(std::move(ids)), "_SuccessRewardReceive");
}

// ids is taken by value because the task can suspend, and a reference might by then point to a
// vector that no longer exists. In a raid the conversations play to their end before the receipt
// dialog opens. _IsReceived puts off the reload of the user data until the player leaves the page.
engine::Task EventQuestMenu::_SuccessRewardReceive(std::vector<int> ids)
{
    if (!_IsRanking())
        co_await _ConversationRewardReceive(ids);
    ToAllMessge(ids);
    _IsReceived = true;
    event_quest_menu::SharedDialog()->RequestStart(
        Message, "OK", "", false, [self = Ref<EventQuestMenu>(this)] { self->_SetupPointReward(); }, nullptr,
        "受け取り完了");
}

engine::Task EventQuestMenu::_ConversationRewardReceive(std::vector<int> ids)
{
    UserDataSystem::Instance()->RequestUpdateConversationOpenList();
    co_await event_quest_menu::WhileUpdating();
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    std::vector<int64_t> points;
    for (const int id : ids)
        if (const auto reward = master->RaidPointRewardData().GetData(id))
            points.push_back(reward->point);
    auto& seen = PersistConversation::info.Data().ConversationInfoList;
    for (const auto& conversation : master->GetRaidRewardConversationListById(_WorldId, points))
    {
        // own points into the saved list and is used again after the waits below, so nothing else
        // may add to or remove from that list while a conversation plays.
        const auto own = std::ranges::find(seen, conversation->id, &PersistConversation::ConversationInfo::Id);
        // A conversation with a limit plays while its own count is below it.
        const bool plays = conversation->view_count == 0 || own == seen.end() || own->Count < conversation->view_count;
        // With a limit of 2, a saved count of 1 still plays and a count of 2 does not. A
        // view_count of 0 means no limit.
        if (plays)
        {
            const Ref<ConversationMenu> player = CommonHudManager::Instance()->ConversationMenu();
            co_await engine::While([player] { return player->IsBusy(); });
            // The flag goes up before RequestStart, so that an end callback arriving at once is
            // not overwritten, which would leave the wait below without an end.
            _IsConversationRunning = true;
            player->RequestStart(conversation->id, nullptr,
                                 [self = Ref<EventQuestMenu>(this)] { self->OnCallBackEndConversation(); });
            co_await engine::While([this] { return _IsConversationRunning; });
        }
        // The count also rises for a conversation that was passed over, while a known entry
        // without a limit is held at 0. Flushing inside the loop keeps the entries handled so far
        // if the task stops before the next one.
        if (own != seen.end())
            own->Count = conversation->view_count == 0 ? 0 : own->Count + 1;
        else
            seen.push_back({conversation->id, 1});
        PersistConversation::info.Flush();
    }
}

// Builds Message from the received rewards and adds up those with the same name: 100 and 200 gold
// become one line of 300. A character gets a line of its own each time. The limit counts lines,
// not ids, so merged rewards take no extra room; with 12 differently named rewards the walk stops
// after 10, and a further line says that there are more. An id without a row in its table is
// skipped.
void EventQuestMenu::ToAllMessge(const std::vector<int>& ids)
{
    using namespace event_quest_menu;
    struct Line
    {
        std::string Name;
        int Count = 0;
    };
    std::vector<Line> lines;
    bool hasCharacter = false;
    size_t walked = 0;
    for (; walked < ids.size() && std::ssize(lines) < MostMessageLines; ++walked)
    {
        std::optional<MasterMaterial> reward;
        const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
        if (_IsRanking())
        {
            if (const auto row = master->RankingPointRewardData().GetData(ids[walked]))
                reward = *row;
        }
        else if (const auto row = master->RaidPointRewardData().GetData(ids[walked]))
            reward = *row;
        if (!reward)
            continue;
        const std::string name = NameOf(*reward);
        const bool isCharacter = reward->material_type == CharacterMaterial;
        hasCharacter |= isCharacter;
        if (!isCharacter && !lines.empty())
        {
            bool merged = false;
            for (Line& line : lines)
                if (line.Name == name)
                {
                    line.Count += reward->count;
                    merged = true;
                }
            if (!merged)
                lines.push_back({name, reward->count});
        }
        else
            lines.push_back({name, reward->count});
    }
    Message.clear();
    for (const Line& line : lines)
        Message += engine::FormatText("{0}×{1:#,0}\n", line.Name, line.Count);
    if (walked < ids.size())
        Message += "…など\n";
    Message += "を受け取りました。";
    if (hasCharacter)
        Message +=
            "\n\n<size=32><color=#be141bff>既に所持しているキャラクターを受け取った場合は\nそのキャラクターのラックが1"
            "上昇します。</color></size>";
}

void EventQuestMenu::OnPointRewardBack()
{
    event_quest_menu::Play("system_cancel_01");
    StartTask(_OnPointRewardBackSequence(), "_OnPointRewardBackSequence");
}

engine::Task EventQuestMenu::_OnPointRewardBackSequence()
{
    using namespace event_quest_menu;
    // exchange reads the flag and clears it in one step, so the user data is reloaded once after a
    // receipt and not again on a later visit without one.
    if (std::exchange(_IsReceived, false))
    {
        Waiting()->RequestStart();
        UserDataSystem::Instance()->RequestUpdateUserData();
        co_await WhileUpdating();
        Waiting()->RequestEnd();
    }
    // Once the reward period is over the whole menu closes, not just this page, so the reward
    // count is not requested.
    if (_IsRewardPeriodEnd)
    {
        _OnTopBack();
        if (_HomeDock)
            _HomeDock->UnhideFooterMenu();
        co_return;
    }
    if (!_IsRanking())
        Waiting()->RequestStart();
    // The count has to arrive before _SetRewardBadge runs, and the page closes only after that, so
    // the top page comes back with its badge already renewed.
    _RequestRewardCount();
    co_await WhileUpdating();
    if (!_IsRanking())
        Waiting()->RequestEnd();
    _SetRewardBadge();
    _RequestEnd(CanvasList{_PointRewardCanvas()});
    if (_HomeDock)
        _HomeDock->UnhideFooterMenu();
}
