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
    // TODO(ArenaMenu): a form for the arena's ArenaCharacterStatus cards, laid out the same way but not kept as the
    // page's content.
    /// Takes the cards off the page again; they stay their maker's.
    void DeLayoutPageContent(bool deactivate);
    const Cards& GetPageContent() const { return _CharacterList; }

private:
    Cards _CharacterList;
};
