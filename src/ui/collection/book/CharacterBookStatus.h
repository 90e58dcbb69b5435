#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// A row of the picture book's character lists: a character's face and number, or a silhouette that cannot be tapped.
class CharacterBookStatus : public engine::Component
{
public:
    Ref<engine::Image> Face;
    Ref<engine::Text> BookID;
    Ref<engine::Button> button;
    /// The character entry that the detail page opens; for a brave-awakening row, its last evolution stage's.
    int BookId = 0;
    bool IsBraveAwakening = false;

    void SetCharacter(int book_id);
    void SetLimitBreakCharacter(int book_id);
    void SetUnGet(int book_id);
};
