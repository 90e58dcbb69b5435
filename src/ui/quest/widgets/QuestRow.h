#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// What the rows of story quests and of event quests share. Any part may be absent.
class QuestRow : public engine::Component
{
public:
    using Callback = std::function<void(int id)>;

    Ref<engine::Button> Button;
    Ref<engine::Text> Difficulty;
    Ref<engine::Text> Name;
    Ref<engine::Image> IsNew;
    Ref<engine::Image> IsCleared;
    Ref<engine::Image> IsNoContinue;

    int QuestID() const { return _QuestId; }
    virtual void ClearQuest();
    void SetButtonCallback(Callback onClick) { _OnClick = std::move(onClick); }
    void SetButtonRewardCallback(Callback onClick) { _OnClickReward = std::move(onClick); }
    /// Not called yet: a quest row whose reward opens on a tap would call this.
    const Callback& ClickReward() const { return _OnClickReward; }
    void OnClick();
    void OnClickReward();

protected:
    void OnCreated() override;
    void ShowCaption(const std::string& name, const std::string& difficulty, bool isClear, bool isSeen);

    int _QuestId = 0;

private:
    Callback _OnClick;
    Callback _OnClickReward;
};
