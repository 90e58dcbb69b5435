#pragma once

#include "core/Core.h"

class LogoManager;

/// The root of the logo scene: starts every service afresh, and lets the login run while the logos show.
class LogoRootManager : public engine::Component
{
public:
    Ref<LogoManager> Logo;

    static void LoadLaunch();

protected:
    void OnFirstFrame() override;

private:
    static void _OnLogoEnd() { LoadLaunch(); }
};
