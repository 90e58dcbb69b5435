/*
 * Lists the fields of the shop, gacha, lottery and item exchange records for reflection, and names
 * the places that a gacha answer has to fill. A field added to a struct in the header takes no
 * part in reflection until it is added here too.
 */
#include "net/api/records/ShopRecords.h"

REFLECT(api::GachaShopListReply, void, FIELDS(gachas, shops, active_vips));
REFLECT(api::GachaId, void, FIELDS(gacha_id));
REFLECT(api::GachaOrb, void, FIELDS(material_type, material_id, count));
REFLECT(api::GachaResult, void, FIELDS(character_id, is_new, orb));
REFLECT(api::GachaExecuteReply, void, FIELDS(result));
REFLECT(api::LotteryListReply, void,
        FIELDS(rarity_lottery_list, special_rarity_lottery_list, lottery_list, special_lottery_list));
REFLECT(api::ShopBuySend, void, FIELDS(article_id, quantity));
REFLECT(api::ShopBuyReply, void, FIELDS(result, active_vips));
REFLECT(api::ItemUseSend, void, FIELDS(item_id));
REFLECT(api::ChangeItemData, void, FIELDS(change_item_id, closed_at, remain_count, can_exec));
REFLECT(api::ChangeItemListReply, void, FIELDS(change_items));
REFLECT(api::ChangeItemSend, void, FIELDS(change_item_id, time));

const required_members::Places& api::GachaExecuteReply::RequiredMembers()
{
    // Built on the first call and shared by later ones. The places are plain strings, so renaming
    // a field does not rename them: change both together. For two draws with one and three orbs,
    // the last place covers four counts. A missing is_new is not listed.
    static const required_members::Places places = {"result[].character_id", "result[].orb[].material_type",
                                                    "result[].orb[].material_id", "result[].orb[].count"};
    return places;
}
