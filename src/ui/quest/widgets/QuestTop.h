#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// The four banners of the quest menu's first screen.
class QuestTop : public engine::Component
{
public:
    /// Clearing this story world opens the dungeons.
    static constexpr int DungeonWorldId = 5;

    std::vector<Ref<engine::Image>> Banners; ///< Events, story, dungeons, arena.
    Ref<engine::Button> DungeonButton;
    Ref<engine::Node> DungeonOpenObject;
    Ref<engine::Node> DungeonUnOpenObject;
    engine::Color DisableColor;

    void SetBannerData();
    void SetDungeonButton();
};
