/*
 * Combines master data rows with the player's own data: worn equipment, sphere costs, raid
 * bonuses, gacha and shop offers, and opened conversations. Most lookups start from ids the player
 * holds or the server offers, fetch the matching rows and pass over those without one. The three
 * raid kinds share one path, in which an icon lookup asks for each open event whether its bonus
 * still shows, and that depends on the event's world in the player's world data.
 */
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/DefenceRaidTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/RaidTables.h"
#include "masterdata/tables/ShopTables.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/UserDataSystem.h"
#include "userdata/UserDataEquipment.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/boxes/UserDataConversation.h"
#include "userdata/boxes/UserDataGachaShop.h"
#include "userdata/boxes/UserDataWorldChunk.h"

namespace player_lookups
{
void AddItems(MasterDataSystem::ItemsById& items, const SphereCost& cost)
{
    // May be called on a map that already has entries. try_emplace inserts the empty item only for
    // a new id, and the count is added either way: 3 of a material in the map and 2 in the cost
    // make 5.
    for (const auto& [id, material] : cost.Materials)
    {
        const UserDataItem empty{.material_id = id, .material_type = material.material_type};
        items.try_emplace(id, empty).first->second.count += material.count;
    }
}

template <class Event>
bool ShowsBonus(const Shared<Event>& event, const Shared<UserDataWorldChunk>& worlds)
{
    // The event's row leads to its world, since the chunk is keyed by world id and not by event
    // id. Without a row the lookup is for world 0, and without a chunk there is no world at all.
    const auto world = worlds ? worlds->GetWorld(event ? event->world_id : 0) : nullptr;
    // The bonus shows only until the reward opens; a world the player's data lacks shows none.
    return world && !world->is_reward_open;
}

// Works for all three raid kinds. Their tables name the event and icon columns differently, so the
// caller passes them as member pointers.
template <class Bonus, class IsEnabled>
int BonusIcon(const MasterRows<Bonus>& bonuses, int Bonus::* eventId, int Bonus::* icon, int identityId,
              const std::vector<int>& openIds, IsEnabled isEnabled)
{
    int found = 0;
    for (const int id : openIds)
    {
        // If several rows match the same event and character, the first one decides.
        const auto bonus =
            FirstRow(bonuses, [&](const Bonus& row) { return row.*eventId == id && row.identity_id == identityId; });
        // The loop does not stop at a match, so a later open event overrides an earlier one. If
        // events 4 and 7 both give this character a bonus and are listed in that order, the icon
        // of 7 is returned; with no match it is 0.
        if (bonus && isEnabled(id))
            found = (*bonus).*icon;
    }
    return found;
}
} // namespace player_lookups

bool MasterDataSystem::IsMultiRoomLeaderFrame(const std::vector<Shared<UserDataEquipment>>& equipments) const
{
    return std::ranges::any_of(equipments, [this](const Shared<UserDataEquipment>& worn) {
        // Null entries in the list are passed over, and an item without a row simply does not
        // count.
        const auto row = worn ? EquipmentData().GetData(worn->equipment_id, /*noWarning=*/true) : nullptr;
        return row && row->multi_lobby_effect_id > 0;
    });
}

MasterDataSystem::ItemsById MasterDataSystem::FindAllSphereRequiredMaterialsBySphereIds(const Ids& sphereIds) const
{
    ItemsById items;
    player_lookups::AddItems(items, CalculateSphereCost(sphereIds));
    return items;
}

void MasterDataSystem::FindAllLimitBreakSphereRequiredMaterialsBySphereIds(const Ids& sphereIds, int& requiredGold,
                                                                           ItemsById& requiredMaterials,
                                                                           int& requiredDuplicatePoint) const
{
    const SphereCost cost = CalculateLimitBreakSphereCost(sphereIds);
    // Gold, points and materials are added to what the caller passes in, so several calls can
    // build one total. The caller must set the numbers before the first call.
    requiredGold += cost.Gold;
    requiredDuplicatePoint += cost.DuplicatePoint;
    player_lookups::AddItems(requiredMaterials, cost);
}

bool MasterDataSystem::IsRaidBonusCharacterEnable(int raidId) const
{
    // The id may belong to no row, which is an ordinary "no" here, hence the lookup without a
    // warning.
    return player_lookups::ShowsBonus(RaidInfoData().GetData(raidId, /*noWarning=*/true),
                                      UserDataSystem::Instance()->GetRaidWorldChunkData());
}

bool MasterDataSystem::IsRankingRaidBonusCharacterEnable(int vsraidId) const
{
    return player_lookups::ShowsBonus(RankingInfoData().GetData(vsraidId, /*noWarning=*/true),
                                      UserDataSystem::Instance()->GetRankingWorldChunkData());
}

