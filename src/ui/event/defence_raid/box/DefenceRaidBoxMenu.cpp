/*
 * Runs the point box page: it shows the prizes and the player's points, draws chests for points,
 * plays the result and resets the box. Opening or reopening the page starts one task that reads
 * points and prices, asks the server for the box contents and only then builds the rows and shows
 * the canvases. A draw goes from button to confirmation to request, then updates the points and
 * switches from the top canvas to the result canvas. Going back from the result, a reset and a
 * refused draw all lead through the same reload. Counts and prices worked out during loading are
 * members that the buttons read later, so loading has to come first.
 */
#include "ui/event/defence_raid/box/DefenceRaidBoxMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "ui/event/common/EventQuestMenu.h"
#include "ui/event/defence_raid/box/BoxRows.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/QuestScreens.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataDefenceRaid.h"
#include "userdata/boxes/UserDataWorldChunk.h"

REFLECT(DefenceRaidBoxMenu, HudManagerBase,
        FIELDS(UserPointText, BoxRemainText, SingleButton, SingleButtonDisabled, MultipleButton, MultipleButtonDisabled,
               ResetButton, ResetButtonDisable, ListBoxRewardRoot, ListBoxResultRewardRoot, BoxRewardBase,
               ResultStatusBase, ResultCloseButton, ResultBoxOpenWaitTime, SingleCount, MultipleMaxCount),
        OPTIONAL_FIELDS(InfoButton, UsePointSingle, UsePointSingleDisable, UsePointMultiple, UsePointMultipleDisable,
                        MultipleCountText, ListBoxRewardRect),
        METHODS(OnSingleButton, OnMultipleButton, OnResetButton, OnInfo, OnCloseButton, OnResultBack));

using namespace quest_screens;

namespace defence_raid_box_menu
{
// Seconds between asking for the result canvas and opening the first chest.
constexpr float FirstChestDelay = 1.25f;
constexpr const char* Title = "確認";

// Waits for the user data system as a whole, not for one request. A caller that must know how its
// own request went has to keep the object it returned and look at it afterwards.
engine::Task WhileUpdating()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

std::string Priced(int64_t point)
{
    return EventQuestMenu::Grouped(point) + "<color=#ffa500>pt</color>";
}

std::string PricedPlain(int64_t point)
{
    return EventQuestMenu::Grouped(point) + "pt";
}

Ref<ConnectionWaiting> Waiting()
{
    return CommonHudManager::Instance()->ConnectionWaiting();
}
} // namespace defence_raid_box_menu

// How many chests the multiple button offers. With a price of 100, a most of 10 and a singleCount
// of 1: 1500 points give 10, 350 give 3, and 50 give 1. Exactly 1000 is not above the full price,
// but the division still gives 10.
int DefenceRaidBoxMenu::MultipleCountFor(int64_t userPoint, int price, int most, int singleCount)
{
    // Also keeps the division below from running with a price of zero.
    if (price <= 0)
        return most;
    const int all = price * most; // As the box has always reckoned it, in 32 bits.
    if (userPoint > all)
        return most;
    // Falls back to singleCount rather than 0, so the button still shows a real count and price;
    // _ConfirmDraw then answers the press with the message about missing points.
    if (userPoint < price)
        return singleCount;
    return static_cast<int>(userPoint / price);
}

// Opens the page for a new visit, so no draw is pending for the refresh on closing. An empty
// callback keeps the one given before.
void DefenceRaidBoxMenu::RequestStart(int defenceRaidId, int worldId, std::function<void(int64_t)> onGachaExecReload)
{
    _NeedUpdateUserData = false;
    DefenceRaidId = defenceRaidId;
    WorldId = worldId;
    if (onGachaExecReload)
        OnGachaExecReload = std::move(onGachaExecReload);
    // A load still under way is stopped first, so two of them cannot fill the same list and
    // buttons.
    StopTask("SettingBoxGacha");
    StartTask(SettingBoxGacha(), "SettingBoxGacha");
}

