/*
 * Shows the cached arena opponents in a recycling list. The controller first counts the opponents
 * and sizes the scroll content, then fills a row whenever the list assigns it an index. That index
 * is also the id a row reports when pressed, so it refers to a position in the matching list, not
 * to a player.
 */
#include "ui/event/arena/ArenaOpponentListItem.h"

#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/event/arena/ArenaMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/boxes/UserDataArena.h"

REFLECT(ArenaOpponentListItem, engine::Component, FIELDS(ChallengeButton),
        OPTIONAL_FIELDS(FaceIcon, Name, RankPoint, Rank, IsNpcImage), METHODS(OnChallenge, OnDetail));
REFLECT(ArenaOpponentListControllerLimited, engine::Component, FIELDS(arenaMenu, max));

namespace arena_opponent_list_item
{
// The medium face of a character, its broken-limit picture once it has broken its limit.
Shared<engine::Sprite> FaceOf(int characterId, bool isBreak)
{
    const auto row = MasterDataSystem::Instance()->CharacterData().GetData(characterId);
    if (!row)
        return nullptr;
    return IconHolderSystem::Instance()->CharacterPlM->GetIcon(isBreak ? row->brave_image_id() : row->model_id);
}
} // namespace arena_opponent_list_item

void ArenaOpponentListItem::SetOpponent(const UserDataArenaMatchingPlayer& opponent, int id)
{
    _Id = id;
    const auto members = opponent.GetCharactersSortedPosition();
    // The first member by position supplies the face; a team without one leaves the icon
    // untouched.
    if (!members.empty() && members.front())
        parts::SetSprite(FaceIcon, [&] {
            return arena_opponent_list_item::FaceOf(members.front()->character_id, members.front()->is_break);
        });
    parts::SetText(Name, opponent.name);
    parts::SetText(Rank, "ランク " + std::to_string(opponent.rank));
    parts::SetText(RankPoint, std::to_string(opponent.point));
    parts::Show(IsNpcImage, opponent.is_npc);
}

void ArenaOpponentListItem::OnChallenge()
{
    // Calling an empty std::function throws, so a press on a row with no callback is ignored.
    if (_OnChallenge)
        _OnChallenge(_Id);
}

void ArenaOpponentListItem::OnDetail()
{
    if (_OnDetail)
        _OnDetail(_Id);
}

void ArenaOpponentListControllerLimited::OnPostSetupItems()
{
    const auto arena = UserDataSystem::Instance()->GetArenaArenaData();
    max = arena ? static_cast<int>(arena->matchingList.size()) : 0;
    // The content is as tall as all rows together: 5 opponents at an item scale of 100 give 500.
    GetComponent<engine::UiRect>()->SizeDelta.y = GetComponent<InfiniteScroll>()->ItemScale() * static_cast<float>(max);
}

void ArenaOpponentListControllerLimited::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    const auto arena = UserDataSystem::Instance()->GetArenaArenaData();
    // The list is read afresh here and may differ from the one counted at setup. If 5 were counted
    // and 3 remain, index 3 passes the max test but not the size test, and its row is hidden.
    const bool isListed = arena && itemCount >= 0 && itemCount < max && itemCount < std::ssize(arena->matchingList);
    obj->SetActive(isListed);
    if (!isListed)
        return;
    const Ref<ArenaOpponentListItem> row = obj->GetComponentInChildren<ArenaOpponentListItem>();
    row->SetOpponent(*arena->matchingList[itemCount], itemCount);
    // The menu is held by the callback and tested when the button is pressed.
    row->_OnChallenge = [menu = arenaMenu](int index) {
        if (menu)
            menu->OnChallengeOpponent(index);
    };
}
