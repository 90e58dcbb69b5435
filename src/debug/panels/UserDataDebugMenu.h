#pragma once

#include "debug/DebugMenuPanelBase.h"

/// The "UserData" panel: reads the player's data from the server again.
class UserDataDebugMenu : public DebugMenuPanelBase
{
public:
    DebugAction UpdateDataButton;

    void UpdateDataAction();

protected:
    void OnCreated() override;
};
