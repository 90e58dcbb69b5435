#pragma once

#include "core/Core.h"
#include "core/Singleton.h"
#include "masterdata/enums/FruitType.h"

#include <array>
#include <cstdint>
#include <vector>

class ChainMana;
class DropCoin;
class EnemyBase;
class KnockDownSphere;
class MsgFruitAssimilateSync;
class MsgFruitDropSync;
class Om0400;
class OmBase;
class PlayerBase;
class UnitBase;

/// Leaves coins, chests, orbs and fruit on the arena, and knows which rewards are still in flight.
class DropManager : public Singleton<DropManager>
{
public:
    using FRUIT = FruitType::FRUIT;

    Shared<::MsgFruitAssimilateSync> MsgFruitAssimilateSync;
    Shared<::MsgFruitDropSync> MsgFruitDropSync;
    std::vector<Ref<Om0400>> FruitList; ///< Oldest first.
    uint8_t FruitId = 0;
    float FruitBossRatio = 0;
    float FruitBossRatioInit = 0;
    float FruitBossRatioAdd = 0.05f;
    std::array<int, static_cast<int>(FRUIT::MAX)> FruitDropRatio{};
    std::vector<Ref<::DropCoin>> CoinList;
    std::vector<Ref<OmBase>> TreasureList; ///< Boxes, notes and orbs; each is destroyed as it reaches the HUD.
    std::vector<Ref<::ChainMana>> ChainManaList;
    std::vector<Ref<KnockDownSphere>> KnockDownSphereList;

    void Init() override;
    void Final() override;

    bool IsTreasureBusy() const;
    bool IsCoinBusy() const { return !CoinList.empty(); }
    bool IsChainManaBusy() const { return !ChainManaList.empty() || !KnockDownSphereList.empty(); }
    bool IsBusy() const { return IsTreasureBusy() || IsCoinBusy() || IsChainManaBusy(); }

    void DropTreasureChest(const Vec3& position, int treasureType);
    void DropSecretNote(const Vec3& position, int secretNoteType);
    void DropOrb(const Vec3& position, const std::vector<int>& itemIds);
    void DropCoin(const Vec3& position, int gold, int baseNum, bool isBoss, const Vec3& velocity);
    /// Scatters single coins in a circle.
    /// Not called yet: a single coin dropped by a hit would call this.
    void DropCoinOne(int count, const Vec3& position, int gold, float scale, float speedRatio);
    void ChainMana(Ref<UnitBase> startUnit, Ref<PlayerBase> target, int smashCount);
    void KnockDownEffect(Ref<EnemyBase> enemy, int value);
    /// Not called yet: a stage that raises a damage wall of its own would call this.
    Ref<OmBase> CreateDamageWall();
    void RemoveCoinList(Ref<::DropCoin> coin);
    bool RemoveChainManaList(Ref<::ChainMana> orb);
    bool RemoveKnockDownSphereList(Ref<KnockDownSphere> sphere);

    void InitFruit();
    static int GetFruitMaxNum();
    bool IsFruitMax() const;
    /// Whether somebody is drawing a fruit in.
    bool IsFruitBusy() const;
    uint8_t NewFruitId() { return FruitId++; }
    /// Rolls for a fruit: `ratio` scales the kinds' weights, and with a fixed kind a ratio of 0 always drops.
    bool DropFruit(const Vec3& position, float ratio, FRUIT kind);
    /// Each hit on a boss raises the chance until a fruit drops.
    void DropFruitBoss(const Vec3& position, float ratio, FRUIT kind);
    void DropFruitTutorial(FRUIT kind, const Vec3& from, const Vec3& to, Ref<UnitBase> target);
    void PutFruit(FRUIT kind, const Vec3& position, Ref<UnitBase> target, bool forceSuck, bool isNonRot, bool send);
    void ForceDropFruit(FRUIT kind, const Vec3& position);
    void DropFruitSuperRoastIllusion(bool isBoss, const Vec3& position, float dropRate);
    void DropFruitRollingKnockDown(FRUIT kind, const Vec3& position) { ForceDropFruit(kind, position); }
    void ChangeFruit(Ref<Om0400> oldFruit, FRUIT kind, const Vec3& position);
    void KillFruit(Ref<Om0400> fruit);
    /// Removes the oldest fruit so that one more fits.
    void KillSurplusFruit();
    void ClearFruit();
    void RemoveFruitList(Ref<Om0400> fruit);
    /// Applies one fruit drop announced by the master.
    void RecieveData();
    /// A landing point clear of the characters and of other fruit.
    Vec3 CalcDropPosition() const;
    /// Sends every fruit to the player who needs it most.
    /// Not called yet: a fruit that carries over to the next stage would read this.
    void GetFruitNextStage();

private:
    struct FruitDrop;

    static Ref<OmBase> PlaceObject(int objectNumber, const Vec3& position);
    Ref<OmBase> PlaceTreasure(int objectNumber, const Vec3& position);
    Ref<Om0400> dropFruit(const FruitDrop& drop);
    void DropFruitFrom(FRUIT kind, const Vec3& position);
    FRUIT DrawFruit(float ratio, FRUIT kind) const;
    bool HasRoomForChanceDrop() const { return FruitList.size() <= 1; }
    bool nearcheck(const Vec3& point) const;
};
