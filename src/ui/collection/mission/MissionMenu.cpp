/*
 * Runs the opening of the mission menu, its paged lists of normal and received missions, and the
 * receipt of normal rewards. RequestStart resets the state and starts _SetUp, which loads the data
 * through _WaitData before the canvases appear. A receive button sends a request, composes Message
 * from the rows still on screen, and starts a task that waits, shows the dialog, reloads and
 * redraws. The lists are drawn from UserDataSystem, while the row vectors remember what can be
 * received. The page count of the normal list depends on _SpecialMissionList, which must therefore
 * be filled first.
 */
#include "ui/collection/mission/MissionMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/MissionTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/collection/reward/MultiStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/boxes/UserDataMissionBox.h"

REFLECT(MissionMenu, HudManagerBase,
        FIELDS(MissionPerPage, MissionBase, NowListRoot, NowPage, NowPageMax, ReceivedListRoot, ReceivedPage,
               ReceivedPageMax, ReceiveAll, DammyReceiveAllButton, DailyMissionRoot, SpecialMissionRoot,
               NotCharengeText, NotReceiveText, NotSpecialText),
        OPTIONAL_FIELDS(NowListScrollRect, ReceivedListScrollRect, DailyButton, NowMissionBudge, DailyMissionBudge,
                        SpecialMissionBudge),
        METHODS(OnReceivedListNow, OnNowListReceived, OnDailyList, OnSpecialList, OnNowListPageChange,
                OnReceivedListPageChange, _OnReceiveAll, OnListBack));

namespace mission_menu
{

constexpr const char* ReceiveTitle = "受け取り";
constexpr const char* AllReceiveTitle = "一括受け取り";
constexpr const char* Received = " を受け取りました。";

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

// Ends once UserDataSystem reports no update in progress. That tells nothing of success, so a
// caller that needs the outcome has to look at the data afterwards.
engine::Task AwaitIdle()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

// Rows whose id is not a number are left out, so the result can be shorter than `rows`, or empty.
std::vector<int> IdsOf(const MissionMenu::Rows& rows)
{
    std::vector<int> ids;
    for (const Ref<MultiStatus>& row : rows)
    {
        if (const auto id = engine::ParseInt(row->Id()))
            ids.push_back(*id);
    }
    return ids;
}

} // namespace mission_menu

// Clears what an earlier visit left behind: without the reset of _IsReceived, leaving would run
// _OnClose for a receipt of that visit. Old rows and page numbers go at once, because the new ones
// come only after the load in _SetUp.
void MissionMenu::RequestStart(Callback on_badge, Callback on_close)
{
    parts::SetAll("", NowPage, NowPageMax);
    _IsReceived = false;
    DestroyRows(NowListRoot);
    _OnBadge = std::move(on_badge);
    _OnClose = std::move(on_close);
    _NowCurrentPage = 0;
    _ReceivedCurrentPage = 0;
    StartTask(_SetUp(), "_SetUp");
}

engine::Task MissionMenu::_SetUp()
{
    const engine::TaskHandle data = StartTask(_WaitData(), "_WaitData");
    co_await data;
    // The canvases open after the data task has ended, so the now list is already filled when it
    // appears.
    _RequestStartAndEnd({CanvasType::ROOT, CanvasType::BG, CanvasType::LIST_ROOT, CanvasType::NOW_LIST},
                        {CanvasType::RECEIVED_LIST, CanvasType::SPECIAL_LIST, CanvasType::DAILY_LIST});
}

engine::Task MissionMenu::_WaitData()
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    user->RequestUpdateMissionCheck();
    user->RequestUpdateDailyMissionCheck();
    co_await mission_menu::AwaitIdle();
    _DailyCheck();
    // _SpecialCheck only adds ids, so the list is emptied before it. Both steps precede
    // _UpdateNowList and _SpecialBudge, which read the list for the page count and the mark.
    _SpecialMissionList.clear();
    _SpecialCheck();
    spinner->RequestEnd();
    _UpdateNowList();
    _NowMissionBudge();
    _DailyBudge();
    _SpecialBudge();
}

int MissionMenu::_NowMaxPresent() const
{
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    return user->GetMissionCountNormalClear() + user->GetMissionCountNormalChallenge();
}

