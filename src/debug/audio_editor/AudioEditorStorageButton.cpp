/*
 * Shows a stored set's name and forwards the load and remove clicks, with that name, to the
 * callbacks given in SetButton.
 */
#include "debug/audio_editor/AudioEditorStorageButton.h"

#include "debug/audio_editor/AudioEditorPlayerButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REFLECT(AudioEditorStorageButton, engine::Component, FIELDS(ButtonImage, ButtonText), METHODS(OnLoad, OnRemove));

void AudioEditorStorageButton::SetButton(const std::string& name, NameCallback onLoad, NameCallback onRemove)
{
    ButtonText->SetText(name);
    _SaveDataName = name;
    _OnLoad = std::move(onLoad);
    _OnRemove = std::move(onRemove);
}

void AudioEditorStorageButton::SetCurrent(bool isCurrent)
{
    // Shares the player buttons' two tints, so a change there recolours these rows too.
    ButtonImage->Color = isCurrent ? AudioEditorPlayerButton::HighlightTint : AudioEditorPlayerButton::PlainTint;
}

void AudioEditorStorageButton::OnLoad()
{
    // A row without a callback ignores the click, as calling an empty std::function would throw.
    if (_OnLoad)
        _OnLoad(_SaveDataName);
}

void AudioEditorStorageButton::OnRemove()
{
    if (_OnRemove)
        _OnRemove(_SaveDataName);
}
