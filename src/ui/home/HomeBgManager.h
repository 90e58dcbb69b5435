#pragma once

#include "ui/framework/menu/HudManagerBase.h"

/// The full-screen background behind the out-game menus: at most one at a time, cross-faded.
class HomeBgManager : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        QUEST_TOP,
        PARTY,
        CHARA,
        SMITH,
        GACHA,
        MULTI_TOP,
        MULTI,
        PROFILE,
        MULTI_ROOM,
        EVENT_BANNER,
        DUNGEON_BANNER
    };

    HomeBgManager() : HudManagerBase(CanvasType::DUNGEON_BANNER) {}

    void RequestStart(CanvasType background);
    void RequestEnd();

private:
    CanvasType _CurrentCanvas = CanvasType::ROOT; ///< ROOT while none is shown
};
