// The arena's reward page: the rank rewards of this season and the last, received one at a time or all at once.
#include "app/overlay/ConnectionWaiting.h"
#include "core/ListExtension.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ArenaTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/event/arena/ArenaMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/InfiniteScroll.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "userdata/boxes/UserDataArena.h"

namespace arena_menu_rewards
{
// The received-rewards message names this many kinds at most.
constexpr int ListedNames = 10;

// Holds the caller until no update is running. It reports no result; receiving a reward learns its
// outcome through a callback instead.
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

// Translates the menu's season into the enum the user data system expects.
UserDataSystem::ArenaListType Season(ArenaMenu::LIST_TYPE type)
{
    return type == ArenaMenu::LIST_TYPE::NOW ? UserDataSystem::ArenaListType::NOW
                                             : UserDataSystem::ArenaListType::BEFORE;
}

void ShowTabs(const std::vector<Ref<engine::Node>>& tabs, ArenaMenu::LIST_TYPE type)
{
    // Relies on the tabs being in the order of LIST_TYPE, as the position is compared with the
    // enum's numeric value.
    for (int i = 0; i < std::ssize(tabs); ++i)
        tabs[i]->SetActive(i == static_cast<int>(type));
}

bool HasSeasonTabs(int worldId)
{
    const auto world = MasterDataSystem::Instance()->ArenaWorldData().GetData(worldId);
    // A world that is not in the master data counts as one without tabs.
    return world && world->vsplayer_type == 1;
}
} // namespace arena_menu_rewards

// Picks the box by RewardListType. It may be null, which SetupReward treats like an empty box.
Shared<UserDataArenaRewardBox> ArenaMenu::ShownRewardBox() const
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    return RewardListType == LIST_TYPE::NOW ? users->GetArenaRewardBoxData() : users->GetArenaBeforeRewardBoxData();
}

void ArenaMenu::OnRewardButton()
{
    arena_menu_rewards::Play("system_decide_01");
    RewardListType = LIST_TYPE::NOW;
    StartTask(_WaitUpdateAndSetupReward(), "_WaitUpdateAndSetupReward");
}

// Hides the footer menu, loads the reward boxes of both seasons and then opens the page. With both
// loaded, OnChangeRewardListType can switch by a redraw. _WaitBackReward brings the footer back.
engine::Task ArenaMenu::_WaitUpdateAndSetupReward()
{
    using namespace arena_menu_rewards;
    // The menu can run without the home resources, so the dock is touched only if they are there.
    if (_HomeRootResources)
        _HomeRootResources->HomeDock()->HideFooterMenu();
    Waiting()->RequestStart();
    UserDataSystem::Instance()->RequestUpdateArenaRewardBox(VsPlayerId);
    co_await WhileUpdating();
    UserDataSystem::Instance()->RequestUpdateArenaBeforeRewardBox(VsPlayerId);
    co_await WhileUpdating();
    Waiting()->RequestEnd();
    SetupReward();
    _RequestStart({CanvasType::REWARD, CanvasType::BG1});
}

void ArenaMenu::OnChangeRewardListType()
{
    arena_menu_rewards::Play("system_decide_01");
    RewardListType = RewardListType == LIST_TYPE::NOW ? LIST_TYPE::BEFORE : LIST_TYPE::NOW;
    SetupReward();
}

void ArenaMenu::SetArenaRewardTabs()
{
    arena_menu_rewards::ShowTabs(ArenaRewardTabs, RewardListType);
}

