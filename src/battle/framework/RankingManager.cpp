/*
 * Tracks the bonus orders of a ranking battle, which, unlike a raid, can have several. SetRanking
 * adds them, Move tests those still open, and SetAchievedBonusOrder marks and announces one.
 * ResumeAchievedOrders restores the marks by id without announcing anything.
 */
#include "battle/framework/RankingManager.h"

#include "battle/framework/GameMain.h"
#include "battle/framework/RaidBonusOrderHelper.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/RaidTables.h"

RankingManager::BonusOrderData::BonusOrderData(int id, int value) : bonusOrderId(id), bonusOrderValue(value)
{
    // The kind of order comes from master data; an id without a row leaves it at NONE.
    if (const auto row = MasterDataSystem::Instance()->RankingBonusOrderData().GetData(id))
    {
        bonusOrderType = row->OrderType();
    }
}

void RankingManager::Init()
{
    isRanking = false;
    RankingPoint = 0;
    ResetScore();
}

void RankingManager::Move()
{
    // Goes by index because SetAchievedBonusOrder takes one. Several orders can be reached in the
    // same step, and each is announced separately.
    for (size_t i = 0; isRanking && i < bonusOrders.size(); ++i)
    {
        const BonusOrderData& order = bonusOrders[i];
        if (!order.isAchieved && IsOrderReached(order.bonusOrderType, order.bonusOrderValue))
        {
            SetAchievedBonusOrder(static_cast<int>(i));
        }
    }
}

void RankingManager::SetRanking(int id, int value, bool isFever)
{
    isRanking = true;
    bonusOrders.emplace_back(id, value);
    // Fever mode belongs to the whole battle, so the value from the latest call holds.
    isFeverTime = isFever;
}

void RankingManager::SetAchievedBonusOrder(int index)
{
    // An index outside the list throws here, before anything is announced.
    bonusOrders.at(static_cast<size_t>(index)).isAchieved = true;
    GameMain::Instance()->ShowAchievedBonusOrderRanking();
}

std::vector<int> RankingManager::GetAchievedOrderIndexes() const
{
    std::vector<int> indexes;
    for (size_t i = 0; i < bonusOrders.size(); ++i)
    {
        if (bonusOrders[i].isAchieved)
        {
            indexes.push_back(static_cast<int>(i));
        }
    }
    return indexes;
}

std::vector<int> RankingManager::GetAchievedOrderIds() const
{
    std::vector<int> ids;
    for (const int index : GetAchievedOrderIndexes())
    {
        ids.push_back(bonusOrders[static_cast<size_t>(index)].bonusOrderId);
    }
    return ids;
}

void RankingManager::ResumeAchievedOrders(const std::vector<int>& ids)
{
    for (BonusOrderData& order : bonusOrders)
    {
        // Marks are only added: an order already achieved stays so even if its id is not in the
        // list.
        order.isAchieved = order.isAchieved || std::ranges::find(ids, order.bonusOrderId) != ids.end();
    }
}

std::vector<std::string> RankingManager::GetNotAchievedOrderStrings() const
{
    std::vector<std::string> texts;
    for (const BonusOrderData& order : bonusOrders)
    {
        if (!order.isAchieved)
        {
            texts.push_back(RaidBonusOrderHelper::GetBonusOrderText(order.bonusOrderType, order.bonusOrderValue));
        }
    }
    return texts;
}
