/*
 * Runs the top view of the ranking event's menu, from the first server requests to the departure
 * for a quest. RequestStart keeps the callbacks and starts a task that fetches the world list and
 * then the point rewards of its raid; after that SetupQuestMenu picks one of three views from the
 * world's flags, or tells that the event is over. The setup of the view fixes the seconds left,
 * and OnFrame counts them down until the period ends and _OnPeriodEnd closes the menu. The steps
 * look the world up anew through _World, which may give null.
 */
#include "ui/event/ranking/RankingQuestMenu.h"

#include "app/GameDateTimeSystem.h"
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "core/audio/AudioSystem.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/RankingLeagueHelper.h"
#include "masterdata/UserDataItem.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/records/RecordLists.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/collection/reward/MultiStatus.h"
#include "ui/event/ranking/RankingWidgets.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/quest/QuestScreens.h"
#include "ui/shop/sapphire/SapphireMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataWorldChunk.h"

// The parts in the optional list are reached through the parts helpers or after a null check,
// while those in the first list are dereferenced directly. A part moved from one list to the other
// needs its uses changed to match.
REFLECT(RankingQuestMenu, EventQuestMenu,
        FIELDS(ImageRankingBg, TextNowLeagueName, TextNowLeagueRank, RankingRewardBadge, RankingStamina,
               RankingQuestButtonBase, RankingQuestButtonRoot, RankingPointRewardPersonalPointText,
               RankingRewardInfinitScroll, RankingListInfinitScroll, RankingListController, ScrollRectRanking,
               ScrollBarRanking, LowerLeagueRankingView, OtherLeagueRankingPromoteRankText,
               OtherLeagueRankingRelegateRankText, DayBeforeLeagueRankingView, SLeagueRankingView,
               RankingRecordEmptyMessage, RankingRecordPreviousButton, RankingRecordFollowingButton, RankingRewardRoot,
               RankingRewardBase),
        OPTIONAL_FIELDS(TextRankingPeriod, TextRankingCompetitionPeriod, TextNextAggregationRemainLabel,
                        TextNextAggregationRemainTime, TextDailyPoint, TextRankingAttention, CommentaryTitle,
                        AggregationPeriodImage, RewardPeriodImage, RankingDialogHeader, TextResultTitle,
                        TextResultMessage, TextRankingRewardMessage),
        METHODS(OnTopDecide, OnTapRankingList, OnTapTop30, OnYouRanking, OnTop30, OnPreviousDayRanking,
                OnFollowingDayRanking, OnRankingListBack, OnResultMessageDecide, OnDeilyRewardDecide));

namespace ranking_quest_menu
{
// Handed to the base menu as _MaxUnlimitedPoint in RequestStart.
constexpr int RankingMaxFeverPoint = 10;
// The cycle given to the stamina display's SetUp together with the world id.
constexpr int StaminaCycleSeconds = 3600;
// Added to a negative time until the next start, which moves that start to the following day.
constexpr int SecondsPerDay = 86400;
// The material_id under which _OfferRecovery looks for the potion among the user's items.
constexpr int RankingPotion = 47;
// Title shared by the two dialogs that tell of an ended event, in SetupQuestMenu and OnTopDecide.
constexpr const char* EndedTitle = "討伐戦イベント終了";

// Suspends the calling task while UserDataSystem reports an update under way. Await it after a
// request and before reading what the request brings, or the data read may still be the old.
engine::Task WhileUpdating()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

Ref<ConnectionWaiting> Waiting()
{
    return CommonHudManager::Instance()->ConnectionWaiting();
}

void Play(const char* bank)
{
    AudioSystem::Instance()->Play(bank);
}

// Drops the minutes, so 9:30 gives 9時; HourMinute keeps them.
std::string Hour(engine::DateTime time)
{
    return std::to_string(time.Hour()) + "時";
}

std::string HourMinute(engine::DateTime time)
{
    return engine::Format("{}:{:02}", time.Hour(), time.Minute());
}

std::string LeagueName(RANKING_LEAGUE league)
{
    return RankingLeagueHelper::GetString(league);
}

} // namespace ranking_quest_menu

RankingQuestMenu::RankingQuestMenu() : EventQuestMenu(CanvasType::COMMENTARY) {}

