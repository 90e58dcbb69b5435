#pragma once

#include "ui/framework/menu/HudManagerBase.h"
#include "ui/framework/widgets/InfiniteScroll.h"

#include <optional>

class PlayerList;

/// Fills the rows of the followed players.
class FriendMenuFollowControllerLimited : public engine::UiComponent, public IInfiniteScrollSetup
{
public:
    Ref<PlayerList> playerList;
    int max = 30;

    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};

/// Fills the rows of the recommended players, or of those that a search found.
class FriendMenuRecommendControllerLimited : public engine::UiComponent, public IInfiniteScrollSetup
{
public:
    Ref<PlayerList> playerList;
    int max = 30;
    bool IsSearch = false;

    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};

/// The players whom the player follows, those recommended, a search by player id, and following and unfollowing.
class FriendMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        LIST,
        INPUT_ID
    };

    /// Where both lists start on opening: the top.
    static inline int ScrollPosition = 1;

    Ref<engine::InputField> InputIdInput;
    Ref<engine::Text> InputIdShortId;
    Ref<PlayerList> FollowList;
    Ref<engine::Node> RemoveFollowButton;
    Ref<engine::Node> GrayoutRemoveFollowButton;
    Ref<PlayerList> RecommendList;
    Ref<engine::Node> FollowObject;
    Ref<engine::Node> RecommendObject;
    Ref<engine::Node> RecommendAddButton;
    /// The marks under the recommendation tab and under the search tab: the view shows one, by what its rows are.
    Ref<engine::Node> RecommendTabMark;
    Ref<engine::Node> SearchTabMark;
    Ref<engine::Node> GrayoutRecommendAddButton;
    /// The follow view's, then the recommendation view's.
    std::vector<Ref<engine::ScrollView>> ScrollRect;
    Ref<engine::Node> NotFollowText;
    Ref<engine::Node> NotRecommendText;
    Ref<engine::Text> FollowCount;
    Ref<InfiniteScroll> FriendFollowInfiniteScroll;
    Ref<FriendMenuFollowControllerLimited> FriendMenuFollowLimited;
    Ref<InfiniteScroll> FriendRecommendInfiniteScroll;
    Ref<FriendMenuRecommendControllerLimited> FriendMenuRecommendLimited;

    FriendMenu() : HudManagerBase(CanvasType::INPUT_ID) {}

    void RequestStart();
    void RequestEnd() { _RequestEndAllCanvases(); }

    void OnTopBack();
    void OnTopFollow();
    void OnTopSearch();
    void OnSearchId();
    void OnInputIdBack();
    void OnInputIdSearch();
    void OnListAddFollow();
    void OnListRemoveFollow();

    /// The player id that a search text names: a decimal 64-bit number and nothing else.
    static std::optional<int64_t> ParseSearchId(const std::string& text);

private:
    engine::Task _SetUp();
    engine::Task _InitializeFollowListSequence();
    engine::Task _InitializeRecommendListSequence();
    static engine::Task AwaitIdle();
    void ClearSelection();
    void RefreshFollowCount();
    void _OnListClickCallback(const std::string& id);
    void _OnListClickFaceCallback(const std::string& id);
    void _OnListPressStartCallback(const std::string&) {}
    void _OnListPressEndCallback() {}
    void _OnFollowResult(const std::vector<std::string>& followed);
    void _RemoveFollowFollow();
    std::string SelectedName() const;

    bool _IsMenuInitialized = false;
    std::optional<std::string> _SelectPlayerId;
    bool _IsSearch = false;
};
