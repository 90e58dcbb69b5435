/*
 * Turns a draw-rate reply into one UserDataLottery per gacha and keeps these for lookup by gacha
 * id. The common and special halves of the reply go through the same two helpers, Rates and
 * Characters. The reply's probabilities are passed on as they come.
 */
#include "userdata/boxes/UserDataLotteryBox.h"

#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "net/api/records/RecordLists.h"
#include "net/api/records/ShopRecords.h"

namespace user_data_lottery_box
{

UserDataLottery::RarityRates Rates(const PacketObjectDataRarityLottery& rates)
{
    return {{5, rates.rarity_5}, {4, rates.rarity_4}, {3, rates.rarity_3}, {2, rates.rarity_2}};
}

// Featured characters first, then the rarest, then by job, then the newest.
std::vector<UserDataLottery::CharacterProbability> Characters(const std::vector<PacketObjectDataLottery>& listed)
{
    std::vector<UserDataLottery::CharacterProbability> characters;
    for (const auto& entry : listed)
    {
        // A character without a master data row is left out, because its rarity, name and job come
        // only from that row.
        if (const auto row = MasterDataTables::Current().CharacterData().GetData(entry.character_id))
            characters.push_back(
                {entry.character_id, entry.probability, row->rare, row->name(), row->JobType(), entry.is_pick_up});
    }
    return records::Sorted(characters, [](const auto& entry) {
        // False sorts before true and the minus signs turn the order round: a featured rarity 4
        // gives (false, -4, ...) and precedes an unfeatured rarity 5 with (true, -5, ...).
        return std::tuple(!entry.isPickup, -entry.rarity, entry.jobType, -entry.characterID);
    });
}

} // namespace user_data_lottery_box

void UserDataLotteryBox::UpdateData(const api::LotteryListReply& reply, int gachaId)
{
    using namespace user_data_lottery_box;
    // Dropping the old entry first keeps one lottery per gacha id, so asking again replaces the
    // rates.
    std::erase_if(lotteries, [gachaId](const auto& lottery) { return lottery->gacha_id == gachaId; });
    lotteries.push_back(New<UserDataLottery>(UserDataLottery{
        .gacha_id = gachaId,
        .rarityProbablitiesCommon = Rates(reply.rarity_lottery_list),
        .rarityProbablitiesSpecial = Rates(reply.special_rarity_lottery_list),
        .characterProbabilitiesCommon = Characters(reply.lottery_list),
        .characterProbabilitiesSpecial = Characters(reply.special_lottery_list),
    }));
}

Shared<UserDataLottery> UserDataLotteryBox::GetLottery(int gachaId) const
{
    return records::Find(lotteries, &UserDataLottery::gacha_id, gachaId);
}
