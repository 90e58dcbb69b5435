#pragma once

#include "core/Core.h"

#include <vector>

class UnitBase;

/// What an enemy or a stage object leaves behind.
class DropData
{
public:
    static constexpr int boss_drop_num = 100;
    static constexpr int zako_drop_num = 40;

    Ref<UnitBase> unit;
    int Gold = 0;
    int GoldExtra = 0; ///< What is left to steal.
    int TreasureType = 0;
    std::vector<int> OrbId;
    int SecretNoteType = 0;
    int FruitAddRate = 0;
    int FruitType = 0; ///< A fixed kind of fruit, or 0 for a draw.
    bool isDrop = false;
    bool IsFruit = false;

    DropData(Ref<UnitBase> owner, int gold, int treasureType, std::vector<int> orbIds, int secretNoteType);

    /// Drops the gold, the chest, the orbs and the note, once.
    void DropItems(bool isBoss);
    void DropCoin(bool isBoss) const;
    void DropTreasureChest() const;
    void DropOrb() const;
    void DropSecretNote() const;
    void DropTreasure(const Vec3& position) const;
    void DropFruit(bool once);
    void DropFruitOm() const;
    void DropFruitBoss() const;
    /// Steals a share of the gold.
    void DropCoinExtra(float ratio, const Vec3& velocity, int minimum);
    /// Steals this much gold, or one coin when none is left.
    void DropCoinExtra(int gold, const Vec3& velocity);
};
