#include "ui/character/party/PartyMenuEditCharacterPage.h"

#include "engine/ui/Widgets.h"

REFLECT(PartyMenuEditCharacterPage, PartyMenuEditPartyPage, FIELDS(PageCurrent, PageMax));

void PartyMenuEditCharacterPage::SetPage(int pageNumber, int pageMax)
{
    PageCurrent->SetText(std::to_string(pageNumber));
    PageMax->SetText(std::to_string(pageMax));
}
