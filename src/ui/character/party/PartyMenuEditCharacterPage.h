#pragma once

#include "ui/character/cards/PartyMenuEditPartyPage.h"

/// One page of the party editor's character list, with its number among the pages.
class PartyMenuEditCharacterPage : public PartyMenuEditPartyPage
{
public:
    static constexpr int CHARACTER_PER_PAGE = 8;

    Ref<engine::Text> PageCurrent, PageMax;

    void SetPage(int page_number, int page_max);
};
