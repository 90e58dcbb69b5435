/*
 * Turns a gacha row into a plan and a lottery row into chances and draws. PlanOf reads the price
 * row that fits the gacha's type and the player's step. A Lottery pairs one set of rarity rates
 * with the pool characters that those rates can reach; Draw and Chances both work from these
 * entries, so the percentages shown follow the same weights as the draws.
 */
#include "server/shops/Lottery.h"

#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ShopTables.h"

namespace server
{
namespace lottery
{

// Draw and IsEmpty look at these rarities alone, so a rarity added to RateOf must be added here
// too.
constexpr int Rarities[] = {5, 4, 3, 2};
constexpr int ChanceDecimals = 3;

// "2.500" reads "2.5", and "4.000" reads "4".
std::string PercentText(double percent)
{
    std::string text = engine::Format("{:.{}f}", percent, ChanceDecimals);
    // The text must have a decimal point, or this would eat whole digits: "10.000" stops at "10."
    // and ends as "10", but a plain "10" would become "1".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace lottery

int StepOf(const Player& player, const MasterDataGachaV2GachaRow& gacha)
{
    if (gacha.GachaType() != GACHA_TYPE::STEP)
        return 0;
    const auto found = player.GachaSteps.find(gacha.id);
    // A player with no record of this gacha is at step 1; steps count from 1.
    return found == player.GachaSteps.end() ? 1 : found->second;
}

GachaPlan PlanOf(const Player& player, int gachaId)
{
    GachaPlan plan;
    plan.Gacha = &Found(Master().GachaV2GachaData().GetData(gachaId, true), "There is no such gacha.");
    if (plan.Gacha->GachaType() == GACHA_TYPE::STEP)
    {
        plan.Step = StepOf(player, *plan.Gacha);
        const auto& price = Found(Master().GetGachaV2GachaStepData(gachaId, plan.Step), "The step has no price.");
        plan.CoinCount = price.coin_count;
        plan.Times = price.times;
        plan.GroupId = price.gacha_group_id;
        plan.AddGroupId = price.gacha_add_group_id;
        // The last step is the one with no price row after it: with rows for 1 to 3, step 3 is
        // last. A gap in the rows would end the sequence early.
        plan.IsLastStep = !Master().GetGachaV2GachaStepData(gachaId, plan.Step + 1);
        return plan;
    }
    // From here on Step stays 0, which tells Execute to record no step.
    Require(plan.Gacha->GachaType() == GACHA_TYPE::NORMAL, code::NotAllowed, "The gacha has no kind.");
    const auto& price = Found(Master().GetGachaV2GachaNormalData(gachaId), "The gacha has no price.");
    plan.CoinCount = price.coin_count;
    plan.Times = price.times;
    plan.GroupId = price.gacha_group_id;
    plan.AddGroupId = price.gacha_add_group_id;
    return plan;
}

std::vector<const MasterDataCharacterRow*> GachaPool()
{
    std::vector<const MasterDataCharacterRow*> pool;
    for (const auto& character : Master().Character())
    {
        if (character->evolved_count == 0)
            pool.push_back(character.Get());
    }
    return pool;
}

Lottery::Lottery(const LotteryRow& row, const PacketObjectDataRarityLottery& rates) : _Rates(rates)
{
    for (const MasterDataCharacterRow* character : GachaPool())
    {
        const bool isPickUp = records::Contains(row.pick_ups, character->id);
        // Characters of a rarity without a rate are left out, so they do not appear in Chances at
        // all. A character that is not picked up weighs 1.
        if (RateOf(rates, character->rare) > 0)
            _Entries.push_back({character->id, character->rare, isPickUp ? row.pick_up_weight : 1, isPickUp});
    }
}

int Lottery::RateOf(const PacketObjectDataRarityLottery& rates, int rarity)
{
    switch (rarity)
    {
    case 2: return rates.rarity_2;
    case 3: return rates.rarity_3;
    case 4: return rates.rarity_4;
    case 5: return rates.rarity_5;
    default: return 0;
    }
}

bool Lottery::IsEmpty(const PacketObjectDataRarityLottery& rates)
{
    return std::ranges::none_of(lottery::Rarities, [&](int rarity) { return RateOf(rates, rarity) > 0; });
}

int Lottery::_TotalWeight(int rarity) const
{
    int total = 0;
    for (const Entry& entry : _Entries)
        total += entry.Rarity == rarity ? entry.Weight : 0;
    return total;
}

// Draws in two stages, the rarity by its rate and then a character of that rarity by weight.
// Adding characters to a rarity therefore thins out their own chances but not the rarity's.
int Lottery::Draw(Dice& dice) const
{
    const std::vector<int> rarities(std::begin(lottery::Rarities), std::end(lottery::Rarities));
    const int rarity =
        Found(dice.Pick(rarities, [&](int rarity) { return RateOf(_Rates, rarity); }), "The lottery has no rates.");
    const std::vector<Entry> candidates = records::Where(_Entries, &Entry::Rarity, rarity);
    return Found(dice.Pick(candidates, &Entry::Weight), "A rarity of the lottery has no characters.").CharacterId;
}

std::vector<PacketObjectDataLottery> Lottery::Chances() const
{
    std::vector<PacketObjectDataLottery> chances;
    for (const Entry& entry : _Entries)
    {
        // With a rate of 5, a pick-up of weight 3 and two others of weight 1, the total is 5: the
        // pick-up gets 3 and the others 1 each. The cast keeps fractions that integer division
        // would drop. The results are percentages as long as the rates add up to 100.
        const double percent =
            static_cast<double>(RateOf(_Rates, entry.Rarity)) * entry.Weight / _TotalWeight(entry.Rarity);
        chances.push_back({entry.CharacterId, lottery::PercentText(percent), entry.IsPickUp});
    }
    return chances;
}

} // namespace server
