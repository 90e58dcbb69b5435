/*
 * Runs a raid's menu from its start request to the choice of a quest or the collection of point
 * rewards. RequestStart launches a coroutine that refreshes the world list, then the reward data,
 * and ends in SetupRaidQuestMenu, which picks the quest page, the reward page or an end-of-event
 * dialog. The world record is looked up afresh through _World(), while _RaidId and _CurrentPage
 * select the rewards that the reward page and the receipt requests work on. Both must be set
 * before _SetupPointReward runs.
 */
#include "ui/event/raid/RaidQuestMenu.h"

#include "app/GameDateTimeSystem.h"
#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/records/RecordLists.h"
#include "ui/event/raid/RaidWidgets.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/quest/QuestScreens.h"
#include "userdata/boxes/UserDataWorldChunk.h"

REFLECT(RaidQuestMenu, EventQuestMenu,
        FIELDS(ImageRaidBg, RaidRewardBadge, RaidStamina, RaidButtonBase, RaidButtonRoot, RaidPointRewardActiveTabs,
               RaidPointRewardPassiveTabs, RaidPointRewardGeneralPointText, RaidPointRewardPersonalPointText,
               RaidRewardInfinitScroll, ScrollRect, RewardReceiveAllButton, UnRewardReceivePersonal,
               UnRewardReceiveGlobal),
        OPTIONAL_FIELDS(TextRaidQuestName, TextRaidPeriod, GeneralPointLabel, GeneralPointGauge),
        METHODS(OnTopDecide, OnPointRewardPersonal, OnPointRewardGlobal));

namespace raid_quest_menu
{
// These enum values double as tab numbers counted from 1, the numbering that _CurrentPage and
// _ShowPage share.
constexpr int PersonalPage = static_cast<int>(RAID_POINT_REWARD_TYPE::PERSONAL);
constexpr int GlobalPage = static_cast<int>(RAID_POINT_REWARD_TYPE::GLOBAL);
constexpr int SecondsPerMinute = 60;
constexpr const char* EndedTitle = "討伐戦イベント終了";

std::vector<int64_t> PointsOf(int raidId, RAID_POINT_REWARD_TYPE type)
{
    return records::Map(MasterDataSystem::Instance()->GetRaidPointRewardDatas(raidId, type),
                        &MasterDataRaidPointRewardRow::point);
}

// Suspends the calling coroutine for as long as the user data system reports an update. It returns
// nothing, so a caller learns how the update went only from the data it reads next.
engine::Task WhileUpdating()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}
} // namespace raid_quest_menu

RaidQuestMenu::RaidQuestMenu() : EventQuestMenu(CanvasType::POINT_REWARD) {}

std::string RaidQuestMenu::PeriodText(engine::DateTime closedAt)
{
    // Just the minutes are padded: five past nine on 5 March 2018 gives "2018年 3/5 9:05まで".
    return engine::Format("{}年 {}/{} {}:{:02}まで", closedAt.Year(), closedAt.Month(), closedAt.Day(), closedAt.Hour(),
                          closedAt.Minute());
}

void RaidQuestMenu::RequestStart(int worldId, std::function<void(int)> onDecide, std::function<void()> onBack,
                                 Ref<HomeDockManager> dock, Ref<HomeRootResources> resources, int beforeRank)
{
    // Both callbacks are moved away here, so nothing below may use them.
    _Keep(worldId, std::move(onDecide), std::move(onBack), dock, resources, beforeRank);
    const auto info = FirstRow(MasterDataSystem::Instance()->RaidInfo(),
                               [worldId](const auto& row) { return row.world_id == worldId; });
    // A world without an info row gets 0 instead of keeping the limit of an earlier start.
    _MaxUnlimitedPoint = info ? info->max_fever_point : 0;
    // The background takes nothing from the server requests, so it can be set before the coroutine
    // begins to wait.
    _SetupBg();
    StartTask(_WaitUpdateAndSetup(), "_WaitUpdateAndSetup");
}

Shared<UserDataWorld> RaidQuestMenu::_World() const
{
    // The result is null both when there is no chunk and when the chunk lacks this world, so
    // callers have to test it.
    const auto chunk = UserDataSystem::Instance()->GetRaidWorldChunkData();
    return chunk ? chunk->GetWorld(_WorldId) : nullptr;
}

Ref<StaminaBase> RaidQuestMenu::_Stamina() const
{
    return RaidStamina;
}

void RaidQuestMenu::_SetupBg()
{
    if (const auto picture = IconHolderSystem::Instance()->RaidQuest->GetBg())
        ImageRaidBg->Sprite = picture;
}

