#include "debug/DebugMenuSetup.h"

#include "debug/DebugMenu.h"
#include "debug/panels/AssetBundleDebugMenu.h"
#include "debug/panels/AudioDebugMenu.h"
#include "debug/panels/HomeDebugMenu.h"
#include "debug/panels/PacketDebugMenu.h"

REFLECT(DebugMenuSetup, engine::Component);

void DebugMenuSetup::OnFirstFrame()
{
    const Ref<DebugMenu> menu = GetNode()->GetComponent<DebugMenu>();
    // TODO(SystemInfoViewer): the system-information panel is added first, before the home panel.
    menu->AddPanel<HomeDebugMenu>();
    menu->AddPanel<AudioDebugMenu>();
    // TODO(LogViewer): the log viewer is added after the audio panel.
    menu->AddPanel<AssetBundleDebugMenu>();
    menu->AddPanel<PacketDebugMenu>();
    // TODO(StressTestDebug): the stress-test panel is added last.
}
