/*
 * Shows one row of an event list, either a quest or an area, and carries out the unlocking of a
 * quest. Filling a quest row sets its caption, its treasure box and its lock, and OnFrame puts the
 * lock back when the time or the plays run out. Pressing the lock either shows the open condition
 * or leads through OnLock, ConfirmLock and _OpenQuest, where the server settles the payment. After
 * a successful unlock, _UpdateLock derives the limits again from the quest record.
 */
#include "ui/quest/events/EventDetailStatus.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/shop/sapphire/SapphireMenu.h"

#include "app/GameDateTimeSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/records/RecordLists.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/RestTimeText.h"
#include "ui/multi/MultiQuestMenu.h"
#include "ui/quest/QuestConditions.h"
#include "ui/quest/QuestMenu.h"
#include "ui/quest/QuestScreens.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataQuestTop.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistNewInfo.h"

using namespace quest_screens;

REFLECT(EventDetailStatus, QuestRow,
        OPTIONAL_FIELDS(IsLock, OpenedTreasureBox, UnOpenedTreasureBox, RestTime, RemainCountText),
        METHODS(OnLock, OnViewCondition));

namespace event_detail
{
using OpenType = EventDetailStatus::OpenType;

// TIME_AND_COUNT satisfies both this test and LimitsPlays, so such a quest shows both limits and
// ends with whichever runs out first.
bool LimitsTime(OpenType type)
{
    return type == OpenType::TIME || type == OpenType::TIME_AND_COUNT;
}

bool LimitsPlays(OpenType type)
{
    return type == OpenType::COUNT || type == OpenType::TIME_AND_COUNT;
}

Shared<MasterDataEventQuestConditionRow> OpenCondition(int questId)
{
    return records::Find(Master().EventQuestCondition(), &MasterDataEventQuestConditionRow::event_quest_id, questId);
}

// Leaves out a part that is zero: 90 gives "1時間30分間", 60 gives "1時間", 45 gives "45分間" and 0 gives
// an empty string.
std::string DurationText(int minutes)
{
    return (minutes >= 60 ? fmt::format("{}時間", minutes / 60) : "") +
           (minutes % 60 > 0 ? fmt::format("{}分間", minutes % 60) : "");
}

std::string ReleaseLines(const MasterDataEventTimeConditionRow& condition)
{
    const auto type = static_cast<OpenType>(condition.open_type);
    std::string lines;
    if (LimitsPlays(type))
        lines += fmt::format("\nプレイ可能回数：{}", condition.open_count);
    if (LimitsTime(type))
        lines += "\n解放時間：" + DurationText(condition.open_time);
    // Each line already begins with a break, so the extra one sets the block apart from the dialog
    // text with a blank line. Without limits nothing is added.
    return lines.empty() ? lines : "\n" + lines;
}

/// The player's stock of what an unlock costs.
struct Stock
{
    std::string Name;
    std::string Unit;
    // Stays at -1 for a material StockOf does not handle. That is below any cost of zero or more,
    // so ConfirmLock then turns to sapphires.
    int Held = -1;
};

Stock StockOf(const MasterMaterial& cost)
{
    switch (cost.MaterialType())
    {
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB: return {cost.Name(), "個", User().GetItemCount(cost.material_id)};
    case MATERIAL_TYPE::GOLD: return {"ゴールド", "", User().player->gold};
    default: return {};
    }
}
} // namespace event_detail

void EventDetailStatus::ClearQuest()
{
    QuestRow::ClearQuest();
    parts::Hide(IsLock, OpenedTreasureBox, RestTime, RemainCountText);
    parts::Show(UnOpenedTreasureBox, true);
    // Stops OnFrame from applying the previous quest's deadline to a row that is being reused.
    _IsLockTimeEnabled = false;
}

