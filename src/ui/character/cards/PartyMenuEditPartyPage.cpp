/*
 * Moves a list of character cards under the page's node and remembers them, so that they can be
 * handed out again or detached later.
 */
#include "ui/character/cards/PartyMenuEditPartyPage.h"

#include "ui/character/cards/CharacterStatus.h"

REFLECT(PartyMenuEditPartyPage, engine::Component, FIELDS(ContentRoot));

void PartyMenuEditPartyPage::LayoutPageContent(Cards contents, bool activate)
{
    _CharacterList = std::move(contents);
    for (const Ref<CharacterStatus>& card : _CharacterList)
    {
        card->GetNode()->SetParent(ContentRoot, false);
        // With activate false each card keeps the active state it came with.
        if (activate)
            card->GetNode()->SetActive(true);
    }
}

void PartyMenuEditPartyPage::DeLayoutPageContent(bool deactivate)
{
    for (const Ref<CharacterStatus>& card : std::exchange(_CharacterList, {}))
    {
        if (deactivate)
            card->GetNode()->SetActive(false);
        card->GetNode()->SetParent(nullptr, false);
    }
}
