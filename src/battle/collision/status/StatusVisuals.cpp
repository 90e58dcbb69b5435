/*
 * Holds what the ailment visuals share: stopping their effects, moving them when the body changes
 * shape, and attaching a shell.
 */
#include "battle/collision/status/StatusVisuals.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"

void StatusWithEffect::ClearVfx()
{
    Vfx->Stop();
    Vfx = nullptr;
}

void StatusOnJoints::ClearVfx()
{
    Unit->StopVfxJoint(VfxList);
}

// NONE puts the effects back on the model's joints and BIGCHEF gathers them at the hip; other
// shapes leave them as they are.
void StatusOnJoints::ResetVfx(StateID::STATE shape)
{
    constexpr float BigchefWaistHeight = 0.25f;
    if (shape == StateID::NONE)
        Unit->ResetVfxJoint(VfxList, Joints());
    if (shape != StateID::BIGCHEF)
        return;
    for (const VfxHandle& effect : VfxList)
    {
        effect->SetConstraintTarget(Unit->Hip);
        // The height follows the model's scale: a BigChefScale of 2 lifts the effect by 0.5.
        effect->PositionOffset = {0, Unit->CharacterModelSetup()->BigChefScale * BigchefWaistHeight, 0};
    }
}

VfxHandle StatusOnJoints::PlayOnBody(const std::string& vfxName, const std::string& joint, const Vec3& offset,
                                     const Vec3& scale)
{
    const Ref<engine::Node> bone = joint.empty() ? nullptr : Unit->FindTransform(joint);
    const VfxHandle effect =
        VfxSystem::Instance()->Play(vfxName, Unit->GetNode(), offset, Quat::Identity, scale, Unit->DeltaTimeCtrl);
    // An empty joint name, or one that the model lacks, falls back to the unit's own node.
    effect->SetConstraintTarget(bone ? bone : Unit->GetNode());
    effect->IgnoreParentScale = true;
    VfxList.push_back(effect);
    return effect;
}

// For effects created while the unit already has the bigchef shape, which would otherwise stay on
// their usual joints.
void StatusOnJoints::FollowBigchef()
{
    if (Unit->IsBigchef())
        ResetVfx(StateID::BIGCHEF);
}

Ref<ShlBase> AttachAilmentShell(const Shared<ShlSetup>& setup, Ref<CharacterBase> character)
{
    return setup
               ? ShlBase::CreateShl(setup, character->Position, character->Rotation, {}, character, nullptr, character)
               : nullptr;
}
