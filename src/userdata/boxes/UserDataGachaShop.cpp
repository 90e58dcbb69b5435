/*
 * Rebuilds the gacha, shop article and item exchange lists from server replies, and searches the
 * exchanges by remaining count or id.
 */
#include "userdata/boxes/UserDataGachaShop.h"

#include "net/api/records/RecordLists.h"
#include "net/api/records/ShopRecords.h"

void UserDataGachaShop::UpdateData(const api::GachaShopListReply& reply)
{
    // Values are matched to fields by position, so reordering the fields of UserDataGacha or
    // UserDataShopArticle would break these conversions.
    gachas = records::MapShared(reply.gachas, [](const auto& gacha) {
        return UserDataGacha{gacha.gacha_id, gacha.can_exec, gacha.remain_count, gacha.ClosedAt(), gacha.step};
    });
    shop_articles = records::MapShared(reply.shops, [](const auto& article) {
        return UserDataShopArticle{article.shop_article_id, article.can_exec, article.remain_count, article.ClosedAt()};
    });
}

void UserDataChangeItemBox::UpdateData(const api::ChangeItemListReply& reply)
{
    ChangeItems = records::MapShared(reply.change_items, [](const api::ChangeItemData& offer) {
        return UserDataChangeItem{
            .change_item_id = offer.change_item_id,
            .closed_at = offer.CloseAt(),
            .remain_count = offer.remain_count,
            .can_exec = offer.can_exec,
            .is_indefinite_period = offer.IsIndefinitePeriod(),
            .is_number_of_times_no_limit = offer.IsNumberOfTimesNoLimit(),
        };
    });
}

// Tests the remaining count alone; can_exec and closed_at are left to the caller.
std::vector<Shared<UserDataChangeItem>> UserDataChangeItemBox::FindChangeItemsValidRemainCount() const
{
    return records::Where(ChangeItems, &UserDataChangeItem::HasRemainCount, true);
}

Shared<UserDataChangeItem> UserDataChangeItemBox::GetChangeItemById(int changeItemId) const
{
    // If an id occurs more than once, the last entry wins.
    return records::FindLast(ChangeItems, &UserDataChangeItem::change_item_id, changeItemId);
}
