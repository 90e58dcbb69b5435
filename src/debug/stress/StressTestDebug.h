#pragma once

#include "debug/DebugMenuPanelBase.h"

/// The "Stress Test" panel: a switch and a count for the effect test that `StressTestSystem` runs, the test's figures,
/// and a button that gives the heap's free memory back to the system.
class StressTestDebug : public DebugMenuPanelBase
{
public:
    static constexpr int VfxNumberMin = 1;
    static constexpr int VfxNumberMax = 100;

    bool RunVfxTest = false;
    int VfxNumber = VfxNumberMin;
    std::string VfxInfo;
    DebugAction GC_Collect;

    void SetParticleCount(int vfx_count, int particle_count);

protected:
    void OnCreated() override;
};
