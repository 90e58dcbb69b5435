/*
 * Plays a list of banks, each at its own start time, from a task that a click or the shortcut key
 * starts. AddBank fills the list, Play walks it frame by frame and then waits for silence before
 * it restores the plain tint. Order and selection clicks go to callbacks that the owner sets.
 */
#include "debug/audio_editor/AudioEditorPlayerButton.h"

#include "core/audio/AudioSystem.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

REFLECT(AudioEditorPlayerButton, engine::Component, FIELDS(ShortcutText, ButtonImage, ButtonText),
        METHODS(OnPlay, OnSelect, OnRemove, OnOrderUp, OnOrderDown));

namespace audio_editor_player_button
{
constexpr const char* PlayTask = "Play";
} // namespace audio_editor_player_button

void AudioEditorPlayerButton::SetButton(const std::string& name, const std::string& guid, OrderCallback onOrder)
{
    ButtonText->SetText(name);
    _Guid = guid;
    _OnOrder = std::move(onOrder);
}

void AudioEditorPlayerButton::SetShortcut(engine::Key key)
{
    _ShortcutKey = key;
    ShortcutText->SetText(std::string(engine::KeyName(key)));
}

void AudioEditorPlayerButton::AddBank(int frames, const std::string& bankName)
{
    // A bank at frame 90 is stored as 90 / 60 = 1.5 s.
    _Banks.emplace_back(static_cast<float>(frames) / FramesPerSecond, bankName);
}

void AudioEditorPlayerButton::OnFrame()
{
    // Keys typed into a text field are the field's.
    if (_ShortcutKey && engine::Input::IsKeyDown(*_ShortcutKey) && !engine::Input::IsTextInputActive())
        OnPlay();
}

void AudioEditorPlayerButton::OnPlay()
{
    // What the last press started goes on; only its schedule starts over.
    StopTask(audio_editor_player_button::PlayTask);
    StartTask(Play(), audio_editor_player_button::PlayTask);
}

void AudioEditorPlayerButton::OnSelect()
{
    if (_OnSelect)
        _OnSelect(_Path);
}

void AudioEditorPlayerButton::OnRemove()
{
    // Only the node goes here; AudioEditorRoot drops the dead entry from its list in its own
    // OnFrame.
    GetNode()->Destroy();
}

void AudioEditorPlayerButton::OnOrderUp()
{
    if (_OnOrder)
        _OnOrder(_Guid, -1);
}

void AudioEditorPlayerButton::OnOrderDown()
{
    if (_OnOrder)
        _OnOrder(_Guid, 1);
}

engine::Task AudioEditorPlayerButton::Play()
{
    ButtonImage->Color = HighlightTint;
    const Ref<AudioSystem> audio = AudioSystem::Instance();
    float elapsed = 0.0f;
    for (;;)
    {
        const float frame = engine::Time::Delta();
        for (const auto& [start, bank] : _Banks)
        {
            // The window is half open, so a start on the border of two frames plays once: with
            // frames of 0.02 s, a start of 0.02 is passed over in the first pass and plays in the
            // second.
            if (elapsed <= start && start < elapsed + frame)
                audio->Play(bank);
        }
        elapsed += frame;
        // A start equal to elapsed has not played yet, hence >= and not >.
        const bool isPending =
            std::ranges::any_of(_Banks, [elapsed](const auto& entry) { return entry.first >= elapsed; });
        if (!isPending)
            break;
        co_await engine::NextFrame();
    }
    const auto isHeard = [this, audio] {
        return std::ranges::any_of(_Banks, [&audio](const auto& entry) { return audio->IsPlaying(entry.second); });
    };
    while (isHeard())
        co_await engine::NextFrame();
    ButtonImage->Color = PlainTint;
}
