#pragma once

#include "core/Core.h"
#include "core/Table.h"
#include "core/WhichHand.h"

class CharacterBase;
class VfxSequence;

/// When a motion shows a weapon effect; the weapon in hand supplies the effect itself.
struct WepVfxSequenceData : TableData
{
    enum class VfxKind
    {
        TRACKS,
        ACTION,
    };

    /// The effect sequence for the character's weapon; empty when the weapon has no such effect.
    Shared<VfxSequence> CreateVfxSequence(Ref<CharacterBase> character) const;

    float StartFrame = 0;
    float EndFrame = 0;
    WhichHand HandToUse = WhichHand::RIGHT;
    VfxKind Kind = VfxKind::TRACKS;
    std::string ActionName;
    std::string AttachJoint;
};

/// The weapon effects of one motion.
class WepVfxSequence : public Table<WepVfxSequenceData>
{
};
