#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>

class TutorialListMenu;
struct MasterDataHelpHelpRow;

/// One topic of the help menu, which opens the topic when touched.
class HelpMenuButton : public engine::Component
{
public:
    Ref<engine::Text> Title;

    void SetHelp(const Shared<MasterDataHelpHelpRow>& help);
    void SetCallback(std::function<void(int)> onClick) { _OnClick = std::move(onClick); }
    void OnClick();

private:
    int _HelpId = 0;
    std::function<void(int)> _OnClick;
};

/// The help topics: pages inside the game or in the browser, the support mail and the tutorial list.
class HelpMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        TOP,
    };

    Ref<HelpMenuButton> HelpMenuButtonMaster;
    Ref<engine::Node> HelpMenuButtonRoot;

    HelpMenu() : HudManagerBase(CanvasType::TOP) {}

    void RequestStart(Ref<TutorialListMenu> tutorialListMenu);
    void RequestEnd() { _RequestEndAllCanvases(); }
    void OnBack();
    void OnHelp(int helpId);

private:
    void _Setup();

    bool _IsSetup = false;
    Ref<TutorialListMenu> _TutorialListMenu;
};