// The days of the event and the countdown are counted on the device's own clock, read in the zone in which the
// server gives its times: the device's local time would put a device set to another zone hours off.
engine::DateTime RankingQuestMenu::_DeviceNow()
{
    return GameDateTimeSystem::Now();
}

// Both times are cut to their dates first, so this counts the midnights passed and not spans of 24
// hours: from 3/5 23:00 to 3/6 1:00 gives 1. The result is negative when the second date is the
// earlier one.
int RankingQuestMenu::_WholeDaysBetween(engine::DateTime from, engine::DateTime to)
{
    return static_cast<int>((to.Date().Ticks - from.Date().Ticks) / engine::TimeSpan::TicksPerDay);
}

// Texts -------------------------------------------------------------------------------------------------------------

std::string RankingQuestMenu::GetPeriodString(TOP_VIEW_MODE mode)
{
    // _UpdateCountdown appends 期間終了 to this word for its dialog title, so 集計 becomes 集計期間終了.
    switch (mode)
    {
    case TOP_VIEW_MODE::RANKING: return "ランキング";
    case TOP_VIEW_MODE::AGGRIGATE: return "集計";
    default: return "報酬受け取り";
    }
}

std::string RankingQuestMenu::ConvertTimeViewBySeconds(int seconds)
{
    constexpr int SecondsPerHour = 3600;
    // The division drops the rest of the hour, so 7199 gives 1時間, while 65 takes the other form
    // and gives 1:05. The input must not be negative; _UpdateCountdown clamps its value to 0
    // beforehand.
    if (seconds > SecondsPerHour)
        return std::to_string(seconds / SecondsPerHour) + "時間";
    return engine::Format("{}:{:02}", seconds / 60, seconds % 60);
}

std::string RankingQuestMenu::PeriodText(engine::DateTime time)
{
    return engine::Format("{}年 {}/{} {}:{:02}まで", time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute());
}

// Opening -----------------------------------------------------------------------------------------------------------

void RankingQuestMenu::RequestStart(int worldId, std::function<void(int)> onDecide, std::function<void()> onBack,
                                    std::function<void()> onPeriod, Ref<HomeDockManager> dock,
                                    Ref<HomeRootResources> resources, int beforeRank, bool sendRewardCheck)
{
    _Keep(worldId, std::move(onDecide), std::move(onBack), dock, resources, beforeRank);
    _OnPeriod = std::move(onPeriod);
    _MaxUnlimitedPoint = ranking_quest_menu::RankingMaxFeverPoint;
    // OnFrame returns early while this flag is set, so a menu opened again after an ended period
    // would stand still without the reset.
    IsPeriodEnd = false;
    _SetupBg();
    StartTask(_WaitUpdateAndSetup(sendRewardCheck), "_WaitUpdateAndSetup");
}

// Gives null both when no world chunk is held and when the chunk lacks this world, so callers
// check the result before using it.
Shared<UserDataWorld> RankingQuestMenu::_World() const
{
    const auto chunk = UserDataSystem::Instance()->GetRankingWorldChunkData();
    return chunk ? chunk->GetWorld(_WorldId) : nullptr;
}

Ref<StaminaBase> RankingQuestMenu::_Stamina() const
{
    return RankingStamina;
}

void RankingQuestMenu::_SetupBg()
{
    // Without a picture the image keeps the sprite it already has.
    if (const auto picture = IconHolderSystem::Instance()->RankingQuest->GetBg())
        ImageRankingBg->Sprite = picture;
}

engine::Task RankingQuestMenu::_WaitUpdateAndSetup(bool sendRewardCheck)
{
    using namespace ranking_quest_menu;
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    Waiting()->RequestStart();
    // The world list has to come first: the raid id in it is the key of the requests that follow.
    // Each request is awaited before the next is sent.
    users->RequestUpdateRankingWorldList();
    co_await WhileUpdating();
    const auto world = _World();
    // With no world the id falls back to 0 and the requests still run; SetupQuestMenu then finds
    // no world either and shows the dialog of the ended event.
    _VsRaidId = world ? world->raid_event_id : 0;
    users->RequestUpdateRankingPointRewardCheck(_VsRaidId);
    co_await WhileUpdating();
    users->RequestUpdateRankingPointRewardCount(_VsRaidId);
    co_await WhileUpdating();
    // The check for the daily ranking reward is sent only if the caller asks for it and the world
    // does not yet mark the reward as received. The flag set here makes the view's setup start
    // _DailyResultChain.
    if (sendRewardCheck && world && !world->is_received_ranking_reward)
    {
        users->RequestUpdateRankingRankingRewardCheck(_VsRaidId);
        co_await WhileUpdating();
        _IsDailyBonus = true;
    }
    Waiting()->RequestEnd();
    SetupQuestMenu();
}

