/*
 * Writes the page number and page count it is given into a character page's two texts.
 */
#include "ui/character/party/PartyMenuEditCharacterPage.h"

#include "engine/ui/Widgets.h"

REFLECT(PartyMenuEditCharacterPage, PartyMenuEditPartyPage, FIELDS(PageCurrent, PageMax));

void PartyMenuEditCharacterPage::SetPage(int page_number, int page_max)
{
    PageCurrent->SetText(std::to_string(page_number));
    PageMax->SetText(std::to_string(page_max));
}
