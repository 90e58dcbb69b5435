/*
 * Shows the rank rewards of a season in a recycling list and passes a press on the receive button
 * to the arena menu. The controller takes ids and states from the shown reward box, and the row
 * looks up the picture, name, amount and required rank in the master data. Rows are reused, so a
 * fill has to overwrite what the previous reward left behind.
 */
#include "ui/event/arena/ArenaRewardListItem.h"

#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ArenaTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "ui/event/arena/ArenaMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/boxes/UserDataArena.h"

// SetReward dereferences ReceiveButton and ReceivedImage directly, so both must be bound. The
// optional parts are reached only through the parts helpers.
REFLECT(ArenaRewardListItem, engine::Component, FIELDS(ReceiveButton, ReceivedImage),
        OPTIONAL_FIELDS(Sapphire, Gold, Item, IconBase, FaceIcon, Name, Rank, Point, Count), METHODS(OnReceive));
REFLECT(ArenaRewardListControllerLimited, engine::Component, FIELDS(arenaMenu, max));

void ArenaRewardListItem::SetReward(int rewardId, ARENA_REWARD_TYPE type)
{
    _Id = rewardId;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    const auto reward = master->ArenaRankRewardGroupData().GetData(rewardId);
    if (!reward)
        return;
    // The reward does not name its rank, so the rank is found backwards, as the first one paying
    // out this reward's group. With no match the rank and point texts are not written.
    const auto rank =
        FirstRow(master->ArenaRank(), [&](const auto& row) { return row.reward_group_id == reward->group_id; });
    // The format groups thousands, so 1500 becomes "×1,500".
    const std::string count = engine::FormatText("×{0:#,0}", reward->count);
    // Sets all five parts on each call, so that a row that showed gold before does not keep the
    // gold picture under an item.
    const auto show = [&](bool sapphire, bool gold, bool item, bool base, bool face) {
        parts::Show(Sapphire, sapphire);
        parts::Show(Gold, gold);
        parts::Show(Item, item);
        parts::Show(IconBase, base);
        parts::Show(FaceIcon, face);
    };
    switch (reward->MaterialType())
    {
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB:
        show(false, false, true, true, false);
        if (const auto item = master->ItemData().GetData(reward->material_id))
            parts::SetSprite(Item, [&] { return icons->Item->GetIcon(item->item_type, item->icon_id); });
        parts::SetText(Name, reward->Name());
        parts::SetText(Count, count);
        break;
    case MATERIAL_TYPE::EQUIPMENT:
        // Equipment and characters use FaceIcon without IconBase, where items use Item on top of
        // it. The count is blanked because a reused row may still hold one.
        show(false, false, false, false, true);
        if (const auto equipment = master->EquipmentData().GetData(reward->material_id))
            parts::SetSprite(FaceIcon, [&] { return icons->Equipment->GetIcon(equipment->icon_id); });
        parts::SetText(Name, reward->Name());
        parts::SetText(Count, "");
        break;
    case MATERIAL_TYPE::CHARACTER:
        show(false, false, false, false, true);
        if (const auto character = master->CharacterData().GetData(reward->material_id))
            parts::SetSprite(FaceIcon, [&] { return icons->CharacterPlM->GetIcon(character->model_id); });
        parts::SetText(Name, reward->Name());
        parts::SetText(Count, "");
        break;
    case MATERIAL_TYPE::GOLD:
        show(false, true, false, true, false);
        parts::SetText(Name, "ゴールド");
        parts::SetText(Count, count);
        break;
    case MATERIAL_TYPE::FREE_COIN:
        show(true, false, false, true, false);
        parts::SetText(Name, "サファイア");
        parts::SetText(Count, count);
        break;
    // A kind that a rank never pays leaves the row as it was.
    default: break;
    }
    if (rank)
    {
        parts::SetText(Rank, "必要ランク " + std::to_string(rank->rank));
        parts::SetText(Point, std::to_string(rank->border_point_under) + "pt");
    }
    // A CHALLENGE reward shows neither the button nor the received mark.
    ReceiveButton->SetActive(type == ARENA_REWARD_TYPE::UNRECEIVED);
    ReceivedImage->SetActive(type == ARENA_REWARD_TYPE::RECEIVED);
}

void ArenaRewardListItem::OnReceive()
{
    if (_OnReceive)
        _OnReceive(_Id);
}

void ArenaRewardListControllerLimited::OnPostSetupItems()
{
    const auto box = arenaMenu ? arenaMenu->ShownRewardBox() : nullptr;
    max = box ? box->GetTotalListNum() : 0;
    GetComponent<engine::UiRect>()->SizeDelta.y = GetComponent<InfiniteScroll>()->ItemScale() * static_cast<float>(max);
}

void ArenaRewardListControllerLimited::OnUpdateItem(int itemCount, Ref<engine::Node> obj)
{
    const auto box = arenaMenu ? arenaMenu->ShownRewardBox() : nullptr;
    const bool isListed = box && itemCount >= 0 && itemCount < max && itemCount < box->GetTotalListNum();
    obj->SetActive(isListed);
    if (!isListed)
        return;
    const Ref<ArenaRewardListItem> row = obj->GetComponentInChildren<ArenaRewardListItem>();
    // The cast relies on the box numbering its states in the enum's order: 0 is UNRECEIVED, 1 is
    // CHALLENGE and 2 is RECEIVED.
    const auto type = static_cast<ArenaRewardListItem::ARENA_REWARD_TYPE>(box->GetRewardType(itemCount));
    row->SetReward(box->GetRewardId(itemCount), type);
    // The menu needs no null test here, since a listed row implies a box that came from it. The
    // list type is captured at fill time, so a press goes to the receive method of the list this
    // row was filled from, even if the menu has switched since.
    const bool isNow = arenaMenu->RewardListType == ArenaMenu::LIST_TYPE::NOW;
    row->_OnReceive = [menu = arenaMenu, isNow](int id) {
        if (!menu)
            return;
        if (isNow)
            menu->OnReceiveReward(id);
        else
            menu->OnReceiveRewardBefore(id);
    };
}