void RankingQuestMenu::SetupQuestMenu()
{
    const auto world = _World();
    // A missing world is treated like a closed one. No canvas is opened in this case; the dialog's
    // button leads back through _OnBack.
    if (!world || world->ClosedAt <= GameDateTimeSystem::Now())
    {
        const auto back = [self = Ref<RankingQuestMenu>(this)] {
            if (self->_OnBack)
                self->_OnBack();
        };
        CommonHudManager::Instance()->Dialog()->RequestStart("討伐戦イベントは終了しました。\n次回の開催をお楽しみに！",
                                                             "はい", "", false, back, nullptr,
                                                             ranking_quest_menu::EndedTitle);
        return;
    }
    // An open reward period wins over is_ranking, and a world with neither flag is in its tally.
    // topMode is set before _SetupAggregate runs, since that method reads it to tell the reward
    // view from the tally.
    if (world->is_reward_open)
    {
        topMode = TOP_VIEW_MODE::REWARD;
        _SetupAggregate();
        _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP, CanvasType::COMMENTARY});
    }
    else if (world->is_ranking)
    {
        topMode = TOP_VIEW_MODE::RANKING;
        _SetupTop();
        _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP});
    }
    else
    {
        topMode = TOP_VIEW_MODE::AGGRIGATE;
        _SetupAggregate();
        _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP, CanvasType::COMMENTARY});
    }
}

// What every view shows: the days gone, the information page, the point progress and the reward badge.
void RankingQuestMenu::_SetupCommon(const Shared<UserDataWorld>& world)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // The number of days gone is also the furthest day back to which the ranking list can be
    // paged.
    DaysElaspedEvent = _WholeDaysBetween(world->StartAt, _DeviceNow());
    const auto row = master->RankingWorldData().GetData(_WorldId);
    _SetupInformation(row && row->is_event_info, row ? row->is_event_url : "", row ? row->is_event_webtytle : "");
    // The point column of the raid's reward rows gives the steps against which the player's own
    // points are set.
    _SetPointProgress(
        records::Map(master->GetRankingPointRewardDatas(world->raid_event_id), &MasterDataRankingPointRewardRow::point),
        world->point, PersonalPointLabel, PersonalPointGauge);
    _SetRewardBadge();
}