// Reloads within the same visit. Unlike RequestStart it leaves _NeedUpdateUserData alone, so a
// draw made earlier still triggers the refresh on closing.
void DefenceRaidBoxMenu::RequestReStart()
{
    StopTask("SettingBoxGacha");
    StartTask(SettingBoxGacha(), "SettingBoxGacha");
}

engine::Task DefenceRaidBoxMenu::SettingBoxGacha()
{
    using namespace defence_raid_box_menu;
    Waiting()->RequestStart();
    // Puts the buttons back to a known state, since an earlier load may have switched them. The
    // reset button stays off until SetScrollItem finds the reset flag, and the multiple button
    // until a box row is found below.
    parts::Show(ResetButton, false);
    parts::Show(ResetButtonDisable, true);
    parts::Show(SingleButton, true);
    parts::Show(SingleButtonDisabled, false);
    parts::Show(MultipleButton, false);
    parts::Show(MultipleButtonDisabled, true);
    if (ListBoxRewardRect)
        ListBoxRewardRect->SetVerticalNormalizedPosition(1.0f);

    const auto chunk = Users()->GetDefenceRaidWorldChunkData();
    const auto world = chunk ? chunk->GetWorld(WorldId) : nullptr;
    // Without a chunk or a world the player counts as having 0 points.
    UserPoint = world ? world->point : 0;
    UserPointText->SetText(EventQuestMenu::Grouped(UserPoint));
    // Each row overwrites the ids, prices and texts of the one before, so with several boxes the
    // last one is what the page draws from.
    for (const auto& box : Master().GetBoxBoxByDefenceRaidId(DefenceRaidId))
    {
        GroupId = box->box_group_group_id;
        BoxId = box->id;
        SinglePoint = box->point;
        parts::SetText(UsePointSingle, Priced(box->point));
        parts::SetText(UsePointSingleDisable, PricedPlain(box->point));
        parts::Show(InfoButton, box->is_info && QuestMenu::_IsUrl(box->url));
        parts::Show(MultipleButton, true);
        parts::Show(MultipleButtonDisabled, false);
        // These two belong together: MultiplePoint is the price of exactly MultipleCount chests.
        // SetScrollItem lowers both when the box holds fewer.
        MultipleCount = MultipleCountFor(UserPoint, box->point, MultipleMaxCount, SingleCount);
        MultiplePoint = box->point * MultipleCount;
        parts::SetText(MultipleCountText, std::to_string(MultipleCount));
        parts::SetText(UsePointMultiple, Priced(MultiplePoint));
        // The disabled button carries the price of the full MultipleMaxCount, not of the number
        // the player can afford.
        parts::SetText(UsePointMultipleDisable, PricedPlain(static_cast<int64_t>(MultipleMaxCount) * box->point));
    }
    // GroupId was set by the loop above. The returned object is kept over the wait because its
    // IsSuccess is read afterwards.
    const auto listed = Users()->RequestUpdateRaidBoxRewardData(GroupId);
    co_await WhileUpdating();
    Waiting()->RequestEnd();
    // After a refusal the cached contents are those of the box read before, perhaps another event's: the box page
    // is not shown on them, and the menu closes once the player has been told.
    if (!listed->IsSuccess)
    {
        co_await engine::While([] { return SharedDialog()->IsBusy(); });
        SharedDialog()->RequestStart(
            "宝箱の中身を取得できませんでした。", "OK", "", false,
            [self = Ref<DefenceRaidBoxMenu>(this)] { self->StartTask(self->CloseSeqence(), "CloseSeqence"); }, nullptr,
            Title);
        co_return;
    }
    // The rows and button states are ready before the canvases are asked for, so the page does not
    // appear with the rows of an earlier load.
    SetScrollItem();
    _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP});
}

