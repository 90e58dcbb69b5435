/*
 * Turns a reward's type and id into a name, detail and icon, and draws the result on the shared
 * picture parts. Of reads the master data and icon holders; ShowPicture then chooses between the
 * sapphire node, the gold node and the face image, and HidePicture takes them all away.
 */
#include "ui/collection/reward/RewardLook.h"

#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(RewardPicture, engine::Component, OPTIONAL_FIELDS(Sapphire, Gold, Face, IconBase, Number));

std::optional<RewardLook> RewardLook::Of(MATERIAL_TYPE type, int materialId)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const Ref<IconHolderSystem> icons = IconHolderSystem::Instance();
    switch (type)
    {
    // Orbs are rows of the item table too, so both types share one lookup.
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB:
        if (const auto item = master->ItemData().GetData(materialId))
            return RewardLook{type, item->name, item->detail, icons->Item->GetIcon(item->item_type, item->icon_id)};
        break;
    case MATERIAL_TYPE::EQUIPMENT:
        if (const auto equipment = master->EquipmentData().GetData(materialId))
            return RewardLook{type, equipment->name, equipment->detail, icons->Equipment->GetIcon(equipment->icon_id)};
        break;
    case MATERIAL_TYPE::CHARACTER:
        if (const auto character = master->CharacterData().GetData(materialId))
            return RewardLook{type, character->name(), character->detail(),
                              icons->CharacterPlM->GetIcon(character->model_id)};
        break;
    // Currencies need no row and ignore materialId. They carry no icon because ShowPicture uses
    // their own nodes instead of Face.
    case MATERIAL_TYPE::GOLD: return RewardLook{type, "ゴールド"};
    case MATERIAL_TYPE::FREE_COIN: return RewardLook{type, "サファイア"};
    case MATERIAL_TYPE::MONSTER:
    case MATERIAL_TYPE::MAX: break;
    }
    // Reached by types without a look and by ids whose row was not found, so callers must check
    // the result.
    return std::nullopt;
}

void RewardPicture::ShowPicture(const RewardLook& look, const std::string& countText)
{
    const bool isSapphire = look.Type == MATERIAL_TYPE::FREE_COIN;
    const bool isGold = look.Type == MATERIAL_TYPE::GOLD;
    parts::Show(Sapphire, isSapphire);
    parts::Show(Gold, isGold);
    parts::Show(Face, !isSapphire && !isGold);
    parts::SetSprite(Face, [&] { return look.Icon; });
    // The base plate and the count go together: ten orbs show both, a character neither.
    parts::Show(IconBase, look.IsCounted());
    parts::SetText(Number, look.IsCounted() ? countText : "");
}

void RewardPicture::HidePicture()
{
    parts::Hide(Sapphire, Gold, Face, IconBase);
    parts::SetText(Number, "");
}
