/*
 * Turns what a unit holds into calls to DropManager, made at the unit's current position.
 * DropItems is the one-time payout, while the fruit methods and the two DropCoinExtra overloads
 * are called on their own. Gold is never lowered here: stealing draws on GoldExtra, a second purse
 * that starts at the same amount, so the payout stays whole however much was stolen.
 */
#include "battle/stage/drop/DropData.h"

#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/drop/DropManager.h"

#include <algorithm>
#include <utility>

DropData::DropData(Ref<UnitBase> owner, int gold, int treasureType, std::vector<int> orbIds, int secretNoteType)
    : unit(owner), Gold(gold), GoldExtra(gold), TreasureType(treasureType), OrbId(std::move(orbIds)),
      SecretNoteType(secretNoteType)
{
}

void DropData::DropItems(bool isBoss)
{
    // The exchange sets the flag and tests its old value in one step, so a second call stops here.
    if (std::exchange(isDrop, true))
        return;
    DropCoin(isBoss);
    DropTreasureChest();
    DropOrb();
    DropSecretNote();
}

void DropData::DropCoin(bool isBoss) const
{
    if (unit && Gold > 0)
        DropManager::Instance()->DropCoin(unit->Position, Gold, isBoss ? boss_drop_num : zako_drop_num, isBoss,
                                          Vec3::Zero);
}

void DropData::DropTreasureChest() const
{
    if (unit)
        DropTreasure(unit->Position);
}

void DropData::DropTreasure(const Vec3& position) const
{
    DropManager::Instance()->DropTreasureChest(position, TreasureType);
}

void DropData::DropOrb() const
{
    if (unit)
        DropManager::Instance()->DropOrb(unit->Position, OrbId);
}

void DropData::DropSecretNote() const
{
    if (unit)
        DropManager::Instance()->DropSecretNote(unit->Position, SecretNoteType);
}

void DropData::DropFruit(bool once)
{
    // Calls without `once` neither read nor set IsFruit, so they can repeat.
    if (!unit || (once && std::exchange(IsFruit, true)))
        return;
    // Ratio 0 makes a fixed kind certain; ratio 1 draws a kind by the plain weights.
    DropManager::Instance()->DropFruit(unit->Position, FruitType < 1 ? 1 : 0,
                                       static_cast<DropManager::FRUIT>(FruitType));
}

void DropData::DropFruitOm() const
{
    if (FruitType >= 1)
        DropManager::Instance()->DropFruit(unit->Position, 0, static_cast<DropManager::FRUIT>(FruitType));
}

void DropData::DropFruitBoss() const
{
    DropManager::Instance()->DropFruitBoss(unit->Position, static_cast<float>(FruitAddRate) * DamageCtrl::FRACTION + 1,
                                           static_cast<DropManager::FRUIT>(FruitType));
}

void DropData::DropCoinExtra(float ratio, const Vec3& velocity, int minimum)
{
    DropCoinExtra(std::max(engine::ToInt(static_cast<float>(Gold) * ratio), minimum), velocity);
}

void DropData::DropCoinExtra(int gold, const Vec3& velocity)
{
    // With 30 left and 50 asked, 30 is taken and the purse is empty; the next call takes 0 but
    // still pays out 1.
    const int taken = std::clamp(gold, 0, std::max(GoldExtra, 0));
    GoldExtra -= taken;
    const int loot = std::max(taken, 1);
    GameMain::Instance()->AddGold += loot;
    DropManager::Instance()->DropCoin(unit->Position, loot, taken < 1 ? 1 : zako_drop_num, false, velocity);
}