// Rebuilds the prize list from the cached contents and narrows the buttons to what is left in the
// box. It only ever takes away from the draw buttons, so it relies on SettingBoxGacha having reset
// them.
void DefenceRaidBoxMenu::SetScrollItem()
{
    DestroyChildren(ListBoxRewardRoot);
    const auto prizes = Users()->GetRaidBoxRewards();
    int inLoop = 0;
    int drawn = 0;
    for (const auto& prize : prizes)
    {
        inLoop += prize->setting_count;
        drawn += prize->Count;
    }
    // Sums over the whole box: prizes set at 5 and 20 with 2 and 15 drawn leave 25 - 17 = 8.
    const int left = inLoop - drawn;
    BoxRemainText->SetText(left == 0 ? engine::Format("(残り <color=#ff0000>{0}</color> 個)", left)
                                     : engine::Format("(残り{0}個)", left));
    // Too few chests even for a single draw: both buttons are swapped for their disabled pictures,
    // whatever points the player has.
    if (left < SingleCount)
    {
        parts::Hide(SingleButton, MultipleButton);
        parts::Show(SingleButtonDisabled, true);
        parts::Show(MultipleButtonDisabled, true);
    }
    else if (left < MultipleCount)
    {
        // MultiplePoint is an exact multiple of MultipleCount, so the division gives back the
        // price of one chest. For 10 chests at 1000 with 4 left, the unit price is 100 and the
        // button becomes 4 for 400. The test avoids dividing by a count of zero.
        const int unitPrice = MultipleCount > 0 ? MultiplePoint / MultipleCount : SinglePoint;
        MultipleCount = left;
        MultiplePoint = left * unitPrice;
        parts::SetText(MultipleCountText, std::to_string(MultipleCount));
        parts::SetText(UsePointMultiple, defence_raid_box_menu::Priced(MultiplePoint));
    }

    const auto group = Master().GetBoxBoxGroupByGroupId(GroupId);
    const auto lots =
        group ? Master().GetBoxBoxLotListByLotId(group->box_lot_lot_id) : MasterRows<MasterDataBoxBoxLotRow>();
    if (Users()->GetBoxResetFlag())
    {
        parts::Show(ResetButton, true);
        parts::Show(ResetButtonDisable, false);
    }
    const auto addRow = [this] {
        const Ref<BoxGachaRewardStatus> row = engine::Instantiate(BoxRewardBase, ListBoxRewardRoot);
        row->GetNode()->SetActive(true);
        return row;
    };
    // Prizes the server listed come first, in its order. One without a matching lot gets no row,
    // though it was already counted in the remaining total above.
    for (const auto& prize : prizes)
    {
        const auto lot = std::ranges::find(lots, prize->MasterBoxLotId, [](const auto& row) { return row->id; });
        if (lot == lots.end())
            continue;
        const auto& row = **lot;
        // What is left is the lot's count per loop minus the pieces drawn. A lot_count_in_total of
        // 0 means no cap over the loops, which hides the limit frame.
        addRow()->SetupStatus(static_cast<MATERIAL_TYPE>(prize->MaterialType), prize->MaterialId, row.count,
                              row.lot_count_in_one_loop - prize->Count, row.lot_count_in_one_loop, row.is_featured,
                              row.lot_count_in_total != 0, prize->total_count, row.lot_count_in_total, false);
    }
    // Lots that the server did not list are added after the others as used up: 0 left, the cap
    // shown as reached and the complete mark on.
    for (const auto& lot : lots)
    {
        const bool isListed =
            std::ranges::any_of(prizes, [&](const auto& prize) { return prize->MasterBoxLotId == lot->id; });
        if (isListed)
            continue;
        addRow()->SetupStatus(lot->MaterialType(), lot->material_id, lot->count, 0, lot->lot_count_in_one_loop,
                              lot->is_featured, lot->lot_count_in_total != 0, lot->lot_count_in_total,
                              lot->lot_count_in_total, true);
    }
}

// Drawing ------------------------------------------------------------------------------------------------------------

void DefenceRaidBoxMenu::OnSingleButton()
{
    PlayDecide();
    // Kept in a member because the request is built only after the dialog is confirmed, and
    // ExecuteGacha reads the count from there.
    ExecuteCount = SingleCount;
    _ConfirmDraw(SingleCount, SinglePoint);
}

void DefenceRaidBoxMenu::OnMultipleButton()
{
    PlayDecide();
    ExecuteCount = MultipleCount;
    _ConfirmDraw(MultipleCount, MultiplePoint);
}

