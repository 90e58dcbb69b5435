/*
 * Registers the sequence types' fields for reflection and finds a sequence by asset name or asset
 * path, scanning the list in order and giving the first match. The scan dereferences the entries
 * it visits, so they must not be null.
 */
#include "debug/audio_editor/AudioEditorSequence.h"

#include <algorithm>

REFLECT(AudioEditorSequence::Cue, void, FIELDS(Frame, BankName));
REFLECT(AudioEditorSequence, engine::Asset, FIELDS(Cues));
REFLECT(AudioEditorSequenceSet, engine::Asset, FIELDS(Sequences));

Shared<AudioEditorSequence> AudioEditorSequenceSet::Find(const std::string& name) const
{
    const auto found =
        std::ranges::find_if(Sequences, [&name](const auto& sequence) { return sequence->Name == name; });
    return found != Sequences.end() ? *found : nullptr;
}

Shared<AudioEditorSequence> AudioEditorSequenceSet::FindByPath(const std::string& path) const
{
    const auto found =
        std::ranges::find_if(Sequences, [&path](const auto& sequence) { return sequence->AssetPath() == path; });
    return found != Sequences.end() ? *found : nullptr;
}
