#pragma once

#include "core/Core.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/WidgetsFwd.h"

class QuestMenu;
class RestTimeText;
class UserDataArenaWorld;
class UserDataWorld;

/// The banner of an event, a dungeon or an arena period. Any part may be absent. Every fill drops the click callback,
/// and a fill without a world leaves the banner cleared.
class EventBannerStatus : public engine::Component
{
    REFLECTED;

public:
    Ref<engine::Button> Button;
    Ref<engine::Image> Face;
    Ref<RestTimeText> RestTime;
    Ref<engine::Image> IsNew;
    Ref<engine::Image> IsCleared;
    Ref<engine::Text> ConditionWorldWorldText;
    Ref<engine::Image> Totalization;
    Ref<engine::Node> StaminaBase;
    std::vector<Ref<engine::Image>> StaminaIcons;
    Ref<engine::Text> StaminaPlusText;
    engine::Color DisableColor;

    void SetBanner(const Shared<UserDataWorld>& world);
    void SetOldDungeonBanner(const Shared<UserDataWorld>& world);
    void SetDungeonBanner(const Shared<UserDataWorld>& world);
    void SetRaidBanner(const Shared<UserDataWorld>& world);
    void SetRankingBanner(const Shared<UserDataWorld>& world);
    void SetDefenceRaidBanner(const Shared<UserDataWorld>& world);
    void SetArenaBanner(const UserDataArenaWorld& world);
    void ClearBanner();
    void SetButtonCallback(std::function<void(int worldId)> onClick) { _OnClick = std::move(onClick); }
    void OnClick();

protected:
    void OnCreated() override;

private:
    bool Begin(const Shared<UserDataWorld>& world);
    void ShowPicture(Shared<engine::Sprite> picture);
    void CountDownTo(engine::DateTime time);
    void ShowMarks(bool isClear, const std::vector<int>& seenWorlds);
    void ShowOpen(const UserDataWorld& world, engine::DateTime until, const std::vector<int>& seenWorlds);
    /// Gives the banner its locked look if the row's story world has yet to be cleared.
    template <class Row>
    bool Lock(const Shared<Row>& row);

    Ref<QuestMenu> _QuestMenu;
    int _WorldId = 0;
    std::function<void(int)> _OnClick;
};
