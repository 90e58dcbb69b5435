#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class MultiStatus;

/// The missions: the normal ones still to do or to receive, those received, the day's daily missions and the special
/// ones that a visit clears. A reward is received from its row, or all those of the list on screen at once.
class MissionMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        LIST_ROOT,
        NOW_LIST,
        RECEIVED_LIST,
        DAILY_LIST,
        SPECIAL_LIST
    };

    /// What a receipt says when the server carried none of it out.
    static constexpr const char* NotReceivedMessage = "報酬を受け取れませんでした。";

    using Callback = std::function<void()>;
    using Rows = std::vector<Ref<MultiStatus>>;

    int MissionPerPage = 5;
    /// The pattern of a row.
    Ref<MultiStatus> MissionBase;
    Ref<engine::Node> NowListRoot;
    Ref<engine::Text> NowPage;
    Ref<engine::Text> NowPageMax;
    Ref<engine::ScrollView> NowListScrollRect;
    Ref<engine::Node> ReceivedListRoot;
    Ref<engine::Text> ReceivedPage;
    Ref<engine::Text> ReceivedPageMax;
    Ref<engine::ScrollView> ReceivedListScrollRect;
    Ref<engine::Node> ReceiveAll;
    /// Its inactive look-alike, shown exactly while ReceiveAll is hidden.
    Ref<engine::Node> DammyReceiveAllButton;
    /// The daily tab's parts, shown only while there are daily missions.
    std::vector<Ref<engine::Node>> DailyButton;
    Ref<engine::Node> DailyMissionRoot;
    Ref<engine::Node> SpecialMissionRoot;
    Ref<engine::Node> NotCharengeText;
    Ref<engine::Node> NotReceiveText;
    Ref<engine::Node> NotSpecialText;
    std::vector<Ref<engine::Node>> NowMissionBudge;
    std::vector<Ref<engine::Node>> DailyMissionBudge;
    std::vector<Ref<engine::Node>> SpecialMissionBudge;
    /// The text of the next receipt dialog.
    std::string Message;

    MissionMenu() : HudManagerBase(CanvasType::SPECIAL_LIST) {}

    /// `onBadge` refreshes the home's mission badge; `onClose` runs on leaving after a receipt.
    void RequestStart(Callback on_badge, Callback on_close);
    void RequestEnd() { _RequestEnd({CanvasType::ROOT, CanvasType::BG, CanvasType::LIST_ROOT}); }

    void OnReceivedListNow();
    void OnNowListReceived();
    void OnDailyList();
    void OnSpecialList();
    void OnNowListPageChange(int change);
    void OnReceivedListPageChange(int change);
    void _OnReceiveAll();
    void OnListBack();

    int _NowMaxPresent() const;
    /// The index of the last now page; 0 for an empty list.
    int _NowMaxPage() const;
    int _ReceivedMaxPresent() const;
    int _ReceivedMaxPage() const;
    const std::vector<int>& SpecialMissionList() const { return _SpecialMissionList; }

    /// The receipt of several missions: rewards of one name are added up on one line, in order of first appearance.
    static std::string ToAllMessage(const Rows& rows, const std::vector<int>& ids);
    void ToAllMessageNormal(const std::vector<int>& ids) { Message = ToAllMessage(_NowClearMissionStatuses, ids); }
    void ToAllMessageDaily(const std::vector<int>& ids) { Message = ToAllMessage(_DailyMissionStatus, ids); }
    void ToAllMessageSpecial(const std::vector<int>& ids)
    {
        Message = ToAllMessage(_NowClearSpecialMissionStatuses, ids);
    }

private:
    engine::Task _SetUp();
    engine::Task _WaitData();
    void _UpdateNowList();
    void _UpdateReceivedList();
    void _UpdateDailyList();
    void _UpdateSpecialList();
    void _DailyCheck();
    void _SpecialCheck();
    void _NowMissionBudge();
    void _DailyBudge();
    void _SpecialBudge();
    void ShowReceiveAll(bool isShown);
    bool IsSpecial(int missionId) const;
    Ref<MultiStatus> AddRow(const Ref<engine::Node>& root);
    static void DestroyRows(const Ref<engine::Node>& root);

    void _OnCallbackNowListReceive(const std::string& id);
    void _OnReceiveNormalAll();
    void _OnCallbackDailyRecieve(const std::string& id);
    void _OnReceiveDailyAll();
    void _OnCallbackSpecialRecieve(const std::string& id);
    void _OnReceiveSpecialAll();
    void OnCallbackSpecialList(const std::string& id);
    void _OnCallbackOpen();
    /// The receipt of one mission, named by the row of that id among `rows`.
    void ToMessageOf(const Rows& rows, const std::string& id);
    void ToSingleMessage(const std::string& id) { ToMessageOf(_NowClearMissionStatuses, id); }
    void ToDailyMessage(const std::string& id) { ToMessageOf(_DailyMissionStatus, id); }
    void ToSpecialMessage(const std::string& id) { ToMessageOf(_SpecialMissionStatus, id); }

    engine::Task _WaitReceive(bool IsPage, std::vector<int> ids);
    engine::Task _WaitDailyReceive(bool is_all);
    engine::Task _WaitSpecialReceive(bool IsPage, std::vector<int> ids);
    engine::Task SpecialOpen();
    engine::Task _SpecialReset();
    /// The spinner's steps of a receipt: wait for it, show its dialog, and load the missions again.
    engine::Task ShowReceipt(bool isAll, std::string message);
    engine::Task ReloadMissions();
    /// A dialog for the receipt of normal missions that the server did not carry out.
    bool AreReceived(const std::vector<int>& ids) const;

    Callback _OnBadge;
    Callback _OnClose;
    Callback _OnClear;
    int _NowCurrentPage = 0;
    int _ReceivedCurrentPage = 0;
    Rows _NowClearMissionStatuses;
    Rows _DailyMissionStatus;
    std::vector<int> _SpecialMissionList;
    Rows _SpecialMissionStatus;
    Rows _NowClearSpecialMissionStatuses;
    int _MissionID = 0;
    std::string _PacketDailyMissionReceiveProcessErrorCode;
    bool _IsReceived = false;
};