// Takes the special missions off the total, since the now list does not show them. With 12
// missions, 2 of them special, and 5 per page, (12 - 2 - 1) / 5 gives 1, the second page.
// Subtracting 1 keeps a full last page from adding an empty one. The lower bound of 1 avoids a
// division by zero.
int MissionMenu::_NowMaxPage() const
{
    return (_NowMaxPresent() - static_cast<int>(_SpecialMissionList.size()) - 1) / std::max(MissionPerPage, 1);
}

int MissionMenu::_ReceivedMaxPresent() const
{
    return UserDataSystem::Instance()->GetMissionCountNormalReceived();
}

// Counts as _NowMaxPage does, but takes no special missions off, because _UpdateReceivedList does
// not filter them out.
int MissionMenu::_ReceivedMaxPage() const
{
    return (_ReceivedMaxPresent() - 1) / std::max(MissionPerPage, 1);
}

// A mission without a master data row counts as not special, and so stays in the normal list.
bool MissionMenu::IsSpecial(int missionId) const
{
    constexpr MISSION_TYPE SpecialMission{0};
    const auto row = MasterDataSystem::Instance()->MissionMissionData().GetData(missionId);
    return row && row->MissionType() == SpecialMission;
}

void MissionMenu::DestroyRows(const Ref<engine::Node>& root)
{
    if (!root)
        return;
    // The children are copied first, so that destroying one cannot disturb the list being walked.
    for (const Ref<engine::Node>& child : std::vector(root->Children()))
        child->Destroy();
}

Ref<MultiStatus> MissionMenu::AddRow(const Ref<engine::Node>& root)
{
    const Ref<MultiStatus> row = engine::Instantiate(MissionBase, root);
    row->GetNode()->SetActive(true);
    return row;
}

void MissionMenu::ShowReceiveAll(bool isShown)
{
    parts::Show(ReceiveAll, isShown);
    parts::Show(DammyReceiveAllButton, !isShown);
}

void MissionMenu::_UpdateNowList()
{
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    // A receipt can shorten the list, so the page is pulled back to the last one that exists:
    // index 2 becomes 1 when only two pages remain.
    _NowCurrentPage = std::min(_NowCurrentPage, _NowMaxPage());
    DestroyRows(NowListRoot);

    // Cleared missions are put before the open ones, so rewards ready to receive come on the
    // earliest pages.
    UserDataSystem::Missions now = user->GetMissionNormalClear();
    for (const auto& mission : user->GetMissionNormalChallenge())
        now.push_back(mission);
    // The notice speaks of the list as the player sees it, which never holds the special missions.
    std::erase_if(now, [this](const auto& mission) { return IsSpecial(mission->id); });
    parts::Show(NotCharengeText, now.empty());

    _NowClearMissionStatuses.clear();
    // With 5 per page, page index 1 starts at 5. A list of 7 then gives rows 5 and 6, where the
    // bound on the list's size ends the loop.
    const int first = _NowCurrentPage * MissionPerPage;
    for (int index = first; index < first + MissionPerPage && index < std::ssize(now); ++index)
    {
        const Shared<UserDataMission>& mission = now[index];
        const Ref<MultiStatus> row = AddRow(NowListRoot);
        row->SetMission(mission);
        row->SetButtonCallback([self = Ref<MissionMenu>(this)](const std::string& id) {
            if (self)
                self->_OnCallbackNowListReceive(id);
        });
        // Only rows of the shown page are gathered, so receiving all takes this page and not the
        // whole list.
        if (mission->IsCleared && !mission->IsReceived)
            _NowClearMissionStatuses.push_back(row);
    }
    ShowReceiveAll(!_NowClearMissionStatuses.empty());
    // Pages are counted from 0 inside and shown from 1.
    parts::SetText(NowPage, std::to_string(_NowCurrentPage + 1));
    parts::SetText(NowPageMax, std::to_string(_NowMaxPage() + 1));
    if (NowListScrollRect)
        NowListScrollRect->SetVerticalNormalizedPosition(1.0f);
}

