/*
 * Runs the friend screen as two views, followed players and recommended or found ones. Each view
 * is refilled by a task that sends a request, waits until UserDataSystem has stopped updating,
 * then sets the row limit and rebuilds the list. Clicks in either list set one shared selection,
 * which the follow and unfollow buttons act on. A search reuses the recommendation task with
 * _IsSearch raised for a single run.
 */
#include "ui/collection/friend/FriendMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Widgets.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/PlayerStatus.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/quest/confirmation/PlayerList.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataSharedPlayer.h"

REFLECT(FriendMenuFollowControllerLimited, engine::Component, FIELDS(playerList, max));
REFLECT(FriendMenuRecommendControllerLimited, engine::Component, FIELDS(playerList, max, IsSearch));
REFLECT(FriendMenu, HudManagerBase,
        FIELDS(InputIdInput, InputIdShortId, FollowList, RemoveFollowButton, GrayoutRemoveFollowButton, RecommendList,
               FollowObject, RecommendObject, RecommendAddButton, GrayoutRecommendAddButton, ScrollRect, NotFollowText,
               NotRecommendText, FollowCount, FriendFollowInfiniteScroll, FriendMenuFollowLimited,
               FriendRecommendInfiniteScroll, FriendMenuRecommendLimited, RecommendTabMark, SearchTabMark),
        METHODS(OnTopBack, OnTopFollow, OnTopSearch, OnSearchId, OnInputIdBack, OnInputIdSearch, OnListAddFollow,
                OnListRemoveFollow));

namespace friend_menu
{

/// Below this many, the recommendations are asked for again at once.
constexpr int FewestRecommendations = 6;

void Decide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

void Cancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
}

// Callers that only inform leave onOk out; those reporting a changed follow pass the list reload,
// which then waits for the player's OK.
void Tell(const std::string& message, const std::string& title, const std::string& ok, std::function<void()> onOk = {})
{
    CommonHudManager::Instance()->Dialog()->RequestStart(message, ok, "", false, std::move(onOk), {}, title);
}

// Empty while there is no user data. A search text that parses is never empty, so it then cannot
// match the player's own id.
std::string OwnShortId()
{
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    return user ? std::to_string(user->player->short_id) : "";
}

// Fills or hides one scroll row. With max 30 and 12 players, indices 0 to 11 are filled and 12
// onwards, like negative ones, are hidden, so a recycled row shows no stale player.
void FillRow(PlayerList& list, const UserDataSystem::SharedPlayers& players, int max, int index,
             const Ref<engine::Node>& row)
{
    const bool isFilled = index >= 0 && index < max && index < std::ssize(players);
    row->SetActive(isFilled);
    if (!isFilled)
        return;
    const Ref<PlayerStatus> card = row->GetComponentInChildren<PlayerStatus>(true);
    card->SetSharedPlayer(players[index]);
    list.Adopt(*card);
}

} // namespace friend_menu

// Sizes the content for max rows: an item scale of 100 and 12 rows give a height of 1200. max must
// therefore be set before the items are set up.
void FriendMenuFollowControllerLimited::OnPostSetupItems()
{
    GetRect()->SizeDelta.y = GetComponent<InfiniteScroll>()->ItemScale() * static_cast<float>(max);
}

void FriendMenuFollowControllerLimited::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    friend_menu::FillRow(*playerList, UserDataSystem::Instance()->GetFollowPlayers(), max, itemCount, obj);
}

void FriendMenuRecommendControllerLimited::OnPostSetupItems()
{
    GetRect()->SizeDelta.y = GetComponent<InfiniteScroll>()->ItemScale() * static_cast<float>(max);
}

// The source is chosen again for each row, so IsSearch and max have to describe the same list.
void FriendMenuRecommendControllerLimited::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    friend_menu::FillRow(*playerList, IsSearch ? users->GetRecentSearchPlayers() : users->GetFriendRecommendPlayers(),
                         max, itemCount, obj);
}

// Accepts plain ASCII digits only, so "-5", " 12" and full-width digits give no id. The empty test
// is needed because all_of is true for an empty text.
std::optional<int64_t> FriendMenu::ParseSearchId(const std::string& text)
{
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return engine::ParseInt64(text);
}

void FriendMenu::RequestStart()
{
    // exchange returns the old flag, so the callbacks are added on the first opening only. Adding
    // them again would make one click run its handler twice.
    if (!std::exchange(_IsMenuInitialized, true))
    {
        for (const Ref<PlayerList>& list : {FollowList, RecommendList})
        {
            list->OnClick.Add(this, &FriendMenu::_OnListClickCallback);
            list->OnClickFace.Add(this, &FriendMenu::_OnListClickFaceCallback);
            list->OnPressStart.Add(this, &FriendMenu::_OnListPressStartCallback);
            list->OnPressEnd.Add(this, &FriendMenu::_OnListPressEndCallback);
        }
        parts::SetText(FollowCount, "0");
    }
    FollowList->SelectedId.clear();
    RecommendList->SelectedId.clear();
    StartTask(_SetUp());
    for (const Ref<engine::ScrollView>& view : ScrollRect)
        view->SetVerticalNormalizedPosition(static_cast<float>(ScrollPosition));
}

