#pragma once

#include "core/Core.h"

/// Lets the back key press its own node as a tap would, and so only while nothing covers that node.
class AndroidBackButton : public engine::Component
{
public:
    /// What the key does when the node takes no tap itself.
    enum class ActionType
    {
        NONE,
        TRANSITION_TO_TITLE,
        QUIT_APPLICATION,
    };

    ActionType Action = ActionType::NONE;

    /// Whether the key would reach this node now: it is active and nothing covers it.
    bool IsUncovered() const;

protected:
    void OnFrame() override;

private:
    void _ExecuteSelfLeftClick();
    void _ExecuteLeftClick(float screenPointX, float screenPointY);
    static Ref<engine::Node> _GetFirstRaycast(const std::vector<Ref<engine::Node>>& results);
    void AskForAction();
    engine::Task _TransitionToSequence();
};
