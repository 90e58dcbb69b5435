#include "ui/collection/book/EquipmentBookStatus.h"

#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ItemTables.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(EquipmentBookStatus, engine::Component, OPTIONAL_FIELDS(Face, NewTag, BookID, button));

void EquipmentBookStatus::Set(int book_id)
{
    _Initialize();
    BookId = book_id;
    if (const auto equipment = MasterDataSystem::Instance()->GetEquipmentByBookId(book_id))
        parts::SetSprite(Face, [&] { return IconHolderSystem::Instance()->Equipment->GetIcon(equipment->icon_id); });
    parts::SetNumber(BookID, book_id);
}

void EquipmentBookStatus::SetUnGet(int book_id)
{
    _Initialize();
    BookId = book_id;
    // Unknown equipment shows the same silhouette as an unknown character.
    parts::SetSprite(Face, [] { return IconHolderSystem::Instance()->CharacterPlM->GetIcon("pl0000"); });
    parts::SetNumber(BookID, book_id);
    if (button)
        button->Interactable = false;
}

void EquipmentBookStatus::SetNew(bool isnew)
{
    _Initialize();
    parts::Show(NewTag, isnew);
}

void EquipmentBookStatus::_Initialize()
{
    if (std::exchange(_IsInitialized, true))
        return;
    parts::Hide(NewTag);
}
