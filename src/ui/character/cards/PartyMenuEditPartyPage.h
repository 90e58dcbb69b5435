#pragma once

#include "core/Core.h"

class CharacterStatus;

/// One page of character cards, such as a party.
class PartyMenuEditPartyPage : public engine::Component
{
public:
    using Cards = std::vector<Ref<CharacterStatus>>;

    Ref<engine::Node> ContentRoot;

    void LayoutPageContent(Cards contents, bool activate);
    /// Takes the cards off the page again; they stay their maker's.
    /// Not called yet: a party page that clears its cards would call this.
    void DeLayoutPageContent(bool deactivate);
    const Cards& GetPageContent() const { return _CharacterList; }

private:
    Cards _CharacterList;
};
