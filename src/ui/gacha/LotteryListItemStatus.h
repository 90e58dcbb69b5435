#pragma once

#include "core/Core.h"
#include "engine/math/Color.h"
#include "engine/ui/WidgetsFwd.h"

/// One row of the rates page: a rarity's chance, or a character's.
class LotteryListItemStatus : public engine::Component
{
public:
    Ref<engine::Text> nameText;
    Ref<engine::Text> rarityText;
    Ref<engine::Text> probabilityText;
    engine::Color normalTextColor = engine::Color::White;
    engine::Color pickupTextColor = engine::Color::Yellow;
    Ref<engine::Node> pickupIcon;

    void Initialize(const std::string& rarity, const std::string& probability, const std::string& name, bool isPickup);
};
