/*
 * On its first frame this component finds the DebugMenu on its own node and registers the panels
 * with it, one AddPanel call after another.
 */
#include "debug/DebugMenuSetup.h"

#include "debug/DebugMenu.h"
#include "debug/panels/AssetBundleDebugMenu.h"
#include "debug/panels/AudioDebugMenu.h"
#include "debug/panels/DebugSceneMenu.h"
#include "debug/panels/HomeDebugMenu.h"
#include "debug/panels/LogViewer.h"
#include "debug/panels/PacketDebugMenu.h"
#include "debug/panels/SystemInfoViewer.h"
#include "debug/stress/StressTestDebug.h"

REFLECT(DebugMenuSetup, engine::Component);

void DebugMenuSetup::OnFirstFrame()
{
    // The result is used without a test, so a DebugMenu must stand on this same node.
    const Ref<DebugMenu> menu = GetNode()->GetComponent<DebugMenu>();
    menu->AddPanel<SystemInfoViewer>();
    menu->AddPanel<HomeDebugMenu>();
    menu->AddPanel<AudioDebugMenu>();
    menu->AddPanel<LogViewer>();
    menu->AddPanel<AssetBundleDebugMenu>();
    menu->AddPanel<PacketDebugMenu>();
    menu->AddPanel<DebugSceneMenu>();
    menu->AddPanel<StressTestDebug>();
}
