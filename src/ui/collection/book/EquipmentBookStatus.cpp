/*
 * Supplies the equipment pictures for BookIconStatus through two overrides, one for a known entry
 * and one for an unknown entry.
 */
#include "ui/collection/book/EquipmentBookStatus.h"

#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ItemTables.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(EquipmentBookStatus, BookIconStatus);

// Goes through the equipment row because icons are stored by icon_id, not by book id; without a
// row the picture stays unchanged.
void EquipmentBookStatus::ShowFace(int book_id)
{
    if (const auto equipment = MasterDataSystem::Instance()->GetEquipmentByBookId(book_id))
        parts::SetSprite(Face, [&] { return IconHolderSystem::Instance()->Equipment->GetIcon(equipment->icon_id); });
}

void EquipmentBookStatus::ShowUnknownFace()
{
    // Unknown equipment shows the same silhouette as an unknown character.
    parts::SetSprite(Face, [] { return IconHolderSystem::Instance()->CharacterPlM->GetIcon("pl0000"); });
}
