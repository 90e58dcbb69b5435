/*
 * Shows and claims the raid's rewards on a page with two tabs, the personal rewards for beaten
 * bosses and the global rewards for the number of bosses beaten. Both tabs build their rows under
 * the same list root, so a switch of tab destroys the rows of the other. A claim sends its ids,
 * waits, reloads the data that the claim changed, and only then rebuilds the list and reports the
 * outcome in a dialog. The requests of a sequence run one after another, because they all wait on
 * the single updating flag of UserDataSystem.
 */
#include "app/overlay/ConnectionWaiting.h"
#include "engine/platform/TextFormat.h"
#include "engine/scene/Template.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "ui/event/common/EventQuestMenu.h"
#include "ui/event/defence_raid/DefenceRaidQuestMenu.h"
#include "ui/event/defence_raid/DefenceRaidWidgets.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/quest/QuestScreens.h"
#include "ui/quest/widgets/RewardRows.h"
#include "userdata/boxes/UserDataDefenceRaid.h"
#include "userdata/boxes/UserDataRaidRewardBox.h"
#include "userdata/boxes/UserDataWorldChunk.h"

using namespace quest_screens;

namespace defence_raid_rewards
{
// This limits the lines of the message and not the rewards: copies of an item merged into one line
// use up one of the ten.
constexpr int MostListedNames = 10;
constexpr const char* ReceivedTitle = "受け取り";
constexpr const char* FailedTitle = "受け取り失敗";
constexpr const char* FailedText = "報酬を受け取れませんでした。\n開催期間を確認してください。";

// Returns once no update is running at all. A request has to be started before this is awaited, or
// there is nothing to wait for.
engine::Task WhileUpdating()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

void ShowReceived(const std::string& message, const char* title)
{
    SharedDialog()->RequestStart(message, "OK", "", false, nullptr, nullptr, title);
}
} // namespace defence_raid_rewards

// The limit on claims is mentioned only after a claim of all, where the player may wonder why some
// rewards are still listed.
std::string DefenceRaidQuestMenu::_CreateBossRewardReceivedMessage(int receivedCount, int64_t receivedPoint,
                                                                   bool isReceiveAll)
{
    std::string text = engine::Format("報酬を{0}件受け取りました。\n\n獲得貢献度 {1} pt", receivedCount,
                                      EventQuestMenu::Grouped(receivedPoint));
    if (isReceiveAll)
        text += engine::Format("\n\n<size=32><color=#be141bff>一度に受け取れる数は{0}件までです。</color></size>",
                               BOSS_REWARD_RECEIVE_ALL_COUNT);
    return text;
}

std::string DefenceRaidQuestMenu::_CreateBossBeatCountRewardReceivedMessage(const std::vector<int>& receivedIds)
{
    std::vector<ReceivedReward> received;
    for (const int id : receivedIds)
    {
        const auto row = Master().DefenceRaidBossBeatCountRewardData().GetData(id);
        // An id without a master row becomes a default ReceivedReward instead of being dropped, so
        // the list keeps one element for each received id.
        received.push_back(
            row ? ReceivedReward{row->Name(), row->count, row->MaterialType() == MATERIAL_TYPE::CHARACTER}
                : ReceivedReward{});
    }
    return ReceivedRewardsText(received);
}

