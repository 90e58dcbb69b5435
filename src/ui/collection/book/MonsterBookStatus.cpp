#include "ui/collection/book/MonsterBookStatus.h"

#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/EnemyTables.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(MonsterBookStatus, engine::Component, OPTIONAL_FIELDS(Face, NewTag, BookID, button));

void MonsterBookStatus::Set(int book_id)
{
    _Initialize();
    BookId = book_id;
    if (const auto enemy = MasterDataSystem::Instance()->GetEnemyInfoByBookId(book_id))
        parts::SetSprite(Face, [&] { return IconHolderSystem::Instance()->CharacterEmM->GetIcon(enemy->model_id); });
    parts::SetNumber(BookID, book_id);
}

void MonsterBookStatus::SetUnGet(int book_id)
{
    _Initialize();
    BookId = book_id;
    parts::SetSprite(Face, [] { return IconHolderSystem::Instance()->CharacterEmM->GetIcon("em0000"); });
    parts::SetNumber(BookID, book_id);
    if (button)
        button->Interactable = false;
}

void MonsterBookStatus::SetNew(bool isnew)
{
    _Initialize();
    parts::Show(NewTag, isnew);
}

void MonsterBookStatus::_Initialize()
{
    if (std::exchange(_IsInitialized, true))
        return;
    parts::Hide(NewTag);
}