// Draws the page for the season in RewardListType from loaded data. It runs on opening, on a
// change of season and after rewards were received, so both states of each button have to be set
// each time.
void ArenaMenu::SetupReward()
{
    using namespace arena_menu_rewards;
    if (HasSeasonTabs(WorldId))
        SetArenaRewardTabs();
    else
        for (const Ref<engine::Node>& tab : ArenaRewardTabs)
            tab->SetActive(false);

    const auto& player = UserDataSystem::Instance()->GetArenaArenaData()->arenaData.arenaPlayer;
    parts::SetText(CurrentRank, "ランク " + std::to_string(player.rank));
    const auto info =
        FirstRow(MasterDataSystem::Instance()->ArenaInfo(), [&](const auto& row) { return row.world_id == WorldId; });
    if (info)
    {
        // The row with the highest rank in the world's rank group. With a border of 5000 there,
        // 5000 points are shown as MAX and 4999 as the number. If there is no such row, the points
        // are shown as they are.
        const auto top =
            IEnumerableUtility::FindMax(MasterDataSystem::Instance()->GetArenaRankByRankGroupId(info->rank_group_id),
                                        [](const auto& row) { return row->rank; });
        parts::SetText(RankRewardPoint, top && player.total_point >= top->border_point_under
                                            ? "MAX"
                                            : std::to_string(player.total_point));
    }
    const auto box = ShownRewardBox();
    parts::Show(EmptyText, !box || box->GetTotalListNum() < 1);
    // Asks for the season on show, so the button can change with the tab. OnPointRewardReceiveAll
    // makes the same query again when pressed, instead of relying on a stored list.
    const bool canReceive =
        !UserDataSystem::Instance()->GetArenaRewardIdsCanReceive(VsPlayerId, Season(RewardListType)).empty();
    RewardReceiveAllButton->SetActive(canReceive);
    RewardReceiveAllButtonDisable->SetActive(!canReceive);
    RewardList->Reflesh();
}

// The argument is sent on as a reward id, as a list of one, so single and collective receipt share
// _SendReceive. The season is fixed by the method called, not by RewardListType.
void ArenaMenu::OnReceiveReward(int index)
{
    arena_menu_rewards::Play("system_decide_01");
    _SendReceive({index}, false);
}

void ArenaMenu::OnReceiveRewardBefore(int index)
{
    arena_menu_rewards::Play("system_decide_01");
    _SendReceive({index}, true);
}

void ArenaMenu::OnPointRewardReceiveAll()
{
    using namespace arena_menu_rewards;
    Play("system_decide_01");
    _SendReceive(UserDataSystem::Instance()->GetArenaRewardIdsCanReceive(VsPlayerId, Season(RewardListType)),
                 RewardListType == LIST_TYPE::BEFORE);
}

// Sends the ids to the request of the right season and starts the wait. The outcome comes back
// through onReceive together with the ids sent, from which the message is built.
void ArenaMenu::_SendReceive(const std::vector<int>& ids, bool isBefore)
{
    const auto onReceive = [self = Ref<ArenaMenu>(this)](bool isReceived, const std::vector<int>& sent) {
        self->_CallbackRewardReceive(isReceived, sent);
    };
    if (isBefore)
        UserDataSystem::Instance()->RequestArenaBeforeRewardReceive(VsPlayerId, ids, onReceive);
    else
        UserDataSystem::Instance()->RequestArenaRewardReceive(VsPlayerId, ids, onReceive);
    // This task just keeps the waiting overlay up while the update runs; it takes no part in
    // handling the result.
    StartTask(_WaitReceive(), "_WaitReceive");
}

engine::Task ArenaMenu::_WaitReceive()
{
    arena_menu_rewards::Waiting()->RequestStart();
    co_await arena_menu_rewards::WhileUpdating();
    arena_menu_rewards::Waiting()->RequestEnd();
}

void ArenaMenu::_CallbackRewardReceive(bool is_received, const std::vector<int>& receive_ids)
{
    const Ref<Dialog> dialog = CommonHudManager::Instance()->Dialog();
    // A refusal leaves _IsReceived alone, so rewards received earlier on the same visit still
    // cause the reload on leaving.
    if (!is_received)
    {
        dialog->RequestStart("報酬を受け取れませんでした。\n開催期間を確認してください。", "OK", "", false, nullptr,
                             nullptr, "受け取り失敗");
        return;
    }
    ToAllMessge(receive_ids);
    // Noted for _WaitBackReward, which reloads the user data once on leaving instead of after each
    // receipt.
    _IsReceived = true;
    // SetupReward is handed to the dialog as its callback, so the list and the receive button are
    // redrawn after the message. Message must be built before this call.
    dialog->RequestStart(
        Message, "OK", "", false, [self = Ref<ArenaMenu>(this)] { self->SetupReward(); }, nullptr, "受け取り完了");
}