// A null quest or one without a master row leaves the row cleared. _QuestId must be set before
// _UpdateLock and OpenCondition, since both look up their conditions by it.
void EventDetailStatus::SetQuest(const Shared<UserDataQuest>& quest)
{
    ClearQuest();
    const auto row = quest ? Master().QuestEventQuestData().GetData(quest->quest_id) : nullptr;
    if (!row)
        return;
    _QuestId = row->id;
    _QuestName = row->name;
    _ViewOrder = row->view_order;
    ShowCaption(row->name, row->difficulty_desc, quest->is_clear(),
                records::Contains(PersistNewInfo::info.Data().OldEventQuests, _QuestId));
    parts::Show(OpenedTreasureBox, quest->is_clear());
    parts::Show(UnOpenedTreasureBox, !quest->is_clear());
    parts::Show(IsNoContinue, !row->is_continuable());
    _UpdateLock(*quest);
    // Comes after _UpdateLock so that an open condition, where there is one, has the final say on
    // the lock image.
    if (const auto condition = event_detail::OpenCondition(_QuestId))
        parts::Show(IsLock, !quest_conditions::IsMet(*condition));
}

// Area rows keep the area's id in _QuestId and get a caption only, with no lock or limits. An area
// id of 0 is treated as no area.
void EventDetailStatus::SetArea(const Shared<UserDataArea>& area)
{
    ClearQuest();
    const auto row = area && area->Id != 0 ? Master().EventQuestAreaData().GetData(area->Id) : nullptr;
    if (!row)
        return;
    _QuestId = row->id;
    ShowCaption(row->name, row->difficulty_desc, area->is_clear,
                records::Contains(PersistNewInfo::info.Data().OldEventAreas, row->id));
}

Shared<MasterDataEventTimeConditionRow> EventDetailStatus::TimeCondition() const
{
    return Master().EventTimeConditionData().GetData(_QuestId, true);
}

// Without a time condition the row keeps the unlocked look that ClearQuest gave it.
void EventDetailStatus::_UpdateLock(const UserDataQuest& quest)
{
    using namespace event_detail;
    const auto condition = TimeCondition();
    if (!condition)
        return;
    const bool isOpen = quest.is_open_in_open_condition;
    _OpenType = static_cast<OpenType>(condition->open_type);
    _RemainCount = quest.remain_count;
    // Turns the remaining seconds into a fixed moment on the game clock, so OnFrame only has to
    // compare: 90 seconds left at 12:00:00 gives 12:01:30.
    _LockTime = GameDateTimeSystem::Now() + engine::TimeSpan::FromSeconds(quest.remain_seconds);
    // Watching the limits makes sense only while the quest is open and there is a lock image to
    // bring back.
    _IsLockTimeEnabled = isOpen && IsLock;

    parts::Show(IsLock, !isOpen);
    parts::Show(RestTime, isOpen && LimitsTime(_OpenType) && quest.remain_seconds > 0);
    if (RestTime)
        RestTime->SetTargetTime(_LockTime);
    parts::Show(RemainCountText, isOpen && LimitsPlays(_OpenType) && _RemainCount >= 1);
    parts::SetText(RemainCountText, fmt::format("残り{}回", _RemainCount));
}

void EventDetailStatus::OnFrame()
{
    using namespace event_detail;
    if (!_IsLockTimeEnabled)
        return;
    // Either limit is enough: with both in force, 0 plays left locks the row even if ten minutes
    // remain. The deadline itself still counts as open.
    if ((LimitsPlays(_OpenType) && _RemainCount < 1) ||
        (LimitsTime(_OpenType) && _LockTime < GameDateTimeSystem::Now()))
    {
        parts::Show(IsLock, true);
        parts::Hide(RestTime, RemainCountText);
        // Makes the relock happen once; later frames return at the top until _UpdateLock finds the
        // quest open again.
        _IsLockTimeEnabled = false;
    }
}

// Chooses between showing a condition and paying. If another row in the list is still running its
// unlocked time or plays, an additional confirmation comes before ConfirmLock.
void EventDetailStatus::OnLock()
{
    // An open condition outranks the time lock, and cannot be paid for.
    if (event_detail::OpenCondition(_QuestId) || !TimeCondition())
    {
        OnViewCondition();
        return;
    }
    if (std::ranges::none_of(_EventQuests,
                             [](const Ref<EventDetailStatus>& row) { return row && row->_IsLockTimeEnabled; }))
    {
        ConfirmLock();
        return;
    }
    SharedDialog()->RequestStart(
        "既にこのリストの中で\n他のクエストを解放しています。\n本当にこのクエストを解放してよろしいですか？", "OK",
        "キャンセル", true,
        [self = Ref<EventDetailStatus>(this)] {
            // The answer arrives later, so the row is tested before use.
            if (self)
                self->ConfirmLock();
        },
        nullptr, _QuestName + " 解放確認");
}

