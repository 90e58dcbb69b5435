/*
 * Registers the drop types and gives an orb its glow, which Init ties to the orb's body and Final
 * stops.
 */
#include "battle/object/drop/Collectibles.h"

#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"

REFLECT(Om0101, OmBase);
REFLECT(Om0300, OmBase);
REFLECT(OmTreasureBox, OmBase);
REFLECT(Om0201, OmTreasureBox);
REFLECT(Om0202, OmTreasureBox);
REFLECT(Om0203, OmTreasureBox);
REFLECT(Om0204, OmTreasureBox);
REFLECT(OmSecretNote, OmBase);
REFLECT(Om0211, OmSecretNote);

void Om0300::Init()
{
    OmBase::Init();
    const std::string glow = GameMain::GetItemVfxName(ItemId);
    const Ref<engine::Node> body = FindTransform(DEF_CENTER_TRANS);
    // ItemId has to be set before Init. Without an effect name or a body, efc stays empty.
    if (glow.empty() || !body)
        return;
    efc = VfxSystem::Instance()->Play(glow);
    efc->SetConstraintTarget(body);
}

void Om0300::Final()
{
    OmBase::Final();
    std::exchange(efc, {})->Stop();
}
