/*
 * Swaps a character's look for a figure and back, hiding the weapon and moving the other ailments'
 * effects along with it.
 */
#include "battle/collision/status/StatusBigchef.h"

#include "battle/character/CharacterBase.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxSystem.h"

float StatusBigchef::BigchefScale() const
{
    return Unit->CharacterModelSetup()->BigChefScale;
}

void StatusBigchef::ChangeShape(StateID::STATE shape)
{
    ClearVfx();
    Unit->SetDispWeaponFlg(shape == StateID::NONE);
    // This status is not on the manager's list at either change, since it is added after Init and
    // removed before Final, so the call reaches the other ailments alone.
    Unit->StatusManager->StatusResetVfx(shape);
    Unit->ClearArrow();
}

void StatusBigchef::OnVfx()
{
    ChangeShape(StateID::BIGCHEF);
    const Ref<engine::Node> hip = Unit->FindTransform("Hip");
    Vfx = VfxSystem::Instance()->Play("efp_mce01_13", Unit->GetNode(), Unit->DeltaTimeCtrl);
    Vfx->SetConstraintTarget(hip ? hip : Unit->GetNode());
    Vfx->IgnoreParentScale = true;
    Vfx->PositionOffset = Vec3::Zero;
    // Sets the size at once instead of waiting for the first Move.
    MoveBigchef();
}

void StatusBigchef::MoveBigchef()
{
    Unit->InstantFlag |= CharacterBase::NO_ANGER;
    const Ref<engine::Node> root = Unit->FindTransform("Root");
    // The effect ignores its parent's scale, so the size is worked out here: a root scale of 1.2
    // and a figure scale of 2 give 2.4.
    Vfx->ScaleOffset = (root ? root->LocalScale() : Vec3::One) * BigchefScale();
}

void StatusBigchef::OffVfx()
{
    ChangeShape(StateID::NONE);
    if (Unit->Hip)
        Unit->Hip->SetLocalPosition(Vec3::Zero);
    const Vec3 scale = Vec3::One * BigchefScale();
    const VfxHandle puff = VfxSystem::Instance()->Play("efp_mce01_22", Unit->GetNode(), Vec3::Zero, Quat::Identity,
                                                       scale, Unit->DeltaTimeCtrl);
    puff->SetConstraintTarget(Unit->GetNode());
    puff->ScaleOffset = scale;
    puff->IgnoreParentScale = true;
}