// Builds the message in two passes: rewards are first gathered into lines, then the lines are
// written out. For example an item X×2, an item Y×1 and again X×3 give the lines X×5 and Y×1. A
// plain list of names, counts and character flags is all it needs, so it works without master
// data.
std::string DefenceRaidQuestMenu::ReceivedRewardsText(const std::vector<ReceivedReward>& received)
{
    struct Line
    {
        std::string Name;
        int Count = 0;
    };
    std::vector<Line> lines;
    bool hasCharacter = false;
    bool isAllListed = false;
    // The loop ends when the rewards run out or the tenth line has been made, whichever comes
    // first. Rewards after that point are not read, even if their name is already listed.
    for (size_t index = 0; index < received.size() && std::ssize(lines) < defence_raid_rewards::MostListedNames;
         ++index)
    {
        const ReceivedReward& reward = received[index];
        // A character is never merged: each copy raises its luck on its own.
        bool isMerged = false;
        // Only items and other non-character rewards look for a line with their own name; the
        // first reward has no line to look through.
        if (!reward.IsCharacter && !lines.empty())
            for (Line& line : lines)
                if (line.Name == reward.Name)
                {
                    line.Count += reward.Count;
                    isMerged = true;
                }
        if (!isMerged)
            lines.push_back({reward.Name, reward.Count});
        // The flag covers only the rewards that were reached, so a character beyond the tenth line
        // does not bring up the note about luck.
        hasCharacter = hasCharacter || reward.IsCharacter;
        // Reaching the last reward is what proves the list complete, not the number of lines. Ten
        // different rewards fill ten lines and still count as complete; with an eleventh the loop
        // stops at index 9 and the flag stays false.
        if (index + 1 == received.size())
            isAllListed = true;
    }
    std::string text;
    for (const Line& line : lines)
        text += engine::FormatText("{0}×{1:#,0}\n", line.Name, line.Count);
    if (!isAllListed)
        text += "…など\n";
    text += "を受け取りました。";
    if (hasCharacter)
        text += "\n\n<size=32><color=#be141bff>"
                "既に所持しているキャラクターを受け取った場合は\nそのキャラクターのラックが1上"
                "昇します。</color></size>";
    return text;
}

// Opening, closing and the tabs --------------------------------------------------------------------------------------

void DefenceRaidQuestMenu::OnReward()
{
    PlayDecide();
    // The page opens on the personal tab with the list already cached, so no request is sent here.
    _SetupBossRewardList(Users()->GetRewardDefenceRaidBosses(_DefenceRaidId));
    _RequestStart({CanvasType::DIALOG_BG_1, CanvasType::REWARD});
}

void DefenceRaidQuestMenu::OnRewardClose()
{
    PlayCancel();
    _RequestEnd({CanvasType::DIALOG_BG_1, CanvasType::REWARD});
}

void DefenceRaidQuestMenu::OnRewardPersonalTab()
{
    PlayDecide();
    _SetupBossRewardList(Users()->GetRewardDefenceRaidBosses(_DefenceRaidId));
}

void DefenceRaidQuestMenu::OnRewardGlobalTab()
{
    PlayDecide();
    StartTask(_OnRewardGlobalTabSequence(), "_OnRewardGlobalTabSequence");
}

// Unlike the personal tab, this one asks the server first. The rows of the tab being left stay in
// place until the reply is in, because the list is rebuilt only at the end.
engine::Task DefenceRaidQuestMenu::_OnRewardGlobalTabSequence()
{
    const Ref<ConnectionWaiting> waiting = CommonHudManager::Instance()->ConnectionWaiting();
    waiting->RequestStart();
    Users()->RequestUpdateDefenceRaidBossBeatCountRewardList(_DefenceRaidId);
    co_await defence_raid_rewards::WhileUpdating();
    waiting->RequestEnd();
    _SetupBossBeatCountRewardList(Users()->GetDefenceRaidBossBeatCountRewards());
}

