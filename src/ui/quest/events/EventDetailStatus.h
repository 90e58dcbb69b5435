/*
 * Extends the shared quest row with lock state: an OpenType, a lock time with its enabled flag,
 * and a remaining count. The row also holds references to other rows of its own type, and opening
 * a quest is a Task.
 */
#pragma once

#include "engine/platform/DateTime.h"
#include "ui/quest/widgets/QuestRow.h"

class RestTimeText;
class UserDataArea;
class UserDataQuest;
struct MasterDataEventTimeConditionRow;

/// An event quest in its list, with its locks and the paid unlock.
class EventDetailStatus : public QuestRow
{
public:
    enum class OpenType
    {
        // Numbering starts at 1, so TIME is 2 and COUNT is 3, and a zero matches no enumerator.
        TIME_AND_COUNT = 1,
        TIME,
        COUNT
    };

    Ref<engine::Image> IsLock;
    Ref<engine::Image> OpenedTreasureBox;
    Ref<engine::Image> UnOpenedTreasureBox;
    Ref<RestTimeText> RestTime;
    Ref<engine::Text> RemainCountText;

    void SetQuest(const Shared<UserDataQuest>& quest);
    /// The row then reports the area's id when it is tapped.
    void SetArea(const Shared<UserDataArea>& area);
    // Overrides the base's virtual, so a call made through a QuestRow reference also lands here.
    void ClearQuest() override;
    // Taken by value and moved in, so later changes to the caller's vector do not reach this row.
    void SetAllEvenetQuest(std::vector<Ref<EventDetailStatus>> rows) { _EventQuests = std::move(rows); }
    int ViewOrder() const { return _ViewOrder; }

    void OnLock();
    void OnViewCondition();

protected:
    void OnFrame() override;

private:
    Shared<MasterDataEventTimeConditionRow> TimeCondition() const;
    void _UpdateLock(const UserDataQuest& quest);
    void ConfirmLock();
    void _ShortCoin();
    engine::Task _OpenQuest(bool isCoin);

    std::string _QuestName;
    int _ViewOrder = 0;
    std::vector<Ref<EventDetailStatus>> _EventQuests;
    bool _IsLockTimeEnabled = false;
    engine::DateTime _LockTime;
    int _RemainCount = 0;
    OpenType _OpenType = OpenType::TIME_AND_COUNT;
};