// The requests run one after another because later ones depend on earlier answers: the raid id
// comes from the world list, and it is an argument of the reward requests. Starting them together
// would send the old id.
engine::Task RaidQuestMenu::_WaitUpdateAndSetup()
{
    using raid_quest_menu::WhileUpdating;
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    CommonHudManager::Instance()->ConnectionWaiting()->RequestStart();
    users->RequestUpdateRaidWorldList();
    co_await WhileUpdating();
    const auto world = _World();
    _RaidId = world ? world->raid_event_id : 0;
    users->RequestUpdateRaidRewardCheck(_RaidId);
    co_await WhileUpdating();
    // The quest page needs just the reward count, for its badge. A closed raid may open on the
    // reward page instead, which lists the rewards themselves.
    if (_IsOpenForPlay())
        users->RequestUpdateRaidRewardCount(_RaidId);
    else
        users->RequestUpdateRaidRewardData(_RaidId);
    co_await WhileUpdating();
    // The waiting display ends before the setup, since the setup may put up a dialog that the
    // player has to answer.
    CommonHudManager::Instance()->ConnectionWaiting()->RequestEnd();
    SetupRaidQuestMenu();
}

void RaidQuestMenu::SetupRaidQuestMenu()
{
    const auto world = _World();
    if (!_IsOpenForPlay())
    {
        // With the raid closed and no reward period open, or no world at all, there is nothing to
        // show. The dialog's answer leads back through _OnBack, and no canvas is started.
        if (!world || !world->is_reward_open)
        {
            const auto back = [self = Ref<RaidQuestMenu>(this)] {
                if (self->_OnBack)
                    self->_OnBack();
            };
            CommonHudManager::Instance()->Dialog()->RequestStart(
                "討伐戦イベントは終了しました。\n次回の開催をお楽しみに！", "はい", "", false, back, nullptr,
                raid_quest_menu::EndedTitle);
            return;
        }
        // The raid is over but its rewards can still be collected, so the menu opens straight on
        // the reward page and leaves the TOP canvas out.
        _IsRewardPeriodEnd = true;
        if (_HomeDock)
            _HomeDock->HideFooterMenu();
        _SetupPointReward();
        _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::POINT_REWARD});
        return;
    }
    _SetupTop();
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP});
}

void RaidQuestMenu::_SetupTop()
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // Clearing the old buttons first keeps a repeated setup from listing the quests twice. It also
    // happens before the world test, so a missing world leaves an empty list.
    quest_screens::DestroyChildren(RaidButtonRoot);
    const auto world = _World();
    if (!world)
        return;
    const auto row = master->RaidWorldData().GetData(_WorldId);
    parts::SetText(TextRaidQuestName, row ? row->name : "");
    parts::SetText(TextRaidPeriod, PeriodText(world->ClosedAt));
    _SetupInformation(row && row->is_event_info, row ? row->is_event_url : "", row ? row->is_event_webtytle : "");

    // Kept in a member because OnTopDecide reads it again to let a quest start without enough
    // stamina. A count of 2 is shown as "2/3".
    FeverRemainCount = world->event_fever_count;
    parts::SetText(TextFeverRemainCount, std::to_string(FeverRemainCount) + "/3");
    for (const auto& quest : world->GetAllQuests())
    {
        const Ref<RaidButton> button = engine::Instantiate(RaidButtonBase, RaidButtonRoot);
        // A copy of an inactive template starts inactive, so it is switched on here.
        button->GetNode()->SetActive(true);
        button->SetRaid(*quest);
        button->_OnClick = [self = Ref<RaidQuestMenu>(this)](int questId) { self->OnTopDecide(questId); };
    }
    const int raidId = world->raid_event_id;
    // The reward type and the point total must match: GLOBAL steps go with total_point,
    // everybody's sum, and PERSONAL steps with the player's own point.
    _SetPointProgress(raid_quest_menu::PointsOf(raidId, RAID_POINT_REWARD_TYPE::GLOBAL), world->total_point,
                      GeneralPointLabel, GeneralPointGauge);
    _SetPointProgress(raid_quest_menu::PointsOf(raidId, RAID_POINT_REWARD_TYPE::PERSONAL), world->point,
                      PersonalPointLabel, PersonalPointGauge);
    _SetRewardBadge();
    _SetupParty();
    const auto info = FirstRow(master->RaidInfo(), [this](const auto& info) { return info.world_id == _WorldId; });
    // The table holds the recovery time in minutes while SetUp takes seconds: 5 becomes 300.
    // Without an info row the cycle is 0.
    RaidStamina->SetUp(_WorldId, (info ? info->stamina_recovery_time : 0) * raid_quest_menu::SecondsPerMinute);
    _RecomputeFever();
    _InitFeverGauge();
    _UpdateFeverDisp();
    _FirstVisit();
    _Offer();
}

void RaidQuestMenu::_SetRewardBadge()
{
    RaidRewardBadge->SetActive(UserDataSystem::Instance()->GetRaidRewardCount() > 0);
}

void RaidQuestMenu::OnFrame()
{
    _UpdateGaugeFrame();
}

