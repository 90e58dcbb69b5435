#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

class UserDataWorld;

/// A world's icon in the world selection window.
class WorldStatus : public engine::Component
{
public:
    Ref<engine::Button> Button;
    Ref<engine::Text> Name;

    void SetWorld(const Shared<UserDataWorld>& world);
    void ClearWorld();
    void SetButtonCallback(std::function<void(int worldId)> onClick) { _OnClick = std::move(onClick); }
    void OnClick();

protected:
    void OnCreated() override;

private:
    int _WorldId = 0;
    std::function<void(int)> _OnClick;
};

/// One line of a list of unlock conditions.
class QuestOpenConditionListText : public engine::Component
{
    REFLECTED;

public:
    void SetText(const std::string& text, bool isAchievement);

private:
    Ref<engine::Text> _ListText;
    Ref<engine::Image> _CheckImage;
    Shared<engine::Sprite> _NormalCheckImage;
    Shared<engine::Sprite> _UnAchivementCheckImage;
    std::optional<engine::Color> _NormalTextColor; ///< The text's own colour, taken before it is first changed.
    engine::Color _UnAchivementTextColor{1.0f, 0.0f, 0.0f, 1.0f};
};

/// Lets an animation event switch its own node off.
class AnimationEventHandler : public engine::Component
{
public:
    void AnimationEventDeactive() { GetNode()->SetActive(false); }
};

/// A button that reports its index.
class QuestButton : public engine::Component
{
public:
    Ref<engine::Button> Button;
    std::vector<Shared<engine::Sprite>> Icons;

    /// Not called yet: a quest list built round these buttons would call this.
    void AddListener(std::function<void(int)> action, int index);
    void SetPosition(Vec2 position);
    /// Not called yet: a quest button that changes its icon would call this.
    void SetIcon(int id);
    /// Not called yet: a quest button shut while a request runs would call this.
    void SetInteractive(bool interactive);

private:
    int _Index = 0;
};
