/*
 * Fills two recycling lists, the ranked players of a season and the point breakdown of a player.
 * Both controllers ask the arena menu for the data now shown, once to count and size the content
 * and again for each row they fill. Player rows report a player id when pressed, while breakdown
 * rows use their 0-based position as id. A missing menu or missing data gives an empty list.
 */
#include "ui/event/arena/ArenaRankingListItem.h"

#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "ui/event/arena/ArenaMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/boxes/UserDataArena.h"

REFLECT(ArenaRankingListItem, engine::Component, OPTIONAL_FIELDS(FaceIcon, Name, Rank, Point, ReceiveButton),
        METHODS(OnDetail));
REFLECT(ArenaRankingDetailListItem, engine::Component, OPTIONAL_FIELDS(Rank, Point), FIELDS(HightlightColor),
        METHODS(OnDetail));
REFLECT(ArenaRankingListControllerLimited, engine::Component, FIELDS(arenaMenu, max));
REFLECT(ArenaRankingDetailListControllerLimited, engine::Component, FIELDS(arenaMenu, max));

// Looks the face up by helper_character_id; a player with is_break set gets the brave image. An
// unknown character yields null.
Shared<engine::Sprite> ArenaRankingListItem::FaceOf(const UserDataArenaRankingPlayer& player)
{
    const auto row = MasterDataSystem::Instance()->CharacterData().GetData(player.helper_character_id, true);
    if (!row)
        return nullptr;
    return IconHolderSystem::Instance()->CharacterPlM->GetIcon(player.is_break ? row->brave_image_id() : row->model_id);
}

void ArenaRankingListItem::SetRanking(const UserDataArenaRankingPlayer& player)
{
    _Id = player.player_id;
    parts::SetText(Name, player.player_name);
    parts::SetText(Rank, std::to_string(player.ranking));
    parts::SetText(Point, std::to_string(player.total_point));
    parts::SetSprite(FaceIcon, [&] { return FaceOf(player); });
}

void ArenaRankingListItem::OnDetail()
{
    if (_OnDetail)
        _OnDetail(_Id);
}

// Takes the points directly, with no breakdown object. The index counts from 0, so 0 is shown as
// 1. _Id is left as it is, unlike in the other overload.
void ArenaRankingDetailListItem::SetRanking(int index, int point, bool is_highlight)
{
    parts::SetText(Rank, std::to_string(index + 1));
    parts::SetText(Point, std::to_string(point));
    if (is_highlight)
        parts::SetColor(Point, HightlightColor);
}

void ArenaRankingDetailListItem::SetRanking(const UserDataArenaRankingPointDetail& detail, int id)
{
    _Id = id;
    parts::SetText(Rank, std::to_string(id + 1));
    // A position outside the breakdown shows 0 points: with three entries, id 3 is written as rank
    // 4 with "0".
    parts::SetText(Point,
                   id >= 0 && id < std::ssize(detail.point_detail) ? std::to_string(detail.point_detail[id]) : "0");
}

void ArenaRankingDetailListItem::OnDetail()
{
    if (_OnDetail)
        _OnDetail(_Id);
}

void ArenaRankingListControllerLimited::OnPostSetupItems()
{
    // Without a menu or a list, max and the content height both become 0.
    const auto list = arenaMenu ? arenaMenu->ShownRankingList() : nullptr;
    max = list ? static_cast<int>(list->rankingList.size()) : 0;
    GetComponent<engine::UiRect>()->SizeDelta.y = GetComponent<InfiniteScroll>()->ItemScale() * static_cast<float>(max);
}

void ArenaRankingListControllerLimited::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    const auto list = arenaMenu ? arenaMenu->ShownRankingList() : nullptr;
    // Both limits matter, because max dates from the setup while the list is fetched again and may
    // be shorter by now.
    const bool isListed = list && itemCount >= 0 && itemCount < max && itemCount < std::ssize(list->rankingList);
    obj->SetActive(isListed);
    if (!isListed)
        return;
    const Ref<ArenaRankingListItem> row = obj->GetComponentInChildren<ArenaRankingListItem>();
    row->SetRanking(*list->rankingList[itemCount]);
    // Set on each fill, since a recycled row has its player replaced; the row passes the id that
    // SetRanking has just stored.
    row->_OnDetail = [menu = arenaMenu](const std::string& id) {
        if (menu)
            menu->OnRankingDetail(id);
    };
}

void ArenaRankingDetailListControllerLimited::OnPostSetupItems()
{
    const auto detail = arenaMenu ? arenaMenu->ShownPointDetail() : nullptr;
    max = detail ? static_cast<int>(detail->point_detail.size()) : 0;
    GetComponent<engine::UiRect>()->SizeDelta.y = GetComponent<InfiniteScroll>()->ItemScale() * static_cast<float>(max);
}

void ArenaRankingDetailListControllerLimited::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    const auto detail = arenaMenu ? arenaMenu->ShownPointDetail() : nullptr;
    // The current size needs no test here, because SetRanking checks it. If 10 entries were
    // counted and 8 remain, rows 8 and 9 stay visible with "0".
    const bool isListed = detail && itemCount >= 0 && itemCount < max;
    obj->SetActive(isListed);
    if (isListed)
        obj->GetComponentInChildren<ArenaRankingDetailListItem>()->SetRanking(*detail, itemCount);
}
