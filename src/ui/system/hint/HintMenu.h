#pragma once

#include "ui/framework/menu/HudManagerBase.h"

class InfoBanner;

/// The hint banners that the server lets the player see; each opens its page in the browser.
class HintMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        TOP,
    };

    /// Set when the player has left with the back button; the home then returns to its sub menu.
    bool IsEnd = false;
    Ref<InfoBanner> InfoBannerBasePrefab;
    Ref<engine::Node> InfoBannerListRoot;
    Ref<engine::ScrollView> InfoBannerScrollRect;

    HintMenu() : HudManagerBase(CanvasType::TOP) {}

    void RequestStart();
    void RequestEnd() { _RequestEndAllCanvases(); }
    void OnTopBack();
    void OnTouchBanner(const std::string& url);

private:
    void _Setup();
};
