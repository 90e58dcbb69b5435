#pragma once

#include "core/Core.h"

/// A timed list of sound banks that the game plays together, such as the sounds of one motion, for the audio editor's
/// sequence list. Its name is the asset's.
class AudioEditorSequence : public engine::Asset
{
public:
    /// One bank, started this many sixtieths of a second after the sequence.
    struct Cue
    {
        int Frame = 0;
        std::string BankName;
    };

    std::vector<Cue> Cues;
};

/// Every sequence that the audio editor offers.
class AudioEditorSequenceSet : public engine::Asset
{
public:
    static constexpr const char* Path = "audio/sequences/AudioEditorSequenceSet.asset";

    std::vector<Shared<AudioEditorSequence>> Sequences;

    /// Null when none has that name.
    Shared<AudioEditorSequence> Find(const std::string& name) const;
    Shared<AudioEditorSequence> FindByPath(const std::string& path) const;
};
