#include "battle/object/drop/Collectibles.h"

#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"

REFLECT(Om0101, OmBase);
REFLECT(Om0300, OmBase);
REFLECT(OmTreasureBox, OmBase);
REFLECT(OmSecretNote, OmBase);

void Om0300::Init()
{
    OmBase::Init();
    const std::string glow = GameMain::GetItemVfxName(ItemId);
    const Ref<engine::Node> body = FindTransform(DEF_CENTER_TRANS);
    if (glow.empty() || !body)
        return;
    efc = VfxSystem::Instance()->Play(glow);
    efc->SetConstraintTarget(body);
}

void Om0300::Final()
{
    OmBase::Final();
    efc->Stop();
}
