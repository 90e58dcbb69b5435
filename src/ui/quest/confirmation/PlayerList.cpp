/*
 * Connects the cards of a recycling list to the list's events and keeps the selection in step with
 * them. Rows are reused for other players, so the selection is kept as a player's id and not as a
 * card. QuestMenuSupportControllerLimited fills each row with a helper and then hands the card to
 * PlayerList::Adopt.
 */
#include "ui/quest/confirmation/PlayerList.h"

#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/records/RecordLists.h"
#include "ui/character/cards/PlayerStatus.h"
#include "ui/quest/QuestScreens.h"
#include "userdata/boxes/UserDataSharedPlayer.h"

REFLECT(PlayerList, engine::Component, FIELDS(FriendMenuInfiniteScroll));
REFLECT(QuestMenuSupportControllerLimited, engine::Component, FIELDS(playerList, max));

void PlayerList::SetList()
{
    // Cleared before the rows are filled again, because Adopt compares each card with it.
    SelectedId.clear();
    FriendMenuInfiniteScroll->InitScroll(FriendMenuInfiniteScroll->ItemCount());
}

std::vector<Ref<PlayerStatus>> PlayerList::Cards() const
{
    std::vector<Ref<PlayerStatus>> cards;
    for (const Ref<engine::Node>& row : FriendMenuInfiniteScroll->ItemList())
        if (row)
            cards.push_back(row->GetComponentInChildren<PlayerStatus>(true));
    return cards;
}

// Brings the present cards in line after SelectedId has changed; cards filled later get their mark
// in Adopt.
void PlayerList::SetSelected()
{
    for (const Ref<PlayerStatus>& card : Cards())
        card->SetSelected(card->PlayerId() == SelectedId);
}

void PlayerList::SetFollow(bool follow)
{
    for (const Ref<PlayerStatus>& card : Cards())
        if (card->PlayerId() == SelectedId)
            card->SetFollow(follow);
}

void PlayerList::Adopt(PlayerStatus& card)
{
    const auto raise = [](const PlayerListEvent& event) {
        // Captures the event by reference, so listeners added later are heard too, but the list
        // has to outlive the callbacks of its cards.
        return [&event](const std::string& playerId) { event.Raise(playerId); };
    };
    card.SetButtonCallback(raise(OnClick), raise(OnClickFace), raise(OnPressStart), [this] { OnPressEnd.Raise(); });
    card.SetSelected(card.PlayerId() == SelectedId);
}

void QuestMenuSupportControllerLimited::OnPostSetupItems()
{
    // Makes room for the full number of rows, however many helpers there are: a row height of 100
    // and a max of 30 give 3000.
    GetRect()->SizeDelta.y = GetComponent<InfiniteScroll>()->ItemScale() * static_cast<float>(max);
}

void QuestMenuSupportControllerLimited::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    using namespace quest_screens;
    const auto helpers = records::Sorted(Users()->GetHelpPlayers(), &UserDataSharedPlayer::HelperOrder);
    // With 12 helpers and a max of 30, rows 0 to 11 are filled and the others switched off.
    const bool isFilled = itemCount >= 0 && itemCount < max && itemCount < std::ssize(helpers);
    obj->SetActive(isFilled);
    if (!isFilled)
        return;

    const Shared<UserDataSharedPlayer>& helper = helpers[itemCount];
    const Ref<PlayerStatus> card = obj->GetComponentInChildren<PlayerStatus>(true);
    // The player has to be set before Adopt, which reads the card's PlayerId to mark the selected
    // one.
    card->SetSharedPlayer(helper);
    playerList->Adopt(*card);
    const auto character = Master().CharacterData().GetData(helper->HelperCharacter->character_id);
    if (Category == QUEST_CATEGORY::RAID)
    {
        card->SetBonusIcon(character);
    }
    else if (Category == QUEST_CATEGORY::RANKING)
    {
        card->SetBonusIconRanking(character);
        card->SetRankingFrame(helper->IsRanker);
    }
}
