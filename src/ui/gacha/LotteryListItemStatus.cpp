/*
 * Fills one row of the list, giving its three texts the same colour, picked by the pickup flag;
 * each widget may be absent, and the ones that are there are still filled.
 */
#include "ui/gacha/LotteryListItemStatus.h"

#include "engine/ui/Widgets.h"

REFLECT(LotteryListItemStatus, engine::Component, FIELDS(normalTextColor, pickupTextColor),
        OPTIONAL_FIELDS(nameText, rarityText, probabilityText, pickupIcon));

void LotteryListItemStatus::Initialize(const std::string& rarity, const std::string& probability,
                                       const std::string& name, bool isPickup)
{
    const engine::Color color = isPickup ? pickupTextColor : normalTextColor;
    for (const auto& [text, words] : {std::pair{rarityText, rarity}, {probabilityText, probability}, {nameText, name}})
    {
        if (!text)
            continue;
        text->Color = color;
        text->SetText(words);
    }
    if (pickupIcon)
        pickupIcon->SetActive(isPickup);
}
