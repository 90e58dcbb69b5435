/*
 * Fills and serves the daily and special lists of the mission menu. A daily receipt stores an
 * error code through its callback, and _WaitDailyReceive picks the dialog by it. Special missions
 * are the ones whose ids stand in _SpecialMissionList; a press on one can open an outside page,
 * whose callback leads to SpecialOpen, which requests the clear and reloads the list. Special
 * rewards are confirmed as normal ones are, by looking for their ids among the received missions.
 * Redrawing replaces the row vectors, so receipt texts are composed from them beforehand.
 */
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/TextFormat.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/MissionTables.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/collection/mission/MissionMenu.h"
#include "ui/collection/reward/MultiStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/boxes/UserDataMissionBox.h"

// The daily and the special missions of the mission menu.
namespace mission_menu_daily
{

constexpr const char* NoDailyMission = "ミッションが存在しないため、報酬の受け取りに失敗しました。";
constexpr const char* NoSuchMission = "MIS001";
constexpr const char* ChallengeTitle = "挑戦する";

// The outside pages that special missions send the player to.
struct ChallengeLink
{
    int MissionId;
    LINK_TYPE Link;
    const char* Message;
};

// The result points into a static table, so it stays valid after the call. It is null for a
// mission that has no outside page.
const ChallengeLink* LinkOf(int missionId)
{
    static const ChallengeLink Links[] = {
        {DEFINES::MISSION_TWITTER, LINK_TYPE::TWITTER, "twitter公式に移動します"},
        {DEFINES::MISSION_YOUTUBE, LINK_TYPE::YOUTUBE, "Youtube公式チャンネルに移動します"},
        {DEFINES::MISSION_COLLABO_VESPERHOLD, LINK_TYPE::VESPERHOLD, "VESPERHOLDコラボ特設サイトに移動します"},
    };
    for (const ChallengeLink& link : Links)
    {
        if (link.MissionId == missionId)
            return &link;
    }
    return nullptr;
}

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

engine::Task AwaitIdle()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

// True while a reward is ready to be received. It decides both the receive-all button of the daily
// list and the daily mark, so the two agree on the same data.
bool IsWaiting(const Shared<UserDataMission>& mission)
{
    return mission->IsCleared && !mission->IsReceived;
}

} // namespace mission_menu_daily

void MissionMenu::_DailyCheck()
{
    const bool hasDaily = UserDataSystem::Instance()->GetMissionCountDaily() > 0;
    for (const Ref<engine::Node>& part : DailyButton)
        parts::Show(part, hasDaily);
}

// Lists the daily missions in whatever state they are, without pages. The receive-all button shows
// as soon as one of them is cleared and not yet received.
void MissionMenu::_UpdateDailyList()
{
    DestroyRows(DailyMissionRoot);
    _DailyMissionStatus.clear();
    const UserDataSystem::Missions daily = UserDataSystem::Instance()->GetMissionDaily();
    for (const Shared<UserDataMission>& mission : daily)
    {
        const Ref<MultiStatus> row = AddRow(DailyMissionRoot);
        row->SetDailyMission(mission);
        row->SetButtonCallback([self = Ref<MissionMenu>(this)](const std::string& id) {
            if (self)
                self->_OnCallbackDailyRecieve(id);
        });
        _DailyMissionStatus.push_back(row);
    }
    ShowReceiveAll(std::ranges::any_of(daily, mission_menu_daily::IsWaiting));
}

// The error code is emptied before each receipt, so that it speaks of the one now waited for.
void MissionMenu::_OnCallbackDailyRecieve(const std::string& id)
{
    mission_menu_daily::PlayDecide();
    const auto missionId = engine::ParseInt(id);
    if (!missionId)
        return;
    _PacketDailyMissionReceiveProcessErrorCode.clear();
    UserDataSystem::Instance()->RequestDailyMissionReceive(
        *missionId, [self = Ref<MissionMenu>(this)](const std::string& code) {
            if (self)
                self->_PacketDailyMissionReceiveProcessErrorCode = code;
        });
    // The task first waits for the update to end and reads the code after that, when the callback
    // has had its chance to set it.
    StartTask(_WaitDailyReceive(false));
    // The text has to be taken before OnDailyList, which empties _DailyMissionStatus and builds
    // new rows.
    ToDailyMessage(id);
    OnDailyList();
}

