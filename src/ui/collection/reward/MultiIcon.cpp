/*
 * Shows a reward as a picture with its name and count. SetData clears the old reward first, so an
 * unknown one leaves no picture and an empty name.
 */
#include "ui/collection/reward/MultiIcon.h"

#include "engine/ui/Widgets.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(MultiIcon, RewardPicture, FIELDS(_InActiveColor));

void MultiIcon::SetData(int materialType, int materialId, int count)
{
    ResetData();
    _Count = count;
    if (const std::optional<RewardLook> look = RewardLook::Of(MATERIAL_TYPE(materialType), materialId))
    {
        _Name = look->Name;
        ShowPicture(*look, Times(count));
    }
}

void MultiIcon::SetResultData(int materialType, int materialId, int count)
{
    SetData(materialType, materialId, count);
    if (MATERIAL_TYPE(materialType) != MATERIAL_TYPE::EQUIPMENT || _Name.empty() || !IconBase)
        return;
    parts::Hide(Face);
    IconBase->SetActive(true);
    // The equipment's icon takes the plate's place, and the plate's own sprite is kept in _Plate
    // for ResetData to put back. A name that is not empty shows that the look was found.
    _Plate = std::exchange(IconBase->GetComponent<engine::Image>()->Sprite,
                           RewardLook::Of(MATERIAL_TYPE::EQUIPMENT, materialId)->Icon);
}

void MultiIcon::ResetData()
{
    HidePicture();
    if (_Plate)
        IconBase->GetComponent<engine::Image>()->Sprite = std::exchange(_Plate, nullptr);
    _Name.clear();
    _Count = 0;
}

void MultiIcon::GrayoutIcon()
{
    // Only these two pictures are tinted, and either may be absent.
    for (const Ref<engine::Node>& picture : {Sapphire, Gold})
    {
        if (picture)
            picture->GetComponent<engine::Image>()->Color = _InActiveColor;
    }
}