engine::Task FriendMenu::_SetUp()
{
    // The canvases are requested only after the follow list has been filled, so the menu does not
    // open on an empty list.
    co_await _InitializeFollowListSequence();
    _RequestStart({CanvasType::ROOT, CanvasType::LIST});
}

// Waits until UserDataSystem has no update running, whichever request caused it, and shows the
// spinner meanwhile.
engine::Task FriendMenu::AwaitIdle()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    // Read once and kept, so that the spinner's end matches its start. Asking again after the wait
    // would give false and leave the spinner running.
    const bool isBusy = users->IsUpdating();
    if (isBusy)
        spinner->RequestStart();
    co_await engine::While([users] { return users->IsUpdating(); });
    if (isBusy)
        spinner->RequestEnd();
}

// Resets the selection and the add-button pair. The remove-button pair is reset by the follow list
// task instead.
void FriendMenu::ClearSelection()
{
    _SelectPlayerId.reset();
    parts::Hide(RecommendAddButton);
    parts::Show(GrayoutRecommendAddButton, true);
}

void FriendMenu::RefreshFollowCount()
{
    parts::SetText(FollowCount, std::to_string(UserDataSystem::Instance()->CountFollowPlayers()));
}

engine::Task FriendMenu::_InitializeFollowListSequence()
{
    ClearSelection();
    parts::Hide(NotRecommendText, RecommendObject, RemoveFollowButton);
    parts::Show(FollowObject, true);
    parts::Show(GrayoutRemoveFollowButton, true);
    UserDataSystem::Instance()->RequestUpdateFriendListFollow();
    co_await AwaitIdle();

    // Counted after the wait, so that it includes the update just requested.
    const int count = UserDataSystem::Instance()->CountFollowPlayers();
    FriendFollowInfiniteScroll->GetNode()->SetActive(true);
    // Set before SetList, because the content height and the row filling both read it.
    FriendMenuFollowLimited->max = count;
    FollowList->SetList();
    parts::Show(NotFollowText, count == 0);
    RefreshFollowCount();
}

engine::Task FriendMenu::_InitializeRecommendListSequence()
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // Passes true for 5 or fewer known recommendations and false from 6 up.
    users->RequestUpdateFriendRecommend(users->CountRecommendPlayers() < friend_menu::FewestRecommendations);
    co_await AwaitIdle();

    // The views are swapped after the wait, so the previous list stays visible while the request
    // runs.
    ClearSelection();
    parts::Hide(NotFollowText, FollowObject);
    parts::Show(RecommendObject, true);
    FriendRecommendInfiniteScroll->GetNode()->SetActive(true);
    const int recommended = users->CountRecommendPlayers();
    // The default limit, which a successful search replaces: with 20 recommended players and 1
    // found, max ends as 1.
    FriendMenuRecommendLimited->max = recommended;
    parts::Show(NotRecommendText, recommended == 0);
    if (_IsSearch)
    {
        const int found = static_cast<int>(users->GetRecentSearchPlayers().size());
        if (found > 0)
        {
            FriendMenuRecommendLimited->max = found;
            parts::Hide(NotRecommendText);
        }
        else
        {
            friend_menu::Tell("検索したプレイヤーは\n見つかりませんでした。", "プレイヤーがいません", "OK");
            // With nothing found the view falls back to the recommendations. The flag has to drop
            // before it is copied to the row controller, or the rows would read the empty search
            // result.
            _IsSearch = false;
        }
    }
    // Has to precede SetList, since the rows pick their source by this flag.
    FriendMenuRecommendLimited->IsSearch = _IsSearch;
    parts::Show(SearchTabMark, _IsSearch);
    parts::Show(RecommendTabMark, !_IsSearch);
    RecommendList->SetList();
    // A search counts for one run; pressing the tab afterwards shows recommendations again.
    _IsSearch = false;
    RefreshFollowCount();
}

void FriendMenu::OnTopBack()
{
    friend_menu::Cancel();
    _RequestEndAllCanvases();
}

void FriendMenu::OnTopFollow()
{
    friend_menu::Decide();
    StartTask(_InitializeFollowListSequence());
}

void FriendMenu::OnTopSearch()
{
    friend_menu::Decide();
    StartTask(_InitializeRecommendListSequence());
}

void FriendMenu::OnSearchId()
{
    friend_menu::Decide();
    parts::SetText(InputIdShortId, friend_menu::OwnShortId());
    _RequestStart(CanvasType::INPUT_ID);
}

void FriendMenu::OnInputIdBack()
{
    friend_menu::Cancel();
    _RequestEnd(CanvasType::INPUT_ID);
}