void MissionMenu::_OnReceiveDailyAll()
{
    // The ids come from the user data, not from the rows. The message still matches them against
    // _DailyMissionStatus, so a mission without a row is requested but not named.
    std::vector<int> ids;
    for (const Shared<UserDataMission>& mission : UserDataSystem::Instance()->GetMissionDailyClear())
        ids.push_back(mission->id);
    if (ids.empty())
        return;
    ToAllMessageDaily(ids);
    _PacketDailyMissionReceiveProcessErrorCode.clear();
    UserDataSystem::Instance()->RequestDailyMissionReceive(
        ids, [self = Ref<MissionMenu>(this)](const std::string& code) {
            if (self)
                self->_PacketDailyMissionReceiveProcessErrorCode = code;
        });
    StartTask(_WaitDailyReceive(true));
}

engine::Task MissionMenu::_WaitDailyReceive(bool is_all)
{
    using namespace mission_menu_daily;
    CommonHudManager::Instance()->ConnectionWaiting()->RequestStart();
    co_await AwaitIdle();
    const std::string& code = _PacketDailyMissionReceiveProcessErrorCode;
    // No code means success and shows the composed text. The code for a missing mission gets its
    // own message.
    if (code.empty())
        co_await ShowReceipt(is_all, Message);
    else if (code == NoSuchMission)
        co_await ShowReceipt(is_all, NoDailyMission);
    else
        CommonHudManager::Instance()->ConnectionWaiting()->RequestEnd();
    co_await ReloadMissions();
    _UpdateDailyList();
    _NowMissionBudge();
    _DailyBudge();
    _IsReceived = true;
}

// Adds the ids of special missions not yet received, skipping those already in the list. It
// removes nothing, so _WaitData and _WaitSpecialReceive empty the list before calling it;
// otherwise received missions would stay listed.
void MissionMenu::_SpecialCheck()
{
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    UserDataSystem::Missions missions = user->GetMissionNormalClear();
    for (const auto& mission : user->GetMissionNormalChallenge())
        missions.push_back(mission);
    for (const Shared<UserDataMission>& mission : missions)
    {
        if (IsSpecial(mission->id) && !mission->IsReceived &&
            std::ranges::find(_SpecialMissionList, mission->id) == _SpecialMissionList.end())
            _SpecialMissionList.push_back(mission->id);
    }
}

// Shows the missions whose ids are in _SpecialMissionList, cleared ones first, so _SpecialCheck
// has to run before it. Rows get two callbacks: one leads to the outside page, the other receives
// the reward.
void MissionMenu::_UpdateSpecialList()
{
    DestroyRows(SpecialMissionRoot);
    _SpecialMissionStatus.clear();
    _NowClearSpecialMissionStatuses.clear();
    parts::Show(NotSpecialText, _SpecialMissionList.empty());

    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    UserDataSystem::Missions missions = user->GetMissionNormalClear();
    for (const auto& mission : user->GetMissionNormalChallenge())
        missions.push_back(mission);
    for (const Shared<UserDataMission>& mission : missions)
    {
        if (std::ranges::find(_SpecialMissionList, mission->id) == _SpecialMissionList.end())
            continue;
        const Ref<MultiStatus> row = AddRow(SpecialMissionRoot);
        row->SetMission(mission);
        row->SetButtonsCallback([self = Ref<MissionMenu>(this)](const std::string& id) {
            if (self)
                self->OnCallbackSpecialList(id);
        });
        row->SetButtonCallback([self = Ref<MissionMenu>(this)](const std::string& id) {
            if (self)
                self->_OnCallbackSpecialRecieve(id);
        });
        _SpecialMissionStatus.push_back(row);
        // These rows are the ones that _OnReceiveSpecialAll requests; they also decide whether its
        // button shows.
        if (mission->IsCleared)
            _NowClearSpecialMissionStatuses.push_back(row);
    }
    ShowReceiveAll(!_NowClearSpecialMissionStatuses.empty());
}

void MissionMenu::_OnCallbackSpecialRecieve(const std::string& id)
{
    mission_menu_daily::PlayDecide();
    const auto missionId = engine::ParseInt(id);
    if (!missionId)
        return;
    UserDataSystem::Instance()->RequestMissionReceive(*missionId);
    // The row's text is read before _WaitSpecialReceive destroys the special rows.
    ToSpecialMessage(id);
    StartTask(_WaitSpecialReceive(false, {*missionId}));
}