// Draws its page as _UpdateNowList does, but gives the rows no button callback, because their
// rewards have already been received.
void MissionMenu::_UpdateReceivedList()
{
    _ReceivedCurrentPage = std::min(_ReceivedCurrentPage, _ReceivedMaxPage());
    DestroyRows(ReceivedListRoot);
    const UserDataSystem::Missions received = UserDataSystem::Instance()->GetMissionNormalReceived();
    parts::Show(NotReceiveText, received.empty());
    const int first = _ReceivedCurrentPage * MissionPerPage;
    for (int index = first; index < first + MissionPerPage && index < std::ssize(received); ++index)
        AddRow(ReceivedListRoot)->SetMission(received[index]);
    parts::SetText(ReceivedPage, std::to_string(_ReceivedCurrentPage + 1));
    parts::SetText(ReceivedPageMax, std::to_string(_ReceivedMaxPage() + 1));
    if (ReceivedListScrollRect)
        ReceivedListScrollRect->SetVerticalNormalizedPosition(1.0f);
}

// Paging wraps at both ends: with a last index of 2, a change of +1 from 2 leads to 0, and -1 from
// 0 leads to 2. A larger jump past an end lands on the opposite end as well, without carrying the
// remainder over.
void MissionMenu::OnNowListPageChange(int change)
{
    AudioSystem::Instance()->Play("system_swipe");
    _NowCurrentPage += change;
    if (_NowCurrentPage < 0)
        _NowCurrentPage = _NowMaxPage();
    else if (_NowCurrentPage > _NowMaxPage())
        _NowCurrentPage = 0;
    _UpdateNowList();
}

void MissionMenu::OnReceivedListPageChange(int change)
{
    AudioSystem::Instance()->Play("system_swipe");
    _ReceivedCurrentPage += change;
    if (_ReceivedCurrentPage < 0)
        _ReceivedCurrentPage = _ReceivedMaxPage();
    else if (_ReceivedCurrentPage > _ReceivedMaxPage())
        _ReceivedCurrentPage = 0;
    _UpdateReceivedList();
}

void MissionMenu::OnReceivedListNow()
{
    mission_menu::PlayDecide();
    _UpdateNowList();
    _RequestStartAndEnd(CanvasType::NOW_LIST,
                        {CanvasType::SPECIAL_LIST, CanvasType::RECEIVED_LIST, CanvasType::DAILY_LIST});
}

void MissionMenu::OnNowListReceived()
{
    mission_menu::PlayDecide();
    _UpdateReceivedList();
    // Nothing can be received from this list, so the button gives way to its look-alike.
    ShowReceiveAll(false);
    _RequestStartAndEnd(CanvasType::RECEIVED_LIST,
                        {CanvasType::SPECIAL_LIST, CanvasType::NOW_LIST, CanvasType::DAILY_LIST});
}

void MissionMenu::OnDailyList()
{
    mission_menu::PlayDecide();
    _UpdateDailyList();
    _RequestStartAndEnd(CanvasType::DAILY_LIST,
                        {CanvasType::NOW_LIST, CanvasType::RECEIVED_LIST, CanvasType::SPECIAL_LIST});
}

void MissionMenu::OnSpecialList()
{
    mission_menu::PlayDecide();
    // _UpdateSpecialList sets the button again once it knows which rows are cleared.
    ShowReceiveAll(false);
    _UpdateSpecialList();
    _RequestStartAndEnd(CanvasType::SPECIAL_LIST,
                        {CanvasType::NOW_LIST, CanvasType::RECEIVED_LIST, CanvasType::DAILY_LIST});
}

// Message keeps its former text when no row has the id.
void MissionMenu::ToMessageOf(const Rows& rows, const std::string& id)
{
    for (const Ref<MultiStatus>& row : rows)
    {
        if (row->Id() == id)
            Message = row->ObjectName() + "×" + row->ShownCount() + mission_menu::Received;
    }
}

// Ids are matched with the rows as text, and an id without a row adds nothing. Two rows of one
// reward with counts 300 and 1200 become a single line ending in ×1,500. The closing words follow
// the last line break, on a line of their own.
std::string MissionMenu::ToAllMessage(const Rows& rows, const std::vector<int>& ids)
{
    std::vector<std::pair<std::string, int64_t>> lines;
    for (const Ref<MultiStatus>& row : rows)
    {
        for (const int id : ids)
        {
            if (std::to_string(id) != row->Id())
                continue;
            // A count that is not a number adds 0, yet the reward still gets its line.
            const int64_t count = engine::ParseInt64(row->ObjectCount()).value_or(0);
            bool isAdded = false;
            for (auto& [name, total] : lines)
            {
                if (name == row->ObjectName())
                {
                    total += count;
                    isAdded = true;
                }
            }
            if (!isAdded)
                lines.emplace_back(row->ObjectName(), count);
        }
    }
    std::string message;
    for (const auto& [name, total] : lines)
        message += engine::FormatText("{0}×{1:#,0}\n", name, total);
    return message + mission_menu::Received;
}

