#pragma once

#include "core/Core.h"
#include "masterdata/enums/JobType.h"

namespace api
{
struct LotteryListReply;
} // namespace api

// The published draw rates of one gacha.
class UserDataLottery
{
public:
    // Highest rarity first.
    using RarityRates = std::map<int, int, std::greater<>>;

    struct CharacterProbability
    {
        int characterID = 0;
        std::string probability;
        int rarity = 0;
        std::string name;
        JOB_TYPE jobType = JOB_TYPE::NONE;
        bool isPickup = false;
    };

    int gacha_id = 0;
    RarityRates rarityProbablitiesCommon;
    RarityRates rarityProbablitiesSpecial;
    std::vector<CharacterProbability> characterProbabilitiesCommon;
    std::vector<CharacterProbability> characterProbabilitiesSpecial;
};

// The draw rates of the gachas that the player has asked about.
class UserDataLotteryBox
{
public:
    std::vector<Shared<UserDataLottery>> lotteries;

    void UpdateData(const api::LotteryListReply& reply, int gachaId);
    /// Not called yet: a box screen that lists every lottery would call this.
    const std::vector<Shared<UserDataLottery>>& GetAllLotteries() const { return lotteries; }
    Shared<UserDataLottery> GetLottery(int gachaId) const;
    void ClearLotteryData() { lotteries.clear(); }
};
