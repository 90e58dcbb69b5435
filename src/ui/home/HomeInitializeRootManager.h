#pragma once

#include "core/Core.h"

/// The root of the scene before home: behind a tips page it refreshes the player's state and drops what the last scene
/// left loaded.
class HomeInitializeRootManager : public engine::Component
{
public:
    bool IsInitialized = false;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    engine::Task _Initialize();
    static engine::Task RefreshUserData();
    static void ShowTips();
};

/// The root of a scene that only leads back to home.
class HomeReloader : public engine::Component
{
protected:
    void OnFrame() override { engine::Scenes::Load("home"); }
};