void RankingQuestMenu::_SetupTop()
{
    using namespace ranking_quest_menu;
    // The buttons of an earlier setup are removed first, otherwise a second setup would list the
    // quests twice.
    quest_screens::DestroyChildren(RankingQuestButtonRoot);
    topMode = TOP_VIEW_MODE::RANKING;
    const auto world = _World();
    if (!world)
        return;
    const auto info = MasterDataSystem::Instance()->RankingInfoData().GetData(world->raid_event_id);

    // The countdown runs to whichever comes first, the close of the quests or the close of the
    // day's ranking: with 10000 seconds to the one and 3600 to the other it starts at 3600. The
    // smaller value is taken in 64 bits before the cast, so a far-off close of the quests cannot
    // overflow the int.
    const int64_t untilQuestsEnd = (world->QuestClosedAt.Ticks - _DeviceNow().Ticks) / engine::TimeSpan::TicksPerSecond;
    RemainAggrigationSeconds =
        static_cast<int>(std::min<int64_t>(untilQuestsEnd, world->remain_seconds_ranking_closed));
    RemainAggrigationCounter = 0.0f;
    if (info)
    {
        // One second is added so that a close on the last second of an hour reads as the full
        // hour: 21:59:59 becomes 22時. A close at 23:59:59 becomes hour 0, which is written as 24時
        // and not 0時.
        const engine::DateTime end = info->RankingClosedAt().AddSeconds(1);
        parts::SetText(TextRankingCompetitionPeriod, "毎日" + Hour(info->RankingStartAt()) + "～" +
                                                         (end.Hour() == 0 ? std::string("24時") : Hour(end)) +
                                                         "開催中");
    }
    parts::SetText(TextRankingPeriod, PeriodText(world->QuestClosedAt));
    // Both values must be unset for the dashes; a group without a league, or a league without a
    // group, is still written out.
    const bool isUnplaced = world->league == RANKING_LEAGUE::NONE && world->group == 0;
    TextNowLeagueName->SetText(isUnplaced ? "-リーグ -組"
                                          : LeagueName(world->league) + "リーグ" + std::to_string(world->group) + "組");
    TextNowLeagueRank->SetText(std::to_string(world->rank) + "位");
    parts::Show(TextRankingAttention, world->next_league < world->league);
    parts::SetText(TextDailyPoint, Grouped(world->daily_point));
    _SetupCommon(world);

    FeverRemainCount = world->event_fever_count;
    parts::SetText(TextFeverRemainCount, std::to_string(FeverRemainCount) + "/3");
    for (const auto& quest : world->GetAllQuests())
    {
        const Ref<RankingButton> button = engine::Instantiate(RankingQuestButtonBase, RankingQuestButtonRoot);
        button->GetNode()->SetActive(true);
        button->SetRankingQuest(*quest);
        // The button reports the id of its quest, and the tap then goes through the checks of
        // OnTopDecide.
        button->_OnClick = [self = Ref<RankingQuestMenu>(this)](int questId) { self->OnTopDecide(questId); };
    }
    _SetupParty();
    RankingStamina->SetUp(_WorldId, StaminaCycleSeconds);
    _RecomputeFever();
    _InitFeverGauge();
    _UpdateFeverDisp();
    _FirstVisit();
    // The results are opened last, when the view beneath them has been filled.
    if (_IsDailyBonus)
        _DailyResultChain();
    _Offer();
}

void RankingQuestMenu::_SetupAggregate()
{
    using namespace ranking_quest_menu;
    quest_screens::DestroyChildren(RankingQuestButtonRoot);
    const auto world = _World();
    if (!world)
        return;
    const auto info = MasterDataSystem::Instance()->RankingInfoData().GetData(world->raid_event_id);
    // The seconds until the start are negative once today's start has passed, and a day is added
    // to reach tomorrow's: -3600 becomes 82800, which is 23 hours.
    RemainAggrigationSeconds = world->remain_seconds_ranking_start < 0
                                   ? world->remain_seconds_ranking_start + SecondsPerDay
                                   : world->remain_seconds_ranking_start;
    RemainAggrigationCounter = 0.0f;
    const bool isReward = topMode == TOP_VIEW_MODE::REWARD;
    // The reward view names the end of the whole event, the tally view the end of the quests.
    parts::SetText(TextRankingPeriod, PeriodText(isReward ? world->ClosedAt : world->QuestClosedAt));
    TextNowLeagueName->SetText("-リーグ-組");
    TextNowLeagueRank->SetText("-位");
    parts::Show(TextRankingAttention, false);
    parts::SetText(TextDailyPoint, "-");
    _SetupCommon(world);
    // The reward view returns here, before the line that drops the daily flag, so a waiting daily
    // reward is still shown in this period.
    if (isReward)
    {
        parts::SetText(TextRankingCompetitionPeriod, "");
        parts::SetText(CommentaryTitle, "報酬受け取り期間");
        parts::Show(AggregationPeriodImage, false);
        parts::Show(RewardPeriodImage, true);
        if (_IsDailyBonus)
            _DailyResultChain();
        return;
    }
    // The closing time is written to the minute without the added second of _SetupTop, so a close
    // at 21:59:59 reads 21:59 here and 22時 there. Without an info row the text stays as it was.
    if (info)
        parts::SetText(TextRankingCompetitionPeriod, "毎日" + HourMinute(info->RankingStartAt()) + "～" +
                                                         HourMinute(info->RankingClosedAt()) + "開催中");
    parts::SetText(CommentaryTitle, "リーグ戦について");
    parts::Show(AggregationPeriodImage, true);
    parts::Show(RewardPeriodImage, false);
    // The tally view does not open the daily results. With the flag left set, closing the ranking
    // list would go on to the reward page.
    _IsDailyBonus = false;
}

