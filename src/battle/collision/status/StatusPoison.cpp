/*
 * Clears the previous poison effect, then plays a new one on the unit's node together with its
 * sound.
 */
#include "battle/collision/status/StatusPoison.h"

#include "battle/character/CharacterBase.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AudioSystem.h"

void StatusPoison::OnVfx()
{
    ClearVfx();
    Vfx = VfxSystem::Instance()->Play("efp_poison_00", Unit->GetNode(), Unit->DeltaTimeCtrl);
    AudioSystem::Instance()->Play("effect_dstate_poison_01");
}
