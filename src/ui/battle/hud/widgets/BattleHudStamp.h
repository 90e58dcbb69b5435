#pragma once

#include "core/Core.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetsFwd.h"

#include <vector>

class AnimationHandler;

/// One stamp of the catalogue. Ids travel as one byte, and 0 is none.
struct StampFormat
{
    int Id = 0;
    Shared<engine::Sprite> Sprite;
    int ReactionType = 0;
    int ViewOrder = 0;
};

/// A player's reaction stamp, which plays once and destroys itself. Its original also holds the catalogue.
class BattleHudStamp : public engine::UiComponent
{
    REFLECTED;

public:
    /// `playerNum` counts from 1; any other number shows no player's colour.
    void SetStamp(int stampId, int playerNum);
    const std::vector<StampFormat>& StampDataList() const { return _StampDataList; }

protected:
    void OnFrame() override;

private:
    std::vector<StampFormat> _StampDataList;
    Ref<engine::Image> _StampImage;
    Ref<AnimationHandler> _AnimationHandler;
    std::vector<Ref<engine::Node>> _PlayersColorEffectList;
    bool isPlayAnimation = false;
};
