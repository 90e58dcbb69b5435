/*
 * Sets up a character row in one of three ways: an owned character, a brave-awakening entry or an
 * entry not yet obtained. Each way writes the number label, while BookId and IsBraveAwakening tell
 * the detail page which character and which picture to use.
 */
#include "ui/collection/book/CharacterBookStatus.h"

#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "net/api/records/RecordLists.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(CharacterBookStatus, engine::Component, OPTIONAL_FIELDS(Face, BookID, button));

namespace character_book_status
{

constexpr const char* Silhouette = "pl0000";

void ShowFace(const Ref<engine::Image>& face, const std::string& iconName)
{
    parts::SetSprite(face, [&] { return IconHolderSystem::Instance()->CharacterPlM->GetIcon(iconName); });
}

} // namespace character_book_status

void CharacterBookStatus::SetCharacter(int book_id)
{
    BookId = book_id;
    IsBraveAwakening = false;
    if (const auto character = MasterDataSystem::Instance()->GetCharacterByBookId(book_id))
        character_book_status::ShowFace(Face, character->model_id);
    parts::SetText(BookID, std::to_string(book_id));
}

// Shows the entry's own number but stores the book id of a character. If entry 12 belongs to an
// identity whose last stage has book id 340, the label reads 12 and BookId is 340. An unknown
// entry leaves the row unchanged.
void CharacterBookStatus::SetLimitBreakCharacter(int book_id)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto entry = records::Find(master->CharacterLimitBreakCharacter(),
                                     &MasterDataCharacterLimitBreakCharacterRow::book_id, book_id);
    if (!entry)
        return;
    const auto identity = master->CharacterIdentityData().GetData(entry->identity_id);
    // The page of a brave-awakening entry is that of the character's last evolution stage.
    for (const auto& character : master->Character())
    {
        // An evolve_character_id of 0 means there is no further stage; the first such character of
        // the identity is taken.
        if (character->identity_id == entry->identity_id && character->evolve_character_id == 0)
        {
            BookId = character->book_id;
            break;
        }
    }
    IsBraveAwakening = true;
    if (identity)
        character_book_status::ShowFace(Face, identity->brave_image_id);
    parts::SetText(BookID, std::to_string(book_id));
}

// The number stays visible, but the disabled button keeps the row from opening a page.
void CharacterBookStatus::SetUnGet(int book_id)
{
    BookId = book_id;
    character_book_status::ShowFace(Face, character_book_status::Silhouette);
    parts::SetText(BookID, std::to_string(book_id));
    if (button)
        button->Interactable = false;
}
