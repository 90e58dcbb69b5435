/*
 * Shows flames on a character, on its joints where the model lists them and otherwise as one
 * billboard on the body, and attaches a shell that lasts as long as the flames.
 */
#include "battle/collision/status/StatusBurning.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/audio/AudioSystem.h"

Shared<JointAttach> StatusBurning::Joints() const
{
    return Unit->CharacterModelSetup()->FireVfxAttach;
}

void StatusBurning::OnVfx()
{
    // Lets the look be started again without leaving a second set of flames or a second shell.
    ClearVfx();
    const float scale = Unit->CharacterModelSetup()->BurnScale;
    if (Joints())
    {
        Unit->PlayVfxJoint(FlameName(), VfxList, Joints(), scale, true, true);
    }
    else
    {
        const VfxHandle flame = PlayOnBody(FlameName(), "Trans", Vec3::Zero, Vec3::One * scale);
        flame->FixedRotationType = VfxObject::FIXED_ROTATION_TYPE::BILLBOARD;
        flame->BillboardType = VfxObject::BILLBOARD_TYPE::WORLD;
        flame->BillboardOffset = 1;
    }
    FollowBigchef();
    AudioSystem::Instance()->Play("effect_dstate_burn_01");
    // Both kinds of flame use this same shell; they differ in FlameName alone.
    BurnShl = AttachAilmentShell(GameMain::Instance()->CommonParam->BurnShl, Unit);
}

void StatusBurning::ClearVfx()
{
    StatusOnJoints::ClearVfx();
    if (BurnShl)
        BurnShl->Detach();
    // Forgotten after detaching, so that a repeated clear does nothing.
    BurnShl = nullptr;
}
