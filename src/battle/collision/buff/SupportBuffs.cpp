/*
 * Plays and stops the three wings of BuffDataMoveUp as one effect, and finds out which form of HP
 * recovery was granted before its effect starts. The ankle wings have handles of their own, so
 * each way of ending the buff stops them beside the base class's work.
 */
#include "battle/collision/buff/SupportBuffs.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxSystem.h"

#include <algorithm>

void BuffDataMoveUp::StartEffect(const Look& look)
{
    if (!look.Effect)
        return;
    Vfx = PlayWing(look.Effect, "Chest");
    VfxR = PlayWing("efp_itemwingr_00", "R_Ankle");
    VfxL = PlayWing("efp_itemwingl_00", "L_Ankle");
}

VfxHandle BuffDataMoveUp::PlayWing(const std::string& vfxName, const std::string& joint) const
{
    const VfxHandle wing = VfxSystem::Instance()->Play(vfxName, Unit->GetNode());
    // Without such a joint the wing still plays, at the unit's node and with no constraint.
    if (const Ref<engine::Node> bone = Unit->FindTransform(joint))
        wing->SetConstraintTarget(bone);
    return wing;
}

void BuffDataMoveUp::OffBuff(bool sound)
{
    BuffDataVisible::OffBuff(sound);
    VfxR->Stop();
    VfxL->Stop();
}

void BuffDataMoveUp::ClearBuff()
{
    BuffDataVisible::ClearBuff();
    VfxR->StopForce();
    VfxL->StopForce();
}

void BuffDataTurnRecoveryHp::OnBuff(bool sound)
{
    // This must be settled before the base call, because CurrentLook reads Legendary to choose the
    // effect. The player sought is the one who granted the buff, not its carrier.
    Legendary = std::ranges::any_of(GameMain::Instance()->Players, [this](Ref<PlayerBase> player) {
        return player && player->UID == ownerUID && player->HasPassiveId(SkillEffectID::REGENE_LEGE1);
    });
    BuffDataVisible::OnBuff(sound);
}