// Builds Message from the reward ids. Equal names are added up: the same item with counts 2 and 3
// becomes one line with 5. Ids without a master data row are passed over.
void ArenaMenu::ToAllMessge(const std::vector<int>& receive_ids)
{
    Message.clear();
    std::vector<std::string> names;
    std::vector<int> counts;
    bool hasCharacter = false;
    bool isAtEnd = false;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // The limit counts names, not ids, so many ids of one item still fit on one line. Once ten
    // names are listed the loop stops, even if a later id could have been added to one of them.
    for (size_t i = 0; i < receive_ids.size() && std::ssize(names) < arena_menu_rewards::ListedNames; ++i)
    {
        const auto reward = master->ArenaRankRewardGroupData().GetData(receive_ids[i]);
        if (reward)
        {
            const std::string name = reward->Name();
            const bool isCharacter = reward->MaterialType() == MATERIAL_TYPE::CHARACTER;
            const auto same = std::ranges::find(names, name);
            // Characters are left out of the adding up, so the same character received twice takes
            // two lines. names and counts run in parallel, which lets the position found in one be
            // used in the other.
            if (!isCharacter && !names.empty() && same != names.end())
                counts[same - names.begin()] += reward->count;
            else
            {
                names.push_back(name);
                counts.push_back(reward->count);
                hasCharacter = hasCharacter || isCharacter;
            }
        }
        // Tells whether the last id was reached. With twelve different items the loop stops after
        // the tenth, 10 is not 12, and the message gets \"…など\"; with exactly ten it does not. It
        // stands outside the check of the row, so an unknown last id counts as reached too.
        isAtEnd = i + 1 == receive_ids.size();
    }
    for (size_t i = 0; i < names.size(); ++i)
        Message += engine::FormatText("{0}×{1:#,0}\n", names[i], counts[i]);
    if (!isAtEnd)
        Message += "…など\n";
    Message += "を受け取りました。";
    // The note on characters already owned is added once, however many characters were received.
    if (hasCharacter)
        Message +=
            "\n\n<size=32><color=#be141bff>既に所持しているキャラクターを受け取った場合は\nそのキャラクターのラックが1"
            "上昇します。</color></size>";
}

void ArenaMenu::OnBackRewardButton()
{
    arena_menu_rewards::Play("system_cancel_01");
    StartTask(_WaitBackReward(), "_WaitBackReward");
}

// Leaves the page. If something was received, the user data and then the reward count are reloaded
// first, with the page still open under the waiting overlay.
engine::Task ArenaMenu::_WaitBackReward()
{
    using namespace arena_menu_rewards;
    // Reads the flag and clears it in one step, so a later visit on which nothing is received
    // closes without any request.
    if (std::exchange(_IsReceived, false))
    {
        Waiting()->RequestStart();
        UserDataSystem::Instance()->RequestUpdateUserData();
        co_await WhileUpdating();
        UserDataSystem::Instance()->RequestUpdateArenaRewardCount(VsPlayerId);
        co_await WhileUpdating();
        Waiting()->RequestEnd();
    }
    // Runs on both paths, and after the reload, so the badge is drawn from the new count.
    _UpdateRewardBadge();
    _RequestEnd({CanvasType::REWARD, CanvasType::BG1});
    // Matches the hiding in _WaitUpdateAndSetupReward, under the same condition. Without it the
    // footer menu would stay hidden after the page has closed.
    if (_HomeRootResources)
        _HomeRootResources->HomeDock()->UnhideFooterMenu();
}