// The shortage is told before anything is sent; points equal to the price are enough. The callback
// holds a Ref to the menu and starts the draw on confirmation.
void DefenceRaidBoxMenu::_ConfirmDraw(int count, int price)
{
    using defence_raid_box_menu::Title;
    if (UserPoint < price)
    {
        SharedDialog()->RequestStart("ポイントが不足しています。", "はい", "", false, nullptr, nullptr, Title);
        return;
    }
    SharedDialog()->RequestStart(
        engine::Format("{0}個宝箱を開けます。\n本当によろしいですか？", count), true,
        [self = Ref<DefenceRaidBoxMenu>(this)] { self->ExecuteReqestStart(); }, nullptr, Title);
}

void DefenceRaidBoxMenu::ExecuteReqestStart()
{
    StartTask(ExecuteGacha(), "ExecuteGacha");
}

engine::Task DefenceRaidBoxMenu::ExecuteGacha()
{
    using namespace defence_raid_box_menu;
    // The draw is started from the confirmation dialog's own callback, so that dialog may still be
    // busy here.
    co_await engine::While([] { return SharedDialog()->IsBusy(); });
    Waiting()->RequestStart();
    _ExecutePacket = PacketSystem::Instance()->CreatePacket<PacketObjectDefenceRaidBoxExecute>();
    _ExecutePacket->SendData->box_id = BoxId;
    _ExecutePacket->SendData->time = ExecuteCount;
    _ExecutePacket->Send();
    const Ref<PacketObjectDefenceRaidBoxExecute> request = _ExecutePacket;
    // Ends on success or through the refusal branch. A request that merely failed is sent again
    // with the same box and count, as often as it takes, while the waiting overlay stays up.
    while (!request->IsSuccess)
    {
        co_await engine::Until([request] { return request->IsDone(); });
        if (request->IsProcessError)
        {
            // A refused draw took nothing: the player is told, and the box is shown as the server has it.
            request->IsUsed = true;
            _ExecutePacket = nullptr;
            Waiting()->RequestEnd();
            SharedDialog()->RequestStart("宝箱を開けられませんでした。", "OK", "", false, nullptr, nullptr, Title);
            RequestReStart();
            co_return;
        }
        if (request->IsFailed)
            request->Send();
    }
    // Copied out, so the list no longer depends on the packet, which is marked as used and
    // released further down.
    const std::vector<api::BoxResult> rewards = request->ReceiveData->rewards;
    _ApplyLocally(rewards);
    _NeedUpdateUserData = true;
    // Locked until StartAnimation has gone through the chests, so the player cannot leave the
    // result halfway.
    ResultCloseButton->Interactable = false;
    Users()->RequestUpdateDefenceRaidWorldList();
    co_await WhileUpdating();
    const auto chunk = Users()->GetDefenceRaidWorldChunkData();
    const auto world = chunk ? chunk->GetWorld(WorldId) : nullptr;
    // If the world cannot be found after the update, the former points stay instead of dropping to
    // 0.
    UserPoint = world ? world->point : UserPoint;
    if (OnGachaExecReload)
        OnGachaExecReload(UserPoint);
    SetResultParam(rewards);
    request->IsUsed = true;
    _ExecutePacket = nullptr;
    Waiting()->RequestEnd();
}

// Adds the prizes to the cached user data at once, because the full refresh waits until the menu
// closes.
void DefenceRaidBoxMenu::_ApplyLocally(const std::vector<api::BoxResult>& rewards)
{
    UserDataUser& user = User();
    for (const api::BoxResult& reward : rewards)
    {
        switch (reward.MaterialType())
        {
        case MATERIAL_TYPE::ITEM:
        case MATERIAL_TYPE::ORB: user.AddItemCount(reward.material_type, reward.material_id, reward.count); break;
        case MATERIAL_TYPE::GOLD: user.AddGold(reward.count); break;
        case MATERIAL_TYPE::FREE_COIN: user.AddFreeCoin(reward.count); break;
        default: break; // equipment and characters arrive with the home data on closing
        }
    }
}

