/*
 * Holds the records that gacha, shop, lottery and item exchange messages are made of. Numbers and
 * flags are given 0 or false because a plain int or bool could otherwise hold an indeterminate
 * value in a fresh record; strings and vectors start empty by themselves. The only logic is in
 * ChangeItemData, where a count of zero has to be read together with a flag.
 */
#pragma once

#include "net/api/records/CommonRecords.h"
#include "net/api/records/RequiredMembers.h"

namespace api
{

struct GachaShopListReply
{
    std::vector<PacketObjectDataGacha> gachas;
    std::vector<PacketObjectDataShop> shops;
    std::vector<PacketObjectDataActiveVipCourse> active_vips;
};

struct GachaId
{
    int gacha_id = 0;
};

// What a draw gives besides the character.
struct GachaOrb
{
    int material_type = 0;
    int material_id = 0;
    int count = 0;
};

struct GachaResult
{
    int character_id = 0;
    bool is_new = false;
    std::vector<GachaOrb> orb;
};

struct GachaExecuteReply
{
    // Every character drawn, and each orb that comes with one as what it is.
    static const required_members::Places& RequiredMembers();

    std::vector<GachaResult> result;
};

struct LotteryListReply
{
    // One record each, despite the names; only the two fields below are vectors.
    PacketObjectDataRarityLottery rarity_lottery_list;
    PacketObjectDataRarityLottery special_rarity_lottery_list;
    std::vector<PacketObjectDataLottery> lottery_list;
    std::vector<PacketObjectDataLottery> special_lottery_list;
};

struct ShopBuySend
{
    int article_id = 0;
    int quantity = 0;
};

struct ShopBuyReply
{
    // Text, unlike the result of GachaExecuteReply, which is the list of draws.
    std::string result;
    std::vector<PacketObjectDataActiveVipCourse> active_vips;
};

struct ItemUseSend
{
    int item_id = 0;
};

struct ChangeItemData
{
    int change_item_id = 0;
    std::string closed_at;
    int remain_count = 0;
    bool can_exec = false;

    // A remain_count of 0 has two readings that can_exec tells apart: with can_exec true the
    // exchange is unlimited, with false it is not. A count of 3 is never unlimited.
    bool IsNumberOfTimesNoLimit() const { return can_exec && remain_count == 0; }
    // Compares the text as it came, without parsing it, so only the exact NoTime spelling counts
    // as endless.
    bool IsIndefinitePeriod() const { return closed_at == NoTime; }
    // Does not look for NoTime itself; ask IsIndefinitePeriod first where an endless offer must be
    // told from a dated one.
    engine::DateTime CloseAt() const { return TimeOrEarliest(closed_at); }
};

struct ChangeItemListReply
{
    std::vector<ChangeItemData> change_items;
};

struct ChangeItemSend
{
    int change_item_id = 0;
    int time = 0; // How many times to exchange.
};

} // namespace api