void RankingQuestMenu::_SetRewardBadge()
{
    // Reads the count that UserDataSystem holds, so the badge is as fresh as the last request for
    // the reward count.
    RankingRewardBadge->SetActive(UserDataSystem::Instance()->GetRankingPointRewardCount() > 0);
}

// Every frame -------------------------------------------------------------------------------------------------------

void RankingQuestMenu::OnFrame()
{
    // The gauge's rolling sound is stopped here because a closed menu no longer gets as far as the
    // gauge's own update.
    if (!IsBusy())
    {
        AudioSystem::Instance()->Stop("system_raid_unlimited_rollup");
        return;
    }
    if (!_IsSetup || IsPeriodEnd)
        return;
    _UpdateCountdown();
    // The countdown may have ended the period just now, in which case the gauge is left alone.
    if (!IsPeriodEnd)
        _UpdateGaugeFrame();
}

void RankingQuestMenu::_UpdateCountdown()
{
    RemainAggrigationCounter += engine::Time::Delta();
    // The elapsed time is cut to whole seconds, so a countdown from 10 shows 0:00 while the
    // counter runs from 10 to 11 and turns negative at 11. A start value that is already negative
    // ends the period on the first frame.
    const int remain = RemainAggrigationSeconds - static_cast<int>(RemainAggrigationCounter);
    // The reward view has no countdown and does not end this way. IsPeriodEnd keeps OnFrame from
    // coming back here, so the dialog is requested once.
    if (topMode != TOP_VIEW_MODE::REWARD && remain < 0)
    {
        IsPeriodEnd = true;
        CommonHudManager::Instance()->Dialog()->RequestStart(
            "イベントの状態が切り替わったため、\nイベントクエストリストに戻ります。", "はい", "", false,
            [self = Ref<RankingQuestMenu>(this)] { self->_OnPeriodEnd(); }, nullptr,
            GetPeriodString(topMode) + "期間終了");
    }
    switch (topMode)
    {
    case TOP_VIEW_MODE::REWARD: parts::SetAll("", TextNextAggregationRemainLabel, TextNextAggregationRemainTime); break;
    case TOP_VIEW_MODE::AGGRIGATE:
        parts::SetText(TextNextAggregationRemainLabel, "開催まであと");
        parts::SetText(TextNextAggregationRemainTime, ConvertTimeViewBySeconds(std::max(remain, 0)));
        break;
    case TOP_VIEW_MODE::RANKING:
        parts::SetText(TextNextAggregationRemainLabel, "集計まであと");
        parts::SetText(TextNextAggregationRemainTime, ConvertTimeViewBySeconds(std::max(remain, 0)));
        break;
    }
}

void RankingQuestMenu::_OnPeriodEnd()
{
    // These overlays are held by CommonHudManager and are not canvases of this menu, so they are
    // closed one by one, each only while it is open.
    const Ref<CommonHudManager> overlays = CommonHudManager::Instance();
    if (overlays->SapphireMenu()->IsBusy())
        overlays->SapphireMenu()->RequestEnd();
    if (overlays->CharacterStatusMenu()->IsBusy())
        overlays->CharacterStatusMenu()->RequestEnd();
    if (overlays->WebWindow()->IsBusy())
        overlays->WebWindow()->RequestEnd();
    if (_OnPeriod)
        _OnPeriod();
    _RequestEndAllCanvases();
}

// Quests and stamina ------------------------------------------------------------------------------------------------

