#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// The card of an item, or a row of such cards. Every part is optional, and id 0 clears it.
class ItemStatus : public engine::Component
{
public:
    Ref<engine::Image> Face;
    Ref<engine::Text> Number, OwnNumber, OwnNumberLabel, Name, Detail, Price;
    Ref<engine::Image> SelectedFrame;
    std::vector<Ref<ItemStatus>> ChildItems;
    engine::Color NotEnoughColor = engine::Color::Red;

    /// `is_valuable` changes nothing; the callers of the valuables page pass it.
    void SetItem(int id, int number, int own_number, bool is_valuable = false);
    /// Leaves the numbers as they are. False when there is no such item.
    bool SetResultItem(int id);
    /// Not called yet: a shop row that shows an item would call this.
    void SetShopItem(int id, int number, int article_id, const std::string& article_description, int price);
    /// Fills the member cards with the player's counts of these items.
    void SetMultiItems(const std::vector<int>& ids, const std::string& name);
    void ClearItem();

    void SetSelected(bool selected);
    /// Not called yet: a row that shows too few orbs would call this.
    void OrbNotEnough(bool judge);

    /// The item last shown; for a shop item, its article.
    int MaterialId() const { return _MaterialId; }

protected:
    void OnCreated() override { SetSelected(false); }

private:
    int _MaterialId = 0;
    // What the two numbers last showed, so that a number is only written when it changes; -1 when cleared.
    int _OwnNumber = -1;
    int _Price = -1;
};