void MissionMenu::_OnCallbackNowListReceive(const std::string& id)
{
    mission_menu::PlayDecide();
    const auto missionId = engine::ParseInt(id);
    if (!missionId)
        return;
    UserDataSystem::Instance()->RequestMissionReceive(*missionId);
    // The text is read from the rows now, because _WaitReceive later redraws the list and replaces
    // them.
    ToSingleMessage(id);
    StartTask(_WaitReceive(false, {*missionId}));
}

// The list whose canvas is running decides what is received. While the received list is shown,
// none of the branches applies.
void MissionMenu::_OnReceiveAll()
{
    mission_menu::PlayDecide();
    if (CanvasOf(CanvasType::NOW_LIST)->IsRunning())
        _OnReceiveNormalAll();
    else if (CanvasOf(CanvasType::DAILY_LIST)->IsRunning())
        _OnReceiveDailyAll();
    else if (CanvasOf(CanvasType::SPECIAL_LIST)->IsRunning())
        _OnReceiveSpecialAll();
}

void MissionMenu::_OnReceiveNormalAll()
{
    const std::vector<int> ids = mission_menu::IdsOf(_NowClearMissionStatuses);
    // With nothing to receive, neither a request nor a dialog follows.
    if (ids.empty())
        return;
    ToAllMessageNormal(ids);
    UserDataSystem::Instance()->RequestMissionReceive(ids);
    StartTask(_WaitReceive(true, ids));
}

// One id found among the received missions is enough, so a batch carried out in part counts as
// received. An empty `ids` gives false.
bool MissionMenu::AreReceived(const std::vector<int>& ids) const
{
    const UserDataSystem::Missions received = UserDataSystem::Instance()->GetMissionNormalReceived();
    return std::ranges::any_of(ids, [&](int id) {
        return std::ranges::any_of(received, [id](const auto& mission) { return mission->id == id; });
    });
}

// Ends the spinner that the caller started, and finishes when the dialog is no longer busy.
// `message` is taken by value, so the text lives on in the task even if Message changes during the
// wait.
engine::Task MissionMenu::ShowReceipt(bool isAll, std::string message)
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestEnd();
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    dialog->RequestStart(message, "OK", "", false, nullptr, nullptr,
                         isAll ? mission_menu::AllReceiveTitle : mission_menu::ReceiveTitle);
    // One frame passes before the first poll, so a dialog that turns busy only after its start is
    // not taken for finished.
    co_await engine::NextFrame();
    co_await engine::While([dialog] { return dialog->IsBusy(); });
}

engine::Task MissionMenu::ReloadMissions()
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    user->RequestUpdateMissionCheck();
    user->RequestUpdateDailyMissionCheck();
    co_await mission_menu::AwaitIdle();
    spinner->RequestEnd();
}

// A receipt that the server did not carry out says so, rather than naming rewards that never came.
engine::Task MissionMenu::_WaitReceive(bool IsPage, std::vector<int> ids)
{
    CommonHudManager::Instance()->ConnectionWaiting()->RequestStart();
    co_await mission_menu::AwaitIdle();
    co_await ShowReceipt(IsPage, AreReceived(ids) ? Message : NotReceivedMessage);
    // The reload comes before the redraw and the marks, which would otherwise be made from the
    // data held before it.
    co_await ReloadMissions();
    _UpdateNowList();
    _NowMissionBudge();
    _DailyBudge();
    // From here on, OnListBack runs _OnClose.
    _IsReceived = true;
}

void MissionMenu::OnListBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    if (_IsReceived && _OnClose)
        _OnClose();
    RequestEnd();
}

// Special missions have a mark of their own, so a cleared one does not light this one.
void MissionMenu::_NowMissionBudge()
{
    const UserDataSystem::Missions cleared = UserDataSystem::Instance()->GetMissionNormalClear();
    const bool isLit = std::ranges::any_of(cleared, [this](const auto& mission) { return !IsSpecial(mission->id); });
    for (const Ref<engine::Node>& mark : NowMissionBudge)
        parts::Show(mark, isLit);
}