// Anything but another player's id is refused here, so that nothing unchecked reaches the server.
void FriendMenu::OnInputIdSearch()
{
    friend_menu::Decide();
    const std::string text = InputIdInput->GetText();
    const std::optional<int64_t> shortId = ParseSearchId(text);
    // The player's own id is refused by comparing the typed text with its decimal form. The input
    // canvas stays open for another try.
    if (!shortId || text == friend_menu::OwnShortId())
    {
        friend_menu::Tell("探したいプレイヤーIDを入力してください", "入力エラー", "はい");
        return;
    }
    // Sent before the task starts, so that the task's wait covers the search as well as the
    // recommendations.
    UserDataSystem::Instance()->RequestPlayerSearch(*shortId);
    _RequestEnd(CanvasType::INPUT_ID);
    _IsSearch = true;
    StartTask(_InitializeRecommendListSequence());
}

// Makes the clicked player the selection for both views. The add button is usable only if that
// player isn't followed yet; otherwise its grey version is shown.
void FriendMenu::_OnListClickCallback(const std::string& id)
{
    friend_menu::Decide();
    _SelectPlayerId = id;
    if (const Shared<UserDataSharedPlayer> player = UserDataSystem::Instance()->GetSharedPlayer(id))
    {
        parts::Show(RecommendAddButton, !player->IsFollow);
        parts::Show(GrayoutRecommendAddButton, player->IsFollow);
    }
    parts::Show(RemoveFollowButton, true);
    parts::Hide(GrayoutRemoveFollowButton);
    // Both lists get the id, so that the highlight agrees when the same player appears in each.
    for (const Ref<PlayerList>& list : {FollowList, RecommendList})
    {
        list->SelectedId = id;
        list->SetSelected();
    }
}

void FriendMenu::_OnListClickFaceCallback(const std::string& id)
{
    friend_menu::Decide();
    if (const Shared<UserDataSharedPlayer> player = UserDataSystem::Instance()->GetSharedPlayer(id))
        CommonHudManager::Instance()->CharacterStatusMenu()->RequestStart(player);
}

// Gives an empty name when nobody is selected or the player's data is not available.
std::string FriendMenu::SelectedName() const
{
    const auto player = _SelectPlayerId ? UserDataSystem::Instance()->GetSharedPlayer(*_SelectPlayerId) : nullptr;
    return player && player->Player ? player->Player->name : "";
}

void FriendMenu::OnListAddFollow()
{
    friend_menu::Decide();
    if (!_SelectPlayerId)
        friend_menu::Tell("ユーザーを選択してください", "フォローできません", "はい");
    else
    {
        // The answer arrives later through the callback, so the menu is checked before it is used.
        UserDataSystem::Instance()->RequestAddFollow(*_SelectPlayerId,
                                                     [self = Ref<FriendMenu>(this)](const auto& followed, const auto&) {
                                                         if (self)
                                                             self->_OnFollowResult(followed);
                                                     });
    }
    // Clears the search field whether or not a request was sent.
    InputIdInput->SetText("");
}

// An empty list means that nobody was followed. Otherwise the first id names the player in the
// notice, and the recommendations are reloaded once it is confirmed.
void FriendMenu::_OnFollowResult(const std::vector<std::string>& followed)
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    if (!followed.empty())
    {
        const auto player = users->GetSharedPlayer(followed.front());
        const std::string name = player && player->Player ? player->Player->name : "";
        friend_menu::Tell(name + "を\nフォローしました。", "フォローする", "はい", [self = Ref<FriendMenu>(this)] {
            if (self)
                self->StartTask(self->_InitializeRecommendListSequence());
        });
        return;
    }
    // The result carries no reason here, so it is derived from the player's own count: at
    // PLAYER_MAX_FOLLOW the player's list is full, below it the other player's followers are taken
    // to be full.
    const bool isFull = users->CountFollowPlayers() >= DEFINES::PLAYER_MAX_FOLLOW;
    friend_menu::Tell(isFull ? "フォローできる最大値に達しています \r\n フォローリストを整理してください"
                             : "相手のフォロワー数がいっぱいです",
                      "フォローできません", "はい");
    ClearSelection();
}

void FriendMenu::OnListRemoveFollow()
{
    friend_menu::Decide();
    if (!_SelectPlayerId)
    {
        friend_menu::Tell("ユーザーを選択してください", "フォローを外せません", "はい");
        return;
    }
    // Nothing is removed until this question is confirmed; the callback then does the removal.
    CommonHudManager::Instance()->Dialog()->RequestStart(
        SelectedName() + "を\nフォローから外してよろしいですか？", true,
        [self = Ref<FriendMenu>(this)] {
            if (self)
                self->_RemoveFollowFollow();
        },
        {}, "フォローを外す");
}

void FriendMenu::_RemoveFollowFollow()
{
    // Taken before the request, so that the notice doesn't depend on what the removal changes in
    // the player data.
    const std::string name = SelectedName();
    UserDataSystem::Instance()->RequestRemoveFollow(*_SelectPlayerId);
    // Confirming the notice reloads the follow list, which also clears the selection and greys out
    // the remove button.
    friend_menu::Tell(name + "を\nフォローから外しました。", "フォローを外す", "OK", [self = Ref<FriendMenu>(this)] {
        if (self)
            self->StartTask(self->_InitializeFollowListSequence());
    });
}
