#pragma once

#include "core/Singleton.h"

#include <vector>

namespace engine
{
class Template;
}

class DebugMenuPanelBase;
class DebugMenuSimpleNode;
class DebugMenuTabNode;

/// Marks the parent of the panels' windows.
class DebugMenuPanelNode : public engine::Component
{
};

/// The development overlay: a key steps it from hidden to a frame-rate line to the panel picker with its windows, and
/// back to hidden. It exists only in a game started with --debug.
class DebugMenu : public Singleton<DebugMenu>
{
public:
    /// Set from the command line before the first scene; the start-up scene creates the overlay only then.
    static inline bool IsOffered = false;

    Ref<DebugMenuSimpleNode> SimpleNode;
    Ref<DebugMenuTabNode> TabNode;
    Ref<DebugMenuPanelNode> PanelNode;
    /// Catches the touches under the picker while it shows.
    Ref<engine::Node> Masking;
    /// The window that each panel fills with its rows.
    Shared<engine::Template> PanelWindow;
    /// The rows that panels copy for their fields, by the names that DebugMenuPanelBase looks for.
    Ref<engine::Node> RowPrototypes;
    std::vector<Ref<DebugMenuPanelBase>> Panels;

    /// Creates the panel on a window of its own under the panel node, hidden, and lists it in the picker.
    template <class T>
    Ref<T> AddPanel()
    {
        Ref<T> panel = _NewPanelNode()->template AddComponent<T>();
        _Adopt(panel);
        return panel;
    }

    template <class T>
    Ref<T> GetPanel() const
    {
        for (const Ref<DebugMenuPanelBase>& panel : Panels)
        {
            if (auto* found = dynamic_cast<T*>(panel.Get()))
                return found;
        }
        return nullptr;
    }

    template <class T>
    void SetActivePanel(bool active)
    {
        for (const Ref<DebugMenuPanelBase>& panel : Panels)
        {
            if (dynamic_cast<T*>(panel.Get()))
                SetActivePanel(panel, active);
        }
    }
    /// Shows or hides one panel's window, and the panel node with it.
    void SetActivePanel(const Ref<DebugMenuPanelBase>& panel, bool active);
    /// What the picker does: this panel's window alone, or none when it was the one showing.
    void ShowOnly(const Ref<DebugMenuPanelBase>& panel);

    /// Keeps the key from stepping the overlay while true.
    void SetCantInActive(bool value) { _CantInActive = value; }
    /// Steps the overlay once at its next frame.
    void SetCloseWindow(bool value) { _CloseWindow = value; }

    /// Which of the three states shows.
    enum class Mode
    {
        Hidden,
        FrameRate,
        Full,
    };
    Mode CurrentMode() const;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    REFLECTED;

    Ref<engine::Node> _NewPanelNode();
    void _Adopt(const Ref<DebugMenuPanelBase>& panel);
    void _Step();

    bool _CantInActive = false;
    bool _CloseWindow = false;
};
