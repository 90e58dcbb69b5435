/*
 * Hangs the stun effect over the unit's head, placed and sized by the model's own setup record.
 */
#include "battle/collision/status/StatusStun.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AudioSystem.h"

void StatusStun::OnVfx()
{
    ClearVfx();
    const CharacterModelSetup& model = *Unit->CharacterModelSetup();
    Vfx = VfxSystem::Instance()->Play("efp_stun_00", Ref<engine::Node>(), Unit->DeltaTimeCtrl);
    // A model that names no overhead joint gets the effect on "Head".
    Vfx->SetConstraintTarget(
        Unit->FindTransform(model.OverheadAttachTransName.empty() ? "Head" : model.OverheadAttachTransName));
    Vfx->FixedRotationType = VfxObject::FIXED_ROTATION_TYPE::FIX_UPSIDE_DOWN;
    Vfx->PositionOffset = model.OverheadAttachOffset;
    Vfx->ScaleOffset = Vec3::One * model.StanScale;
    // With the parent's scale ignored, StanScale alone decides the size that is set here.
    Vfx->IgnoreParentScale = true;
    AudioSystem::Instance()->Play("effect_dstate_stun_01");
}
