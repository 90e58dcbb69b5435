#pragma once

#include "core/Core.h"
#include "masterdata/enums/QuestCategory.h"
#include "ui/framework/widgets/InfiniteScroll.h"

class PlayerStatus;

/// Reports the touches on a recycling list of players' cards, and keeps track of the selected one.
class PlayerList : public engine::Component
{
public:
    using PlayerListEvent = engine::Event<const std::string&>;

    PlayerListEvent OnClick;
    PlayerListEvent OnClickFace;
    PlayerListEvent OnPressStart;
    engine::Event<> OnPressEnd;
    Ref<InfiniteScroll> FriendMenuInfiniteScroll;
    std::string SelectedId; ///< Empty for none.

    /// Drops the selection, and has the rows made and filled anew.
    void SetList();
    void SetSelected();
    /// Not called yet: a list that marks the chosen helper as followed would call this.
    void SetFollow(bool follow);
    /// Lets a card report to this list, and shows whether it is the selected one.
    void Adopt(PlayerStatus& card);

private:
    std::vector<Ref<PlayerStatus>> Cards() const;
};

/// Fills the rows of the support list.
class QuestMenuSupportControllerLimited : public engine::UiComponent, public IInfiniteScrollSetup
{
public:
    Ref<PlayerList> playerList;
    int max = 30;
    QUEST_CATEGORY Category = QUEST_CATEGORY::STORY;

    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};