// The checks run in a fixed order: a known quest, an open raid, enough stamina, then the callback.
// An unknown quest id ends after the sound, with no message.
void RaidQuestMenu::OnTopDecide(int questId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    const auto quest = MasterDataSystem::Instance()->RaidQuestData().GetData(questId);
    if (!quest)
        return;
    // Tested again at the tap because the raid can close while the menu is on screen.
    if (!_IsOpenForPlay())
    {
        CommonHudManager::Instance()->Dialog()->RequestStart(
            "討伐戦イベントの開催期間は終了しました。\r\nこのクエストに出発することは出来ません。\r\n\r\nイベントクエス"
            "ト一"
            "覧に戻ります。",
            "OK", "", false, [self = Ref<RaidQuestMenu>(this)] { self->_OnTopBack(); }, nullptr,
            raid_quest_menu::EndedTitle);
        return;
    }
    // Recovery is offered when all three conditions hold. With 2 stamina for a quest that costs 3,
    // the offer appears at a fever count of 0, but a count of 1 lets the quest go ahead.
    if (RaidStamina->NowStamina() < quest->stamina && !_IsRecovering && FeverRemainCount == 0)
    {
        _OfferStaminaRecovery(questId);
        return;
    }
    if (!_OnDecide)
        return;
    // The gauge animation is cut short before control passes to the callback.
    SkipGaugeAnimation();
    _OnDecide(questId);
}

// The point-reward page ----------------------------------------------------------------------------------------------

void RaidQuestMenu::_SetupPointReward()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    const auto world = _World();
    // Without a world the two totals keep their former text, but the tabs, the button and the rows
    // below are still refreshed.
    if (world)
    {
        RaidPointRewardGeneralPointText->SetText(Grouped(world->total_point));
        RaidPointRewardPersonalPointText->SetText(Grouped(world->point));
    }
    _ShowPage(_CurrentPage);
    // Looks at the shown page alone, whereas the icons set next cover both pages; the button can
    // be off while the other tab still marks a reward.
    RewardReceiveAllButton->Interactable = !users->GetRaidRewardIdsCanReceive(_RaidId, _CurrentPage).empty();
    _SetupUnRewardIcon();
    RaidRewardInfinitScroll->Reflesh();
}

void RaidQuestMenu::_ShowPage(int page)
{
    // Tab index 0 belongs to page 1. For page 2 the active picture at index 1 is shown and the
    // passive one there hidden, so both lists must follow the page order.
    for (size_t index = 0; index < RaidPointRewardActiveTabs.size(); ++index)
        RaidPointRewardActiveTabs[index]->SetActive(static_cast<int>(index) + 1 == page);
    for (size_t index = 0; index < RaidPointRewardPassiveTabs.size(); ++index)
        RaidPointRewardPassiveTabs[index]->SetActive(static_cast<int>(index) + 1 != page);
}

void RaidQuestMenu::_SetupUnRewardIcon()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    UnRewardReceivePersonal->SetActive(
        !users->GetRaidRewardIdsCanReceive(_RaidId, raid_quest_menu::PersonalPage).empty());
    UnRewardReceiveGlobal->SetActive(!users->GetRaidRewardIdsCanReceive(_RaidId, raid_quest_menu::GlobalPage).empty());
}

void RaidQuestMenu::OnPointRewardPersonal()
{
    AudioSystem::Instance()->Play("system_decide_01");
    // The page has to change before _SetupPointReward, which reads it for the tabs, the button and
    // the rewards. The scroll position is reset so that the new page does not open at the old
    // one's offset.
    _CurrentPage = raid_quest_menu::PersonalPage;
    ScrollRect->SetVerticalNormalizedPosition(1.0f);
    _SetupPointReward();
}

void RaidQuestMenu::OnPointRewardGlobal()
{
    AudioSystem::Instance()->Play("system_decide_01");
    _CurrentPage = raid_quest_menu::GlobalPage;
    ScrollRect->SetVerticalNormalizedPosition(1.0f);
    _SetupPointReward();
}

std::vector<int> RaidQuestMenu::_ReceivableIds() const
{
    // Limited to the page on screen, so rewards waiting under the other tab are not part of the
    // result.
    return UserDataSystem::Instance()->GetRaidRewardIdsCanReceive(_RaidId, _CurrentPage);
}

void RaidQuestMenu::_SendReceipt(const std::vector<int>& ids)
{
    // The answer brings back the ids that were sent, so the callback need not work them out again
    // from a page the player may have left meanwhile.
    UserDataSystem::Instance()->RequestRaidRewardReceive(
        _RaidId, ids, [self = Ref<RaidQuestMenu>(this)](bool ok, const std::vector<int>& sent) {
            self->_CallbackRewardReceive(ok, sent);
        });
}

void RaidQuestMenu::_RequestRewardList()
{
    UserDataSystem::Instance()->RequestUpdateRaidRewardData(_RaidId);
}

void RaidQuestMenu::_RequestRewardCount()
{
    UserDataSystem::Instance()->RequestUpdateRaidRewardCount(_RaidId);
}

void RaidQuestMenu::_RequestWorldList()
{
    UserDataSystem::Instance()->RequestUpdateRaidWorldList();
}
