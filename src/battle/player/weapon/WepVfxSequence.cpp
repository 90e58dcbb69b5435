/*
 * Builds the effect sequence for one timed row of a motion. The row supplies the frames and the
 * place, and the weapon supplies the effect's name: its trail for TRACKS, or the matching entry of
 * its action list for ACTION.
 */
#include "battle/player/weapon/WepVfxSequence.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/GraphicsLevel.h"
#include "battle/player/weapon/WeaponModelSetup.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "engine/assets/Asset.h"

REFLECT_ENUM(WepVfxSequenceData::VfxKind, TRACKS, ACTION);
REFLECT(WepVfxSequenceData, TableData, FIELDS(StartFrame, EndFrame, HandToUse, Kind, ActionName, AttachJoint));
REFLECT(WepVfxSequence, engine::Asset, FIELDS(List));

Shared<VfxSequence> WepVfxSequenceData::CreateVfxSequence(Ref<CharacterBase> character) const
{
    // The right weapon is used whenever there is one, even if HandToUse names the left hand;
    // HandToUse only picks the joint of a trail.
    const Shared<WeaponModelSetup> weapon =
        character->WeaponModelSetupR ? character->WeaponModelSetupR : character->WeaponModelSetupL;
    if (!weapon)
        return nullptr;

    const bool isTrail = Kind == VfxKind::TRACKS;
    std::string name = isTrail ? weapon->AttackTracksVfxName : "";
    for (const WeaponActionVfxData& action : weapon->ActionVfxList)
    {
        // The loop runs on after a match, so of several entries for one action the last wins.
        if (!isTrail && action.ActionName == ActionName)
            name = action.VfxName;
    }
    if (name.empty())
        return nullptr;

    const Shared<VfxSequence> sequence = New<VfxSequence>();
    sequence->VfxName = name;
    sequence->StartFrame = StartFrame;
    sequence->EndFrame = EndFrame;
    sequence->StopType = VfxSequence::STOP_TYPE::STOP;
    sequence->PlaceType = VfxSequence::PLACE_TYPE::ATTACH_UNIT;
    // A trail hangs on the hand's joint and ignores the row's AttachJoint, which serves actions
    // only.
    sequence->AttachJoint = isTrail ? std::string(WhichHandExt::GetTransName(HandToUse)) : AttachJoint;
    sequence->IgnoreParentScale = true;
    sequence->LowGraphicsLevel = VfxSequence::GRAPHICS_LEVEL::OFF;
    sequence->MiddleGraphicsLevel = VfxSequence::GRAPHICS_LEVEL::OFF;
    return sequence;
}
