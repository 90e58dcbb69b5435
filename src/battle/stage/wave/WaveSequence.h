#pragma once

#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/Core.h"
#include "core/Table.h"

#include <string>
#include <vector>

class BgCollisionAsset;

/// A unit placed by a designer.
struct WaveUnitAsset : TableData
{
    using WaveUnitAppearType = ::WaveUnitAppearType;
    enum class UnitType
    {
        EM,
        OM,
        CH1,
        CH2,
        CH3,
        CH4,
        NONE
    };

    bool Boss = false;
    std::string UnitName;
    int UnitID = 0;
    int PrevUnitID = -1;
    int PositionID = 0;
    int InitialWaitTime = 0;
    int ResetWaitTime = 0;
    int Probability = 100;
    float ModelScale = 1;
    float x = 0;
    float y = 0;
    float z = 0;
    int AngleY = 0;
    std::string Comment;
    UnitType unit_type = UnitType::EM;
    WaveUnitAppearType unit_appear_type = WaveUnitAppearType::Default;

    /// Not called yet: a wave that places a unit from its row would read this.
    Vec3 Position() const { return {x, y, z}; }
};

/// One wave as a designer lays it out.
struct WaveChunkAsset : TableData
{
    std::string Label = "New chunk";
    std::vector<WaveUnitAsset> UnitList;
    std::string Comment;
    int GroupID = 0;
};

/// Waves laid out by a designer, for stages that do not come from the server.
class WaveSequence : public engine::Asset
{
public:
    std::vector<WaveChunkAsset> ChunkList;
    Shared<BgCollisionAsset> BgCollision;
};
