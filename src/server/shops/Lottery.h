#pragma once

#include "server/core/Call.h"

// The chances of a gacha and the draws made by them.
namespace server
{

// The price and lottery of one gacha row, at the step that the player has reached.
struct GachaPlan
{
    const MasterDataGachaV2GachaRow* Gacha = nullptr;
    int CoinCount = 0;
    int Times = 0;
    int GroupId = 0;
    int AddGroupId = 0;
    // 0 for a gacha without steps.
    int Step = 0;
    bool IsLastStep = false;
};

// Refuses a gacha row that has no price.
GachaPlan PlanOf(const Player& player, int gachaId);
// The step that the player's next draw of a step gacha takes; 0 for other gachas.
int StepOf(const Player& player, const MasterDataGachaV2GachaRow& gacha);

// Every character that the game lets a player obtain: the first form of each.
std::vector<const MasterDataCharacterRow*> GachaPool();

class Lottery
{
public:
    struct Entry
    {
        int CharacterId = 0;
        int Rarity = 0;
        int Weight = 1;
        bool IsPickUp = false;
    };

    Lottery(const LotteryRow& row, const PacketObjectDataRarityLottery& rates);

    static int RateOf(const PacketObjectDataRarityLottery& rates, int rarity);
    static bool IsEmpty(const PacketObjectDataRarityLottery& rates);

    // Refuses when a rarity that has a rate has no characters.
    int Draw(Dice& dice) const;
    // Each character's chance in percent, as the rates page shows it, in pool order.
    std::vector<PacketObjectDataLottery> Chances() const;

private:
    int _TotalWeight(int rarity) const;

    PacketObjectDataRarityLottery _Rates;
    std::vector<Entry> _Entries;
};

} // namespace server