void RankingQuestMenu::OnTopDecide(int questId)
{
    ranking_quest_menu::Play("system_decide_01");
    const auto quest = MasterDataSystem::Instance()->RankingQuestData().GetData(questId);
    const auto world = _World();
    if (!quest || !world)
        return;
    // The period is checked again at the tap, because the event may have closed while the menu
    // stood open.
    if (world->is_reward_open || world->ClosedAt <= GameDateTimeSystem::Now())
    {
        CommonHudManager::Instance()->Dialog()->RequestStart(
            "討伐戦イベントの開催期間は終了しました。\r\nこのクエストに出発することは出来ません。\r\n\r\nイベントクエス"
            "ト一"
            "覧に戻ります。",
            "OK", "", false, [self = Ref<RankingQuestMenu>(this)] { self->_OnPeriodEnd(); }, nullptr,
            ranking_quest_menu::EndedTitle);
        return;
    }
    // Recovery is offered only when stamina is short, no recovery is under way and no fever count
    // remains. With a cost of 3 and a stamina of 2, a FeverRemainCount of 1 still lets the quest
    // go ahead, while 0 leads to the offer.
    if (quest->stamina > RankingStamina->NowStamina() && !_IsRecovering && FeverRemainCount == 0)
    {
        _OfferRecovery();
        return;
    }
    if (!_OnDecide)
        return;
    // The running gauge animation is cut short before control passes to the owner of the callback.
    SkipGaugeAnimation();
    _OnDecide(questId);
}

void RankingQuestMenu::_OfferRecovery()
{
    const auto user = UserDataSystem::Instance()->GetUserData();
    const auto* potion =
        user ? records::Locate(user->items, &UserDataItem::material_id, ranking_quest_menu::RankingPotion) : nullptr;
    // With no user data, no such item or a count of 0, the potion is passed over and the base
    // menu's own recovery offer is made.
    if (!potion || potion->count <= 0)
    {
        _OfferStaminaRecovery(0);
        return;
    }
    // The message shows the count before and after the use, so a player with 3 potions reads 3 →
    // 2. The potion itself is not touched until the dialog is confirmed.
    const std::string message = "クエストを開始するためのスタミナが足りません。 \r\n  討伐戦スタミナ回復薬×1を消費して "
                                "\r\nスタミナを1回復しますか？\n\n討伐戦スタミナ回復薬 x" +
                                std::to_string(potion->count) + " → " + std::to_string(potion->count - 1);
    CommonHudManager::Instance()->Dialog()->RequestStart(
        message, true, [self = Ref<RankingQuestMenu>(this)] { self->_ConfirmStaminaItemEnough(); }, nullptr,
        "討伐戦スタミナ回復薬使用");
}

void RankingQuestMenu::_ConfirmStaminaItemEnough()
{
    _RecoveryStamina(true);
}

void RankingQuestMenu::_RecoveryStamina(bool useItem)
{
    // Set before the task starts, so a tap on a quest in the meantime does not bring up a second
    // offer.
    _IsRecovering = true;
    StartTask(_ProcessRecoverStamina(useItem), "_ProcessRecoverStamina");
}

// The point-reward page --------------------------------------------------------------------------------------------

void RankingQuestMenu::_SetupPointReward()
{
    if (const auto world = _World())
        RankingPointRewardPersonalPointText->SetText(Grouped(world->point));
    // The list is refreshed even without a world; only the point text is then left as it was.
    RankingRewardInfinitScroll->Reflesh();
}

std::vector<int> RankingQuestMenu::_ReceivableIds() const
{
    return UserDataSystem::Instance()->GetRankingPointRewardIdsCanReceive(_VsRaidId);
}

void RankingQuestMenu::_SendReceipt(const std::vector<int>& ids)
{
    // The answer goes to _CallbackRewardReceive with the ids that were sent, so that the shared
    // handling knows which rewards it concerns.
    UserDataSystem::Instance()->RequestRankingPointRewardReceive(
        _VsRaidId, ids, [self = Ref<RankingQuestMenu>(this)](bool ok, const std::vector<int>& sent) {
            self->_CallbackRewardReceive(ok, sent);
        });
}

void RankingQuestMenu::_RequestRewardList()
{
    // This and the two requests below only start the update; the new data can be read once
    // UserDataSystem no longer reports updating.
    UserDataSystem::Instance()->RequestUpdateRankingPointRewardData(_VsRaidId);
}

void RankingQuestMenu::_RequestRewardCount()
{
    UserDataSystem::Instance()->RequestUpdateRankingPointRewardCount(_VsRaidId);
}

void RankingQuestMenu::_RequestWorldList()
{
    UserDataSystem::Instance()->RequestUpdateRankingWorldList();
}
