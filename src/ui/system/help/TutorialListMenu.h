#pragma once

#include "ui/framework/menu/HudManagerBase.h"

#include <functional>
#include <vector>

struct MasterDataTutorialPartTutorialRow;

/// One row of the tutorial list: the title of a guide, which opens that guide when touched.
class TutorialListMenuButton : public engine::Component
{
public:
    Ref<engine::Text> Title;
    /// The row's place in the list.
    int Number = 0;

    void SetTutorialList(const Shared<MasterDataTutorialPartTutorialRow>& data);
    void SetCallback(std::function<void(int)> onClick) { _OnClick = std::move(onClick); }
    void OnClick();

    int TutorialListId() const { return _TutorialListId; }

private:
    int _TutorialListId = 0;
    std::function<void(int)> _OnClick;
};

/// The guides that the player has already been shown, and those always open, to read again.
class TutorialListMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        BG,
        TOP,
    };

    /// One entry per tutorial id.
    static constexpr int TutorialCount = 32;

    Ref<TutorialListMenuButton> TutorialListMenuButtonMaster;
    Ref<engine::Node> TutorialListMenuButtonRoot;

    TutorialListMenu() : HudManagerBase(CanvasType::TOP) {}

    void RequestStart();
    void RequestEnd() { _RequestEndAllCanvases(); }
    void OnBack();
    void OnTutorialList(int tutorialListId);

    /// Whether the guide of each tutorial id may be listed, from the player's progress.
    static std::vector<bool> _JudgeTutorial();

private:
    void _Setup();

    std::vector<bool> _judge;
};
