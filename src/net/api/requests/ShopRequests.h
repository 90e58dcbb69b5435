#pragma once

#include "net/api/ApiRequest.h"
#include "net/api/records/ShopRecords.h"

class PacketObjectGachaShopV2List : public ApiRequest<"/api/gacha_shop/v2/list", api::Empty, api::GachaShopListReply>
{
protected:
    // A draw or an article shows until when it is offered, which without its end would read as long over.
    bool _ParseFromJson(const engine::Json& json) override
    {
        return ApiRequest::_ParseFromJson(json) && HasMembers(json, {"gachas[].closed_at", "shops[].closed_at"});
    }
};

class PacketObjectGachaV2Execute : public ApiRequest<"/api/gacha/v2/execute", api::GachaId, api::GachaExecuteReply,
                                                     packet::Auth | packet::Transaction | packet::ProcessError>
{
};

class PacketObjectLotteryList
    : public ApiRequest<"/api/gacha_shop/v2/lottery_list", api::GachaId, api::LotteryListReply>
{
};

class PacketObjectShopBuy : public ApiRequest<"/api/shop/buy", api::ShopBuySend, api::ShopBuyReply,
                                              packet::Auth | packet::Transaction | packet::ProcessError>
{
};

class PacketObjectItemUse : public ApiRequest<"/api/item/use", api::ItemUseSend, api::Empty,
                                              packet::Auth | packet::Transaction | packet::ProcessError>
{
};

class PacketObjectChangeItemList : public ApiRequest<"/api/change_item/list", api::Empty, api::ChangeItemListReply>
{
protected:
    // An exchange without the offer that it names is none of the master table's, an exchange without its count left
    // or whether it can be made would read as one without limit, and one without its end as one that ended long ago.
    bool _ParseFromJson(const engine::Json& json) override
    {
        return ApiRequest::_ParseFromJson(json) &&
               HasMembers(json, {"change_items", "change_items[].change_item_id", "change_items[].remain_count",
                                 "change_items[].can_exec", "change_items[].closed_at"});
    }
};

class PacketObjectChangeItemChange : public ApiRequest<"/api/change_item/change", api::ChangeItemSend, api::Empty,
                                                       packet::Auth | packet::Transaction | packet::ProcessError>
{
};