// Sets everything that depends on the tab and on whether something can be claimed. Both list
// builders end here, on their empty paths too, so the buttons match the rows just built.
void DefenceRaidQuestMenu::_InitializeRewardCanvas(RewardTabType tabType, bool hasUnreceived)
{
    if (const auto world = _World())
        parts::SetText(RewardTotalBeatCountText, EventQuestMenu::Grouped(world->total_point));
    parts::Show(RewardTabPersonal, tabType == RewardTabType::PERSONAL);
    parts::Show(RewardTabGlobal, tabType == RewardTabType::GLOBAL);
    // One of the three buttons is shown at a time: the dummy when nothing can be claimed,
    // otherwise the one for the current tab. The personal and global buttons start different
    // sequences, so the wrong one would claim from the other tab.
    parts::Show(RewardReceiveAllDummyButton, !hasUnreceived);
    parts::Show(RewardReceiveAllPersonalButton, hasUnreceived && tabType == RewardTabType::PERSONAL);
    parts::Show(RewardReceiveAllGlobalButton, hasUnreceived && tabType == RewardTabType::GLOBAL);
}

// The personal tab ---------------------------------------------------------------------------------------------------

void DefenceRaidQuestMenu::_SetupBossRewardList(const std::vector<Shared<UserDataDefenceRaidBoss>>& bosses)
{
    DestroyChildren(RewardBossRewardListRoot);
    if (bosses.empty())
    {
        parts::Show(RewardRewardEmptyListText, true);
        // An empty list still goes through the canvas setup, or the tab marks and claim buttons of
        // the previous tab would remain.
        _InitializeRewardCanvas(RewardTabType::PERSONAL, false);
        return;
    }
    for (const auto& boss : bosses)
    {
        const Ref<DefenceRaidBossRewardStatus> row = engine::Instantiate(BossRewardBase, RewardBossRewardListRoot);
        row->GetNode()->SetActive(true);
        // The row gives its own id and points when pressed, along with a callback that removes the
        // row. The menu keeps that callback through the whole claim.
        row->SetStatus(
            boss,
            [self = Ref<DefenceRaidQuestMenu>(this)](int bossId, int point, std::function<void()> onReceived) {
                self->_OnReceiveBossReward(bossId, point, std::move(onReceived));
            },
            [self = Ref<DefenceRaidQuestMenu>(this)](int bossId) { self->_OnBossEntry(bossId); });
    }
    if (RewardBossRewardListScrollRect)
        RewardBossRewardListScrollRect->SetVerticalNormalizedPosition(1.0f);
    parts::Show(RewardRewardEmptyListText, false);
    // Each row listed here counts as unclaimed, so having rows is enough to enable the button. The
    // global tab has to ask for the claimable ids instead.
    _InitializeRewardCanvas(RewardTabType::PERSONAL, true);
}

void DefenceRaidQuestMenu::_OnReceiveBossReward(int bossId, int receivedPoint, std::function<void()> onReceived)
{
    PlayDecide();
    StartTask(_OnReceiveBossRewardSequence(bossId, receivedPoint, std::move(onReceived)),
              "_OnReceiveBossRewardSequence");
}

// The callback is taken by value so that it lives in the coroutine and is still there after the
// waits.
engine::Task DefenceRaidQuestMenu::_OnReceiveBossRewardSequence(int bossId, int receivedPoint,
                                                                std::function<void()> onReceived)
{
    const Ref<ConnectionWaiting> waiting = CommonHudManager::Instance()->ConnectionWaiting();
    waiting->RequestStart();
    const auto receipt = Users()->RequestDefenceRaidBossRewardReceive(_DefenceRaidId, {bossId});
    co_await defence_raid_rewards::WhileUpdating();
    // The overlay stays up through the reload as well, so the player cannot press a row that the
    // claim has already used up.
    co_await _ReloadAfterBossReward();
    waiting->RequestEnd();
    // This must come before the list is rebuilt, because it acts on the row that was pressed and
    // the rebuild destroys all the rows.
    if (onReceived)
        onReceived();
    _UpdateBadge();
    // The points come from the world list that was just reloaded and not from adding receivedPoint
    // to the old total. Without a world the text stays as it was.
    if (const auto world = _World())
        _UpdatePointText(world->point);
    // The list is rebuilt after a refusal too, since the reload may have changed which rewards are
    // left.
    _SetupBossRewardList(Users()->GetRewardDefenceRaidBosses(_DefenceRaidId));
    if (!receipt->IsSuccess)
    {
        defence_raid_rewards::ShowReceived(defence_raid_rewards::FailedText, defence_raid_rewards::FailedTitle);
        co_return;
    }
    defence_raid_rewards::ShowReceived(_CreateBossRewardReceivedMessage(1, receivedPoint, false),
                                       defence_raid_rewards::ReceivedTitle);
}

