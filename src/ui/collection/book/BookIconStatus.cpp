/*
 * Fills one picture-book row as either a known entry or a disabled unknown one, leaving the
 * picture itself to the subclass's two hooks.
 */
#include "ui/collection/book/BookIconStatus.h"

#include "engine/ui/Widgets.h"
#include "ui/framework/widgets/OptionalParts.h"

REFLECT(BookIconStatus, engine::Component, OPTIONAL_FIELDS(Face, NewTag, BookID, button));

void BookIconStatus::Set(int book_id)
{
    _Initialize();
    BookId = book_id;
    ShowFace(book_id);
    parts::SetText(BookID, std::to_string(book_id));
}

void BookIconStatus::SetUnGet(int book_id)
{
    _Initialize();
    BookId = book_id;
    ShowUnknownFace();
    parts::SetText(BookID, std::to_string(book_id));
    if (button)
        button->Interactable = false;
}

void BookIconStatus::SetNew(bool isnew)
{
    _Initialize();
    parts::Show(NewTag, isnew);
}

void BookIconStatus::_Initialize()
{
    // Setters and OnCreated may come in either order; the guard keeps a late OnCreated from hiding
    // a mark SetNew has shown.
    if (std::exchange(_IsInitialized, true))
        return;
    parts::Hide(NewTag);
}
