/*
 * Supplies the monster pictures for BookIconStatus, taking both the known face and the silhouette
 * from the enemy icon holder.
 */
#include "ui/collection/book/MonsterBookStatus.h"

#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/EnemyTables.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(MonsterBookStatus, BookIconStatus);

// The icon is found by the enemy's model_id; a book id without an enemy leaves the picture
// unchanged.
void MonsterBookStatus::ShowFace(int book_id)
{
    if (const auto enemy = MasterDataSystem::Instance()->GetEnemyInfoByBookId(book_id))
        parts::SetSprite(Face, [&] { return IconHolderSystem::Instance()->CharacterEmM->GetIcon(enemy->model_id); });
}

void MonsterBookStatus::ShowUnknownFace()
{
    parts::SetSprite(Face, [] { return IconHolderSystem::Instance()->CharacterEmM->GetIcon("em0000"); });
}