void MissionMenu::_OnReceiveSpecialAll()
{
    std::vector<int> ids;
    for (const Ref<MultiStatus>& row : _NowClearSpecialMissionStatuses)
    {
        if (const auto id = engine::ParseInt(row->Id()))
            ids.push_back(*id);
    }
    // Rows whose id is not a number were skipped above, so the list can be empty even when the
    // button was shown.
    if (ids.empty())
        return;
    ToAllMessageSpecial(ids);
    UserDataSystem::Instance()->RequestMissionReceive(ids);
    StartTask(_WaitSpecialReceive(true, ids));
}

engine::Task MissionMenu::_WaitSpecialReceive(bool IsPage, std::vector<int> ids)
{
    CommonHudManager::Instance()->ConnectionWaiting()->RequestStart();
    co_await mission_menu_daily::AwaitIdle();
    co_await ShowReceipt(IsPage, AreReceived(ids) ? Message : NotReceivedMessage);
    co_await ReloadMissions();
    DestroyRows(SpecialMissionRoot);
    _SpecialMissionStatus.clear();
    // Built anew from the reloaded data, so a mission just received drops out of the list, its
    // mark and the page count of the now list.
    _SpecialMissionList.clear();
    _SpecialCheck();
    _SpecialBudge();
    if (_OnBadge)
        _OnBadge();
    // Redraws the list through the tab's own handler, which also plays the decide sound and brings
    // the special canvas forward.
    OnSpecialList();
    _IsReceived = true;
}

void MissionMenu::OnCallbackSpecialList(const std::string& id)
{
    using namespace mission_menu_daily;
    PlayDecide();
    // Kept in a member because _OnCallbackOpen takes no argument; SpecialOpen reads it when the
    // window calls back. An id that is not a number becomes 0.
    _MissionID = engine::ParseInt(id).value_or(0);
    _OnClear = [self = Ref<MissionMenu>(this)] {
        if (self)
            self->_OnCallbackOpen();
    };
    // A mission without an outside page, or without link data for it, ends here: no window opens
    // and no clear is requested.
    const ChallengeLink* challenge = LinkOf(_MissionID);
    if (!challenge)
        return;
    const auto link = MasterDataSystem::Instance()->GetLinkDataByLinkType(challenge->Link);
    if (!link)
        return;
    CommonHudManager::Instance()->WebWindow()->RequestStart(link->url, WebWindow::CallType::External, ChallengeTitle,
                                                            challenge->Message, _OnClear, nullptr, "");
}

void MissionMenu::_OnCallbackOpen()
{
    StartTask(SpecialOpen());
}

engine::Task MissionMenu::SpecialOpen()
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    const Ref<UserDataSystem> user = UserDataSystem::Instance();
    user->RequestMissionClear(_MissionID);
    // The clear has to finish before the missions are requested again, or the reload could still
    // bring the state from before it. The second wait lets the home badge be refreshed from the
    // new data.
    co_await mission_menu_daily::AwaitIdle();
    user->RequestUpdateMissionCheck();
    co_await mission_menu_daily::AwaitIdle();
    if (_OnBadge)
        _OnBadge();
    spinner->RequestEnd();
    // The list is redrawn only if its canvas is still busy, so a player who has moved to another
    // tab is not pulled back.
    if (CanvasOf(CanvasType::SPECIAL_LIST)->IsBusy())
        StartTask(_SpecialReset(), "_SpecialReset");
}

// _WaitData rebuilds _SpecialMissionList and the marks, and OnSpecialList draws from them, so it
// must wait for the task to end.
engine::Task MissionMenu::_SpecialReset()
{
    const engine::TaskHandle data = StartTask(_WaitData(), "_WaitData");
    co_await data;
    OnSpecialList();
}

void MissionMenu::_DailyBudge()
{
    const UserDataSystem::Missions daily = UserDataSystem::Instance()->GetMissionDaily();
    const bool isLit = std::ranges::any_of(daily, mission_menu_daily::IsWaiting);
    for (const Ref<engine::Node>& mark : DailyMissionBudge)
        parts::Show(mark, isLit);
}

// A cleared mission lights the mark only if its id is in _SpecialMissionList, so the list must be
// up to date before this runs.
void MissionMenu::_SpecialBudge()
{
    const UserDataSystem::Missions cleared = UserDataSystem::Instance()->GetMissionNormalClear();
    const bool isLit = std::ranges::any_of(cleared, [this](const auto& mission) {
        return std::ranges::find(_SpecialMissionList, mission->id) != _SpecialMissionList.end();
    });
    for (const Ref<engine::Node>& mark : SpecialMissionBudge)
        parts::Show(mark, isLit);
}
