#pragma once

#include "ui/framework/menu/HudManagerBase.h"

class HomeRootResources;

/// The home's further entries: notices, the game services, the way back to the title and others.
class HomeSubMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        MENU,
        PLATFORM_SERVICE_ANDROID,
        PLATFORM_SERVICE_IOS
    };

    Ref<engine::Node> PlatformServiceButtonAndroid;
    Ref<engine::Node> PlatformServiceButtoniOS;

    HomeSubMenu() : HudManagerBase(CanvasType::PLATFORM_SERVICE_IOS) {}

    void RegisterSubMenues(Ref<HomeRootResources> resources) { _Resources = std::move(resources); }
    void RequestStart();
    void Cancel() { _RequestEndAllCanvases(); }

    /// The player asked for the title; the home clears this when it acts on it.
    bool IsGoTitle() const { return _IsGoTitle; }
    void ClearGoTitle() { _IsGoTitle = false; }

    void OnMenuPlayer();
    void OnMenuSetting();
    void OnMenuNotify();
    void OnMenuFriend();
    void OnMenuSuppport();
    void OnMenuHint();
    void OnMenuPublishMigrationCode();
    void OnMenuCollection();
    void OnMenuPlatformServiceAndroid() { OpenServices(CanvasType::PLATFORM_SERVICE_ANDROID); }
    void OnMenuPlatformServiceiOS() { OpenServices(CanvasType::PLATFORM_SERVICE_IOS); }
    void OnMenuGoTitle();
    void OnMenuBack();
    void OnPlatformServiceBack();
    void OnPlatformServiceAchievement();
    void OnPlatformServiceLeaderboard();

private:
    void OpenServices(CanvasType panel);
    template <class State>
    void LeaveFor(State page);

    bool _IsGoTitle = false;
    Ref<HomeRootResources> _Resources;
};
