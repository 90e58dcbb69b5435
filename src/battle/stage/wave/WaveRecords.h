#pragma once

#include "core/Core.h"

#include <cstdint>
#include <string>
#include <vector>

class WaveSequence;
struct WaveUnitAsset;
namespace api
{
struct enemy_info;
struct om_info;
struct position;
} // namespace api

/// One enemy or stage object of a wave, with what it drops.
struct WaveUnitRT
{
    bool Boss = false;
    std::string UnitName;
    int PosX = 0; ///< In hundredths of a unit, like PosZ.
    int PosZ = 0;
    int AngleY = 0;
    int enemyId = 0;
    int gold = 0;
    int64_t hp = 0;
    std::vector<int> orbId;
    int secretnoteType = 0;
    int treasureType = 0;
    int initial_wait_time = 0;
    int reset_wait_time = 0;
    int position_id = 0;
    int unit_appear_type = 0;
    uint32_t UID = 0;

    WaveUnitRT() = default;
    explicit WaveUnitRT(const api::enemy_info& enemy);
    explicit WaveUnitRT(const api::om_info& object);
    explicit WaveUnitRT(const WaveUnitAsset& asset);

    Vec3 Position() const;
    /// The name in lower case, as paths have it.
    std::string ModelName() const;
    /// The model name is "em" and three digits, then anything plain.
    bool IsEnemy() const;
    /// The model name is "om" and four digits, then anything plain.
    bool IsStageObject() const;
    /// The number in the model name.
    int FamilyId() const;
};

/// One wave.
struct WaveChunkRT
{
    std::vector<WaveUnitRT> UnitList;
};

/// The waves of a stage's enemies, or of its objects.
struct WaveSequenceRT
{
    std::vector<WaveChunkRT> ChunkList;

    WaveSequenceRT() = default;
    explicit WaveSequenceRT(const WaveSequence& asset);
    explicit WaveSequenceRT(const std::vector<api::enemy_info>& enemies);
    explicit WaveSequenceRT(const std::vector<api::om_info>& objects);

    /// Every wave's units, in order; none for a missing sequence.
    static std::vector<WaveUnitRT> UnitsOf(const Shared<WaveSequenceRT>& sequence);
};

/// Where a party member starts a stage.
struct WavePlayerPositionRT
{
    Vec3 Pos;
    int AngleY = 0;
    int CH = 0; ///< The party slot from 1 to 4; 0 when the server named none.
    int PositionId = 0;

    WavePlayerPositionRT() = default;
    explicit WavePlayerPositionRT(const api::position& position);
};
