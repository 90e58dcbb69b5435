/*
 * Fills an item's card from its master row, or a row of member cards from the player's counts.
 * SetItem builds on SetResultItem, which draws icon and texts and tells by its result whether the
 * numbers should follow.
 */
#include "ui/character/cards/ItemStatus.h"

#include "engine/platform/TextFormat.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataUser.h"

REFLECT(ItemStatus, engine::Component,
        OPTIONAL_FIELDS(Face, Number, OwnNumber, OwnNumberLabel, Name, Detail, Price, SelectedFrame, ChildItems),
        FIELDS(NotEnoughColor));

void ItemStatus::ClearItem()
{
    parts::SetSprite(Face,
                     [] { return IconHolderSystem::Instance()->Item->GetIcon(static_cast<int>(ITEM_TYPE::ORB), 0); });
    parts::SetAll("", Number, OwnNumber, Name, Detail, Price);
    SetSelected(false);
    // -1 makes the next number count as a change. Had the card kept a 0 here, an item owned 0
    // times would find it unchanged and leave the emptied text blank.
    _OwnNumber = _Price = -1;
}

bool ItemStatus::SetResultItem(int id)
{
    const auto item = id != 0 ? MasterDataSystem::Instance()->ItemData().GetData(id) : nullptr;
    if (!item)
    {
        ClearItem();
        return false;
    }
    SetSelected(false);
    parts::SetSprite(Face, [&] { return IconHolderSystem::Instance()->Item->GetIcon(item->item_type, item->icon_id); });
    parts::SetText(Name, item->name);
    parts::SetText(Detail, item->detail);
    _MaterialId = id;
    return true;
}

void ItemStatus::SetItem(int id, int number, int own_number, bool is_valuable)
{
    if (!SetResultItem(id))
        return;
    parts::SetText(Number, engine::FormatText("×{0:#,0}", number));
    parts::Show(Number, true);
    static_cast<void>(is_valuable);
    // The exchange stores the new count and returns the old one, so showing 5 after 5 writes no
    // text.
    if (std::exchange(_OwnNumber, own_number) != own_number)
        parts::SetNumber(OwnNumber, own_number);
}

void ItemStatus::SetShopItem(int id, int number, int article_id, const std::string& article_description, int price)
{
    SetItem(id, number, 0);
    parts::SetText(Name, article_description);
    if (std::exchange(_Price, price) != price)
        parts::SetNumber(Price, price);
    _MaterialId = article_id;
}

// An empty list clears the members. Otherwise filling stops at the shorter list, so five ids on
// three cards fill three, and each member shows the count read from the player's data.
void ItemStatus::SetMultiItems(const std::vector<int>& ids, const std::string& name)
{
    if (ids.empty())
    {
        for (const Ref<ItemStatus>& member : ChildItems)
            member->ClearItem();
        return;
    }
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    for (size_t i = 0; i < ids.size() && i < ChildItems.size(); ++i)
        ChildItems[i]->SetItem(ids[i], 0, user->GetItemCount(ids[i]));
    parts::ShowFirst(ChildItems, static_cast<int>(ids.size()));
    parts::SetText(Name, name);
}

void ItemStatus::SetSelected(bool selected)
{
    parts::Show(SelectedFrame, selected);
}

void ItemStatus::OrbNotEnough(bool judge)
{
    const engine::Color color = judge ? NotEnoughColor : engine::Color::White;
    parts::SetColor(OwnNumberLabel, color);
    parts::SetColor(OwnNumber, color);
}
