#include "debug/stress/StressTestDebug.h"

#include "engine/platform/Device.h"

#include <fmt/format.h>

REFLECT(StressTestDebug, DebugMenuPanelBase, FIELDS(RunVfxTest, VfxNumber, VfxInfo, GC_Collect));

void StressTestDebug::OnCreated()
{
    DebugMenuPanelBase::OnCreated();
    SetName("Stress Test");
    SetWindowSize({0.5f, 0.5f});
    SetAttribute("RunVfxTest", {.Header = "VFX"});
    SetAttribute("VfxNumber", {.HasRange = true, .Min = VfxNumberMin, .Max = VfxNumberMax});
    // Nothing here is collected by a garbage collector; the nearest thing is handing freed heap back.
    GC_Collect.Invoke = [] { engine::Device::TrimHeap(); };
}

void StressTestDebug::SetParticleCount(int vfx_count, int particle_count)
{
    VfxInfo = fmt::format("vfx : {}, particle : {}", vfx_count, particle_count);
}
