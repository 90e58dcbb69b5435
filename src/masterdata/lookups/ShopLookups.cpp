/*
 * Looks up gachas, shop products and banners in the loaded tables. A gacha is reached by its
 * identity id, which several rows can share, while its prices hang on the gacha id. Banners are
 * limited to the ids that the server allows. Apart from shop products, a miss is not logged and
 * shows only in the result.
 */
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/ShopTables.h"

GACHA_TYPE MasterDataTables::GetGachaV2GachaTypeByIdentityId(int identityId) const
{
    const auto gacha = FirstRow(GachaV2Gacha(), [&](const auto& row) { return row.identity_id == identityId; });
    // An unknown identity gives NONE, so callers need no null check.
    return gacha ? gacha->GachaType() : GACHA_TYPE::NONE;
}

bool MasterDataTables::GetGachaV2IsPaidOnlyByIdentityId(int identityId) const
{
    const auto gacha = FirstRow(GachaV2Gacha(), [&](const auto& row) { return row.identity_id == identityId; });
    // False can also mean that the identity is unknown.
    return gacha && gacha->is_paid_only;
}

MasterRows<MasterDataGachaV2GachaRow> MasterDataTables::GetGachaV2GachaDataByIdentityId(int identityId) const
{
    return RowsWhere(GachaV2Gacha(), [&](const auto& row) { return row.identity_id == identityId; });
}

Shared<MasterDataGachaV2GachaNormalRow> MasterDataTables::GetGachaV2GachaNormalData(int gachaId) const
{
    // The last match is taken, so where rows repeat a gacha_id the later one wins. The step and
    // info lookups do the same.
    return LastRow(GachaV2GachaNormal(), [&](const auto& row) { return row.gacha_id == gachaId; });
}

Shared<MasterDataGachaV2GachaStepRow> MasterDataTables::GetGachaV2GachaStepData(int gachaId, int step) const
{
    return LastRow(GachaV2GachaStep(), [&](const auto& row) { return row.gacha_id == gachaId && row.step == step; });
}

MasterRows<MasterDataGachaV2GachaTopRow> MasterDataTables::GetGachaV2GachaTopDataByIdentityId(int identityId) const
{
    // The pages are put in view_order, so the order of the table does not matter.
    return SortedBy(RowsWhere(GachaV2GachaTop(), [&](const auto& row) { return row.identity_id == identityId; }),
                    &MasterDataGachaV2GachaTopRow::view_order);
}

Shared<MasterDataGachaV2GachaInfoRow> MasterDataTables::GetGachaV2GachaInfoByIdentityId(int identityId) const
{
    return LastRow(GachaV2GachaInfo(), [&](const auto& row) { return row.identity_id == identityId; });
}

MasterRows<MasterDataGachaV2GachaAddRewardRow> MasterDataTables::GetGachaV2GachaAddRewards(int addGroupId) const
{
    return RowsWhere(GachaV2GachaAddReward(), [&](const auto& row) { return row.group_id == addGroupId; });
}

Shared<MasterDataShopProductRow> MasterDataTables::GetShopProductByProductId(const std::string& productId) const
{
    // The same product id may be listed for several platforms; only the Android row counts here.
    auto product = FirstRow(ShopSapphire(),
                            [&](const auto& row) { return row.platform == "android" && row.product_id == productId; });
    if (!product)
        Log::Warning("MasterData ShopSapphire product_id:{0} is not found.", productId);
    return product;
}

MasterRows<MasterDataBannerBannerRow> MasterDataTables::GetBannerByPosition(BANNER_POSITION position,
                                                                            const Ids& serverAllowedIds) const
{
    // A banner has to pass both tests: its id is among serverAllowedIds and its position is the
    // one asked for. An empty list of ids therefore shows nothing.
    return RowsWhere(RowsWithIds(BannerBanner(), serverAllowedIds),
                     [&](const auto& row) { return row.ViewPosition() == position; });
}

MasterRows<MasterDataBannerConquestRow> MasterDataTables::GetBannerConquest(const Ids& serverAllowedIds) const
{
    return RowsWithIds(BannerConquest(), serverAllowedIds);
}