// Fetches the two lists a personal claim changes: the world list, which holds the player's points,
// and the list of bosses with rewards. The wait between them keeps the second request from
// starting while the first is still running.
engine::Task DefenceRaidQuestMenu::_ReloadAfterBossReward()
{
    Users()->RequestUpdateDefenceRaidWorldList();
    co_await defence_raid_rewards::WhileUpdating();
    Users()->RequestUpdateDefenceRaidBossRewardList(_DefenceRaidId);
    co_await defence_raid_rewards::WhileUpdating();
}

void DefenceRaidQuestMenu::OnReceiveAllPersonalReward()
{
    PlayDecide();
    StartTask(_OnReceiveAllPersonalRewardSequence(), "_OnReceiveAllPersonalRewardSequence");
}

// Claims what is on screen: ids and points are read from the rows and not from the user data, so
// the points in the message are the sum of those the player saw.
engine::Task DefenceRaidQuestMenu::_OnReceiveAllPersonalRewardSequence()
{
    std::vector<int> ids;
    // The sum is kept in 64 bits, as many rows may add up to more than a single row's int can
    // hold.
    int64_t points = 0;
    for (const Ref<engine::Node>& child : RewardBossRewardListRoot->Children())
    {
        const Ref<DefenceRaidBossRewardStatus> row = child->GetComponent<DefenceRaidBossRewardStatus>();
        // The list root is shared with the global tab, whose rows have a different component. Such
        // children are passed over.
        if (!row)
            continue;
        ids.push_back(row->DefenceRaidBossId);
        points += row->Point;
        // The test follows the push, so the request carries at most BOSS_REWARD_RECEIVE_ALL_COUNT
        // ids. Rows beyond that stay unclaimed and appear again when the list is rebuilt.
        if (std::ssize(ids) >= BOSS_REWARD_RECEIVE_ALL_COUNT)
            break;
    }
    const Ref<ConnectionWaiting> waiting = CommonHudManager::Instance()->ConnectionWaiting();
    waiting->RequestStart();
    const auto receipt = Users()->RequestDefenceRaidBossRewardReceive(_DefenceRaidId, ids);
    co_await defence_raid_rewards::WhileUpdating();
    co_await _ReloadAfterBossReward();
    waiting->RequestEnd();
    DestroyChildren(RewardBossRewardListRoot);
    _UpdateBadge();
    if (const auto world = _World())
        _UpdatePointText(world->point);
    _SetupBossRewardList(Users()->GetRewardDefenceRaidBosses(_DefenceRaidId));
    if (!receipt->IsSuccess)
    {
        defence_raid_rewards::ShowReceived(defence_raid_rewards::FailedText, defence_raid_rewards::FailedTitle);
        co_return;
    }
    // The ids and points were gathered before the request, which is why they are still available
    // although the rows they came from are gone.
    defence_raid_rewards::ShowReceived(_CreateBossRewardReceivedMessage(static_cast<int>(ids.size()), points, true),
                                       defence_raid_rewards::ReceivedTitle);
}

// The global tab -----------------------------------------------------------------------------------------------------

