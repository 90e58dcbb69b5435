/*
 * Runs the raid menu's two boss pages, the fighters of one boss and the bosses of other players
 * waiting for rescue, and sends the player's own call for rescue. A button handler plays its sound
 * and starts a coroutine, which puts up the connection overlay, sends a request and waits for the
 * shared user data to settle before reading the result. Rows are then rebuilt from the cached
 * lists and the canvases opened. The rescue rows hand their clicks back to the menu, so a fight
 * starts through _OnQuestButton and the fighters page opens through _OnBossEntry.
 */
#include "app/overlay/ConnectionWaiting.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "ui/event/defence_raid/DefenceRaidQuestMenu.h"
#include "ui/event/defence_raid/DefenceRaidWidgets.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/quest/QuestScreens.h"
#include "userdata/boxes/UserDataDefenceRaid.h"

using namespace quest_screens;

namespace defence_raid_bosses
{
// Normalized positions count from the bottom, so 1 rather than 0 brings the first row into view.
constexpr float ListTop = 1.0f;
constexpr const char* RescueTitle = "救援要請";
constexpr const char* EntryTitle = "参加者";
constexpr const char* EntryRefused = "参加者を取得できませんでした。";
// Calls for rescue arrive while the menu stays open, so the page asks the server again each time it opens; a player
// who opens and shuts it in quick succession reads the list fetched moments before instead.
constexpr float RescueListFreshSeconds = 3.0f;

engine::Task WhileUpdating()
{
    // The flag belongs to the whole of UserDataSystem and not to one request. Start the request
    // before awaiting this, and read its IsSuccess only afterwards.
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

void ScrollToTop(const Ref<engine::ScrollView>& scroll)
{
    if (scroll)
        scroll->SetVerticalNormalizedPosition(ListTop);
}
} // namespace defence_raid_bosses

// The boss entry page ------------------------------------------------------------------------------------------------

void DefenceRaidQuestMenu::_OnBossEntry(int bossId)
{
    PlayDecide();
    StartTask(_OnBossEntrySequence(bossId), "_OnBossEntrySequence");
}

// The page is filled before it is shown, so the rows of a previously viewed boss do not appear
// while the reply is on its way.
engine::Task DefenceRaidQuestMenu::_OnBossEntrySequence(int bossId)
{
    const Ref<ConnectionWaiting> waiting = CommonHudManager::Instance()->ConnectionWaiting();
    waiting->RequestStart();
    const auto listed = Users()->RequestUpdateDefenceRaidBossEntryList(_DefenceRaidId, bossId);
    co_await defence_raid_bosses::WhileUpdating();
    waiting->RequestEnd();
    // The cached list holds one boss's fighters at a time: after a refusal they are those of the boss looked at
    // before, so the page stays shut.
    if (!listed->IsSuccess)
    {
        SharedDialog()->RequestStart(defence_raid_bosses::EntryRefused, "OK", "", false, nullptr, nullptr,
                                     defence_raid_bosses::EntryTitle);
        co_return;
    }
    // A named local list is needed because _SetupBossEntryList sorts the vector it is given in
    // place.
    auto entries = Users()->GetDefenceRaidBossEntryList();
    _SetupBossEntryList(entries);
    // This page uses DIALOG_BG_2 while the rescue and reward pages use DIALOG_BG_1. Both of them
    // can open it through _OnBossEntry, and closing it ends only its own pair of canvases.
    _RequestStart({CanvasType::DIALOG_BG_2, CanvasType::BOSS_ENTRY});
}

void DefenceRaidQuestMenu::_SetupBossEntryList(std::vector<Shared<UserDataDefenceRaidBossEntry>>& entries)
{
    DestroyChildren(BossEntryPlayerListRoot);
    // Highest damage comes first, and fighters with equal damage keep the order of the list:
    // damages 300, 500, 300 become 500, then the two 300s as they stood.
    std::ranges::stable_sort(entries, std::greater<>(), &UserDataDefenceRaidBossEntry::damage_of_me);
    for (const auto& entry : entries)
    {
        const Ref<DefenceRaidBossEntryStatus> row = engine::Instantiate(BossEntryBase, BossEntryPlayerListRoot);
        row->GetNode()->SetActive(true);
        row->SetStatus(entry->character_id, entry->is_break, entry->player_name, entry->damage_of_me,
                       entry->entry_count);
    }
    defence_raid_bosses::ScrollToTop(BossEntryPlayerListScrollRect);
}

void DefenceRaidQuestMenu::OnBossEntryClose()
{
    PlayCancel();
    _RequestEnd({CanvasType::DIALOG_BG_2, CanvasType::BOSS_ENTRY});
}

// The rescue page ----------------------------------------------------------------------------------------------------

std::vector<Shared<UserDataDefenceRaidBoss>> DefenceRaidQuestMenu::_SortedRescueList(
    std::vector<Shared<UserDataDefenceRaidBoss>> bosses)
{
    // The weakest boss comes first, and remaining time decides only between equal hit points. With
    // (hp 50, 100 s), (hp 80, 10 s) and (hp 50, 30 s) the order is 50/30, 50/100, 80/10.
    const auto byNeed = [](const Shared<UserDataDefenceRaidBoss>& a, const Shared<UserDataDefenceRaidBoss>& b) {
        return std::tie(a->boss_hp, a->remain_seconds) < std::tie(b->boss_hp, b->remain_seconds);
    };
    // Keeping the reply's order, the bosses already fought come before the others.
    const auto split = std::ranges::stable_partition(bosses, &UserDataDefenceRaidBoss::already_attack);
    // The partition returns the range of bosses not yet fought, so split.begin() is the border
    // between the groups. Sorting the two sides separately keeps a fought boss with 900 hit points
    // ahead of an unfought one with 10.
    std::stable_sort(bosses.begin(), split.begin(), byNeed);
    std::stable_sort(split.begin(), split.end(), byNeed);
    return bosses;
}

void DefenceRaidQuestMenu::_SetupRescueList()
{
    // Old rows go before the empty check, so a list that has become empty does not keep showing
    // bosses from the last reply.
    DestroyChildren(RescueRescueListRoot);
    const auto bosses = Users()->GetOtherPlayerDefenceRaidBosses(_DefenceRaidId);
    if (bosses.empty())
    {
        parts::Show(RescueRescueEmptyListText, true);
        return;
    }
    // The helper takes its list by value and sorts that copy, which leaves the list fetched above
    // in its own order.
    for (const auto& boss : _SortedRescueList(bosses))
    {
        const Ref<DefenceRaidBossStatus> row = engine::Instantiate(RescueBase, RescueRescueListRoot);
        row->GetNode()->SetActive(true);
        // The last argument is the action for a countdown that runs out. Rescue rows pass none, so
        // an expired boss stays listed until the page is rebuilt.
        row->SetStatus(
            boss, WorldId,
            [self = Ref<DefenceRaidQuestMenu>(this)](int questId, int need, bool isBoss, int bossId) {
                self->_OnQuestButton(questId, need, isBoss, bossId);
            },
            [self = Ref<DefenceRaidQuestMenu>(this)](int bossId) { self->_OnBossEntry(bossId); }, nullptr);
    }
    defence_raid_bosses::ScrollToTop(RescueRescueListScrollRect);
    parts::Show(RescueRescueEmptyListText, false);
}

void DefenceRaidQuestMenu::OnRescueList()
{
    PlayDecide();
    StartTask(_OpenRescueListSequence(), "_OpenRescueListSequence");
}

bool DefenceRaidQuestMenu::IsRescueListFresh(float fetchedAt, float now)
{
    // A negative time means that no list has been fetched yet. With a fetch at 10.0 the list is
    // fresh at 12.5, but at 13.0 the difference is exactly 3 and a new request is due.
    return fetchedAt >= 0 && now - fetchedAt < defence_raid_bosses::RescueListFreshSeconds;
}

engine::Task DefenceRaidQuestMenu::_OpenRescueListSequence()
{
    // Real time is used for both the stored time and this comparison, so the two values must keep
    // coming from the same clock.
    if (!IsRescueListFresh(_RescueListFetchedAt, engine::Time::RealNow()))
    {
        const Ref<ConnectionWaiting> waiting = CommonHudManager::Instance()->ConnectionWaiting();
        waiting->RequestStart();
        const auto listed = Users()->RequestUpdateDefenceRaidRescueList(_DefenceRaidId);
        co_await defence_raid_bosses::WhileUpdating();
        waiting->RequestEnd();
        // A refused request leaves the rows of the last reply, which the page still shows.
        if (listed->IsSuccess)
        {
            // The time is stored only after a success and is taken when the reply has arrived. A
            // refused request therefore does not count as fresh, and the next opening asks again.
            _RescueListFetchedAt = engine::Time::RealNow();
            _SetupRescueList();
            _UpdateBadge();
        }
    }
    // This runs on all three paths: fresh list, new reply and refused request.
    _RequestStart({CanvasType::DIALOG_BG_1, CanvasType::RESCUE});
}

void DefenceRaidQuestMenu::OnRescueListClose()
{
    PlayCancel();
    _RequestEnd({CanvasType::DIALOG_BG_1, CanvasType::RESCUE});
}

void DefenceRaidQuestMenu::_OnRescueRequest(int bossId)
{
    PlayDecide();
    // Nothing is sent until the player confirms, because the request is started from the dialog's
    // first callback.
    SharedDialog()->RequestStart(
        RescueRescueRequestDescription, "要請する", "閉じる", true,
        [self = Ref<DefenceRaidQuestMenu>(this), bossId] {
            self->StartTask(self->_RescueRequestSequence(bossId), "_RescueRequestSequence");
        },
        nullptr, defence_raid_bosses::RescueTitle);
}

engine::Task DefenceRaidQuestMenu::_RescueRequestSequence(int bossId)
{
    const Ref<ConnectionWaiting> waiting = CommonHudManager::Instance()->ConnectionWaiting();
    waiting->RequestStart();
    const auto request = Users()->RequestDefenceRaidRescueRequest(_DefenceRaidId, bossId);
    co_await defence_raid_bosses::WhileUpdating();
    // The quest list is fetched again whether or not the request succeeded, since a refusal can
    // mean that the boss shown on the map is out of date. The map itself is rebuilt from it only
    // after the result dialog is confirmed.
    Users()->RequestUpdateDefenceRaidQuestList(_DefenceRaidId, WorldId);
    co_await defence_raid_bosses::WhileUpdating();
    waiting->RequestEnd();
    // A refused request (the boss gone, the period over) is not reported as sent.
    SharedDialog()->RequestStart(
        request->IsSuccess ? "救援を要請しました。" : "救援を要請できませんでした。", "OK", "", false,
        [self = Ref<DefenceRaidQuestMenu>(this)] {
            self->StartTask(self->_OnRescueRequestDialogOk(), "_OnRescueRequestDialogOk");
        },
        nullptr, defence_raid_bosses::RescueTitle);
}

engine::Task DefenceRaidQuestMenu::_OnRescueRequestDialogOk()
{
    _RequestStart(CanvasType::FADER);
    // The old enemies are cleared and the top rebuilt only once the fader is running, so that the
    // change happens behind it. Removing this wait would start the rebuild right after the fade is
    // requested.
    co_await engine::Until([this] { return CanvasOf(CanvasType::FADER)->IsRunning(); });
    // The 3D enemies have to go before _SetupTop builds the top anew from the refreshed quest
    // list.
    _ClearAll3DEnemy();
    _SetupTop(_DefenceRaidId, WorldId);
    _RequestEnd(CanvasType::FADER);
}
