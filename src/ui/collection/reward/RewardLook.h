#pragma once

#include "core/Core.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/WidgetsFwd.h"
#include "masterdata/enums/MaterialType.h"

#include <optional>

/// What the master data says about one kind of reward.
struct RewardLook
{
    MATERIAL_TYPE Type = MATERIAL_TYPE::ITEM;
    std::string Name;
    /// None for gold and sapphires.
    std::optional<std::string> Detail;
    Shared<engine::Sprite> Icon;

    /// None for a type that has no look, and for an id without a row.
    static std::optional<RewardLook> Of(MATERIAL_TYPE type, int materialId);
    /// Equipment and characters come singly, and show no count.
    bool IsCounted() const { return Type != MATERIAL_TYPE::EQUIPMENT && Type != MATERIAL_TYPE::CHARACTER; }
};

/// The picture and count that reward icons and reward rows share. Every part is optional.
class RewardPicture : public engine::Component
{
public:
    Ref<engine::Node> Sapphire;
    Ref<engine::Node> Gold;
    Ref<engine::Image> Face;
    Ref<engine::Node> IconBase;
    Ref<engine::Text> Number;

protected:
    void ShowPicture(const RewardLook& look, const std::string& countText);
    void HidePicture();
    static std::string Times(int count) { return engine::FormatText("×{0:#,0}", count); }
};