// Relies on the quest having a time condition, which OnLock checks. The material is used if the
// stock covers the cost, otherwise sapphires are offered. With a cost of 3, 2 held and a
// coin_count of 10, the dialog asks for sapphires; owning 10 leads to _OpenQuest, owning 9 to
// _ShortCoin.
void EventDetailStatus::ConfirmLock()
{
    using namespace event_detail;
    PlayDecide();
    const auto condition = TimeCondition();
    const Stock stock = StockOf(*condition);
    const int sapphires = User().player->TotalCoin();
    const bool isCoin = stock.Held < condition->count;
    const bool canPay = !isCoin || sapphires >= condition->coin_count;
    const std::string message =
        isCoin ? fmt::format("{}が不足しています。\n代わりに<color=red>サファイア×{}</"
                             "color>を消費して\nクエストを解放することができます。\nサファイアを消費しますか？{}"
                             "\n\nサファイア所持数：{}",
                             stock.Name, condition->coin_count, ReleaseLines(*condition), sapphires)
               : fmt::format("{0}×{1}を使用して\nクエストを解放することができます。\n使用しますか？{2}\n\n{0}"
                             "所持数：\n{3}{5}　→　{4}{5}",
                             stock.Name, condition->count, ReleaseLines(*condition), stock.Held,
                             stock.Held - condition->count, stock.Unit);
    // The means of payment is captured with the dialog, so the player pays in the way the message
    // described.
    const auto pay = [self = Ref<EventDetailStatus>(this), isCoin, canPay] {
        if (self && canPay)
            self->StartTask(self->_OpenQuest(isCoin));
        else if (self)
            self->_ShortCoin();
    };
    SharedDialog()->RequestStart(message, "OK", "キャンセル", true, pay, nullptr, _QuestName + " 解放");
}

// Reached both when the count held here is too low and when the server turns down a sapphire
// payment.
void EventDetailStatus::_ShortCoin()
{
    SharedDialog()->RequestStart(
        "サファイアが不足しています。\n購入画面を開きますか？", "OK", "キャンセル", true,
        [] { CommonHudManager::Instance()->SapphireMenu()->RequestStart(); }, nullptr, _QuestName + " 解放");
}

engine::Task EventDetailStatus::_OpenQuest(bool isCoin)
{
    co_await Fetch(Users()->RequestEventquestOpenQuest(_QuestId, isCoin));
    // A missing result is handled like a refusal: the row stays as it was, and the message depends
    // on the means of payment.
    if (const auto result = Users()->GetOpenQuestData(); !result || result->IsError)
    {
        if (isCoin)
            _ShortCoin();
        else
            SharedDialog()->RequestStart("アイテムが不足しています", "OK", "", false, nullptr, nullptr, "クエスト解放");
        co_return;
    }
    PlaySound("system_eventquest_unlock");
    const auto row = Master().QuestEventQuestData().GetData(_QuestId);
    // Reads the quest back from the event world chunk, so the lock, deadline and plays left come
    // from the record and are not assumed here.
    if (const auto quest = Users()->GetEventWorldChunkData()->GetQuest(row->world_id, row->area_id, _QuestId))
        _UpdateLock(*quest);
}

// Does nothing, not even play the sound, for a quest without an open condition. The row may sit in
// either menu; the multi quest menu is looked for first, and both receive the same description.
void EventDetailStatus::OnViewCondition()
{
    const auto condition = event_detail::OpenCondition(_QuestId);
    if (!condition)
        return;
    if (const Ref<MultiQuestMenu> multi = GetComponentInParent<MultiQuestMenu>())
    {
        PlayDecide();
        multi->ShowUnlockConditions(quest_conditions::Describe(*condition));
    }
    else if (const Ref<QuestMenu> menu = GetComponentInParent<QuestMenu>())
    {
        PlayDecide();
        menu->ShowUnlockConditions(quest_conditions::Describe(*condition));
    }
}
