#pragma once

#include "battle/stage/wave/WaveRecords.h"

#include <vector>

class EnemyBase;
class UnitBase;
class WeaponModelSetup;

/// A placement and the unit made from it.
struct WaveUnit
{
    WaveUnitRT SrcUnit;
    Ref<UnitBase> Unit;
};

/// The wave in play: creates its units and watches them until they are gone.
class WaveChunk
{
public:
    enum class RNO
    {
        INIT,
        MOVE
    };
    enum class CONDITION
    {
        KILL_ALL,
        KILL_BOSS
    };

    RNO Rno = RNO::INIT;
    CONDITION Condition = CONDITION::KILL_ALL;
    WaveChunkRT SrcChunk;
    std::vector<WaveUnit> UnitList;

    explicit WaveChunk(WaveChunkRT source) : SrcChunk(std::move(source)) {}

    /// False once every unit that counts has been erased.
    bool UpdateChunc();
    /// True as soon as every unit that counts is dead, which is before they are erased.
    bool CheckFinish() const;
    static Shared<WeaponModelSetup> GetWeaponModelSetup(int equipmentId);

private:
    void CreateUnit();
    bool IsCounted(const WaveUnit& unit) const;
};