bool MasterDataSystem::IsDefenceRaidBonusCharacterEnable(int raidId) const
{
    return player_lookups::ShowsBonus(DefenceRaidDefenceRaidData().GetData(raidId, /*noWarning=*/true),
                                      UserDataSystem::Instance()->GetDefenceRaidWorldChunkData());
}

int MasterDataSystem::FindRaidBonusCharacterIcon(int identityId, const Ids& openRaidIds) const
{
    using Row = MasterDataRaidBonusCharacterRow;
    return player_lookups::BonusIcon(RaidBonusCharacter(), &Row::raid_id, &Row::bonus_icon_type, identityId,
                                     openRaidIds, [this](int id) { return IsRaidBonusCharacterEnable(id); });
}

int MasterDataSystem::FindRankingRaidBonusCharacterIcon(int identityId, const Ids& openVsraidIds) const
{
    using Row = MasterDataRankingBonusCharacterRow;
    return player_lookups::BonusIcon(RankingBonusCharacter(), &Row::vsraid_id, &Row::bonus_icon_type, identityId,
                                     openVsraidIds, [this](int id) { return IsRankingRaidBonusCharacterEnable(id); });
}

int MasterDataSystem::FindDefenceRaidBonusCharacterIcon(int identityId, const Ids& openDefenceRaidIds) const
{
    using Row = MasterDataDefenceRaidBonusCharacterRow;
    return player_lookups::BonusIcon(DefenceRaidBonusCharacter(), &Row::defence_raid_id, &Row::icon_type, identityId,
                                     openDefenceRaidIds,
                                     [this](int id) { return IsDefenceRaidBonusCharacterEnable(id); });
}

MasterRows<MasterDataGachaV2GachaInfoRow> MasterDataSystem::GetGachaV2GachaInfoByGachaList(
    const std::vector<Shared<UserDataGacha>>& gachas) const
{
    MasterRows<MasterDataGachaV2GachaInfoRow> pages;
    for (const auto& offer : gachas)
    {
        const auto gacha = GachaV2GachaData().GetData(offer->id);
        // The offer leads to its gacha, and the gacha's identity_id to the page.
        const auto page = gacha ? GachaV2GachaInfoData().GetData(gacha->identity_id) : nullptr;
        // Several gachas can share a page, which is listed once, where it first turns up: offers
        // with identities 8, 8 and 9 give the pages 8 and 9.
        if (page && std::ranges::find(pages, page) == pages.end())
            pages.push_back(page);
    }
    return pages;
}

MasterDataSystem::ShopArticles MasterDataSystem::GetShopArticleByShopList(const ShopOffers& offers) const
{
    ShopArticles articles;
    for (const auto& offer : offers)
    {
        // An offer without a row is left out, so the result can be shorter than the offers; the
        // rest keep their order.
        if (const auto article = ShopArticleData().GetData(offer->id))
            articles.push_back(article);
    }
    return articles;
}

MasterDataSystem::ShopArticles MasterDataSystem::GetShopArticleByVipList(const ShopOffers& offers) const
{
    return RowsWhere(GetShopArticleByShopList(offers), [](const auto& row) { return row.is_vip; });
}

MasterDataSystem::ShopArticles MasterDataSystem::GetShopArticleByPackList(const ShopOffers& offers) const
{
    // The exact opposite of the VIP filter, so each article found belongs to one of the two lists
    // and not to both.
    return RowsWhere(GetShopArticleByShopList(offers), [](const auto& row) { return !row.is_vip; });
}

MasterDataSystem::ShopArticles MasterDataSystem::GetRankpackPopUpShopArticleByShopList(const ShopOffers& offers) const
{
    return SortedBy(
        RowsWhere(GetShopArticleByShopList(offers), [](const auto& row) { return row.limit_player_rank > 0; }),
        &MasterDataShopArticleRow::limit_player_rank);
}

MasterDataSystem::Conversations MasterDataSystem::GetConversationInfoLimitedListById(
    CONVERSATION_DEFINE::CALL_TYPE callType) const
{
    const auto opened = UserDataSystem::Instance()->GetConversationOpenList();
    Conversations found;
    // The outer loop runs over the table, so the result follows the table's order and not the
    // order in which conversations were opened.
    for (const auto& row : ConversationInfo())
    {
        for (const auto& entry : opened)
        {
            // The id alone is not enough: an entry opened for another call type does not bring in
            // the row.
            if (entry->id == row->id && entry->call_id == static_cast<int>(callType))
                found.push_back(row);
        }
    }
    return found;
}
