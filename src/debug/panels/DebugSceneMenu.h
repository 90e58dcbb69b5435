#pragma once

#include "debug/DebugMenuPanelBase.h"

/// The "Scenes" panel: opens the development scenes that no screen of the game leads to, and brings the home screen
/// back from them.
class DebugSceneMenu : public DebugMenuPanelBase
{
public:
    DebugAction ApiTester;
    DebugAction CoinEfcTest;
    DebugAction VfxViewer;
    DebugAction AudioEditor;
    DebugAction ReturnHome;

protected:
    void OnCreated() override;
};
