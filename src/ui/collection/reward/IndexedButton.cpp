/*
 * Passes a button's press on to a callback along with the index stored by AddListener, which is
 * read at the press, not at registration.
 */
#include "ui/collection/reward/IndexedButton.h"

#include "engine/ui/Widgets.h"

REFLECT(IndexedButton, engine::Component, FIELDS(Button));
REFLECT(PresentButton, IndexedButton);
REFLECT(NotifyButton, IndexedButton);
REFLECT(NormaButton, IndexedButton);

void IndexedButton::AddListener(std::function<void(int)> action, int index)
{
    _Index = index;
    Button->OnClick.Add(this, [this, action = std::move(action)] { action(_Index); });
}

void IndexedButton::SetInteractive(bool interactive)
{
    Button->Interactable = interactive;
}