void DefenceRaidQuestMenu::_SetupBossBeatCountRewardList(const std::vector<Shared<UserDataRaidReward>>& rewards)
{
    DestroyChildren(RewardBossRewardListRoot);
    // The list may consist of rewards that are already claimed or not yet reached, so the number
    // of rows says nothing about the button. Only the list of claimable ids decides.
    const bool canReceive = !Users()->GetDefenceRaidBossBeatCountRewardIdsCanReceive().empty();
    if (rewards.empty())
    {
        parts::Show(RewardRewardEmptyListText, true);
        _InitializeRewardCanvas(RewardTabType::GLOBAL, canReceive);
        return;
    }
    for (const auto& reward : rewards)
    {
        const Ref<EventPointRewardStatus> row = engine::Instantiate(RewardBase, RewardBossRewardListRoot);
        row->GetNode()->SetActive(true);
        row->SetDefenceRaidBossBeatCountReward(reward);
        // One handler serves all the rows; the row passes the id of its reward, and the menu
        // claims it through the same sequence as a claim of all.
        row->SetCallback([self = Ref<DefenceRaidQuestMenu>(this)](int id) { self->_OnBossBeatCountRewardReceive(id); });
    }
    if (RewardBossRewardListScrollRect)
        RewardBossRewardListScrollRect->SetVerticalNormalizedPosition(1.0f);
    parts::Show(RewardRewardEmptyListText, false);
    _InitializeRewardCanvas(RewardTabType::GLOBAL, canReceive);
}

void DefenceRaidQuestMenu::_OnBossBeatCountRewardReceive(int rewardId)
{
    PlayDecide();
    StartTask(BossBeatCountRewardReceiveSequence({rewardId}), "BossBeatCountRewardReceiveSequence");
}

void DefenceRaidQuestMenu::OnReceiveAllGlobalReward()
{
    PlayDecide();
    StartTask(BossBeatCountRewardReceiveSequence(Users()->GetDefenceRaidBossBeatCountRewardIdsCanReceive()),
              "BossBeatCountRewardReceiveSequence");
}

// Serves both the single claim, with a list of one id, and the claim of all. The ids are taken by
// value because the caller's temporary list is gone once the coroutine has been suspended.
engine::Task DefenceRaidQuestMenu::BossBeatCountRewardReceiveSequence(std::vector<int> rewardIds)
{
    // The reply arrives through a callback while this coroutine is suspended. The results are held
    // in shared objects which the callback captures too, so they stay valid whichever of the two
    // ends first.
    auto isReceived = New<bool>(false);
    auto receivedIds = New<std::vector<int>>();
    const Ref<ConnectionWaiting> waiting = CommonHudManager::Instance()->ConnectionWaiting();
    waiting->RequestStart();
    Users()->RequestDefenceRaidBossBeatCountRewardReceive(
        _DefenceRaidId, rewardIds, [isReceived, receivedIds](bool anyReceived, const std::vector<int>& ids) {
            *isReceived = anyReceived;
            *receivedIds = ids;
        });
    co_await defence_raid_rewards::WhileUpdating();
    // These two follow-up requests run even when nothing was received. The user data comes last
    // and has to be in before _SetupItemCounterFrame, which would otherwise show the item counts
    // from before the claim.
    Users()->RequestDefenceRaidBossBeatCountRewardCount(_DefenceRaidId);
    co_await defence_raid_rewards::WhileUpdating();
    Users()->RequestUpdateUserData();
    co_await defence_raid_rewards::WhileUpdating();
    waiting->RequestEnd();
    // False either because the reply said that nothing was received or because the callback did
    // not run, as the flag starts out false.
    if (!*isReceived)
    {
        defence_raid_rewards::ShowReceived(defence_raid_rewards::FailedText, defence_raid_rewards::FailedTitle);
        co_return;
    }
    _UpdateBadge();
    _SetupBossBeatCountRewardList(Users()->GetDefenceRaidBossBeatCountRewards());
    _SetupItemCounterFrame(_Event());
    // The message lists the ids from the reply and not those requested, so a claim that was only
    // partly granted reports just what was given.
    defence_raid_rewards::ShowReceived(_CreateBossBeatCountRewardReceivedMessage(*receivedIds), "受け取り完了");
}