// Builds one chest per reward in the order received; StartAnimation opens them in that same order.
// The old rows and their list are cleared together, so the list holds no chest of an earlier draw.
void DefenceRaidBoxMenu::SetResultParam(const std::vector<api::BoxResult>& rewards)
{
    DestroyChildren(ListBoxResultRewardRoot);
    ResultStatusList.clear();
    for (const api::BoxResult& reward : rewards)
    {
        const Ref<DefenceRaidResultStatus> row = engine::Instantiate(ResultStatusBase, ListBoxResultRewardRoot);
        row->GetNode()->SetActive(true);
        row->SetReward(reward);
        ResultStatusList.push_back(row);
    }
    _RequestEnd(CanvasType::TOP);
    _RequestStart(CanvasType::RESULT);
    StartTask(StartAnimation(), "StartAnimation");
}

// Opens the chests one after another. The wait between two is ResultBoxOpenWaitTime and not the
// end of the opening, so with a wait under the half second that a chest takes, neighbours overlap.
// The loop body runs at least once, which puts a frame between chests even for a wait of 0.
engine::Task DefenceRaidBoxMenu::StartAnimation()
{
    co_await engine::Seconds(defence_raid_box_menu::FirstChestDelay);
    for (const Ref<DefenceRaidResultStatus>& row : ResultStatusList)
    {
        row->OpenItemBox();
        float waited = 0.0f;
        do
        {
            co_await engine::NextFrame();
            waited += engine::Time::Delta();
        } while (waited < ResultBoxOpenWaitTime);
    }
    // An empty result has no chest to wait for.
    if (!ResultStatusList.empty() && !ResultStatusList.back()->IsAnimationEnd())
        co_await engine::NextFrame();
    ResultCloseButton->Interactable = true;
}

// The other buttons --------------------------------------------------------------------------------------------------

void DefenceRaidBoxMenu::OnResultBack()
{
    PlayCancel();
    _RequestEnd(CanvasType::RESULT);
    RequestReStart();
}

void DefenceRaidBoxMenu::OnResetButton()
{
    PlayDecide();
    SharedDialog()->RequestStart(
        "ボックス内容をリセットします。\n本当によろしいですか？", true,
        [self = Ref<DefenceRaidBoxMenu>(this)] { self->BoxResetReqest(); }, nullptr, defence_raid_box_menu::Title);
}

void DefenceRaidBoxMenu::BoxResetReqest()
{
    StartTask(Reset(), "Reset");
}

// Takes the top canvas away before reloading; SettingBoxGacha shows it again once the new contents
// have been read.
engine::Task DefenceRaidBoxMenu::Reset()
{
    defence_raid_box_menu::Waiting()->RequestStart();
    Users()->RequestRaidBoxReset(GroupId);
    co_await defence_raid_box_menu::WhileUpdating();
    defence_raid_box_menu::Waiting()->RequestEnd();
    _RequestEnd(CanvasType::TOP);
    RequestReStart();
}

void DefenceRaidBoxMenu::OnInfo()
{
    PlayDecide();
    // Looks the row up again by the id kept from loading; without a row no window opens.
    if (const auto box = Master().BoxBoxData().GetData(BoxId))
        CommonHudManager::Instance()->WebWindow()->RequestStart(box->url, WebWindow::CallType::Internal);
}

void DefenceRaidBoxMenu::OnCloseButton()
{
    PlayCancel();
    StartTask(CloseSeqence(), "CloseSeqence");
}

// Reached from the close button and from the message after a refused listing. The full user data
// is fetched only if a draw succeeded during this visit, and the canvases stay up until it has
// arrived.
engine::Task DefenceRaidBoxMenu::CloseSeqence()
{
    if (_NeedUpdateUserData)
    {
        defence_raid_box_menu::Waiting()->RequestStart();
        Users()->RequestUpdateUserData();
        co_await defence_raid_box_menu::WhileUpdating();
        defence_raid_box_menu::Waiting()->RequestEnd();
    }
    _RequestEndAllCanvases();
}
