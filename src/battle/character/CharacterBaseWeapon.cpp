/*
 * Hangs weapon models on a character's hand joints, plays aura effects on them and switches their
 * visibility. For each hand there is a current model and setup, which the rest of the code reads,
 * and an "Org" pair written when the weapon is made. A hand change refills the current pair from
 * the "Org" pair. Models have to exist before auras are requested, because an aura is played on
 * the current model. After that first request, the update step remakes auras when the graphics
 * level changes.
 */
#include "battle/character/CharacterBase.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/motion/MotionList.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/player/weapon/WeaponModelSetup.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <functional>

namespace character_weapon
{
constexpr const char* RightJoint = "R_Weapon";
constexpr const char* LeftJoint = "L_Weapon";
} // namespace character_weapon

void CharacterBase::CreateWeaponRight(Shared<WeaponModelSetup> weapon)
{
    // Both setups are assigned even for a null weapon, which clears them; the model fields are
    // then left as they are.
    WeaponModelSetupROrg = WeaponModelSetupR = weapon;
    if (weapon)
        WeaponModelROrg = WeaponModelR =
            CreateWeapon(weapon->Prefab, character_weapon::RightJoint, GetWeaponScaleByModelSetup(weapon));
}

void CharacterBase::CreateWeaponLeft(Shared<WeaponModelSetup> weapon)
{
    WeaponModelSetupLOrg = WeaponModelSetupL = weapon;
    if (weapon)
        WeaponModelLOrg = WeaponModelL =
            CreateWeapon(weapon->Prefab, character_weapon::LeftJoint, GetWeaponScaleByModelSetup(weapon));
}

Ref<engine::Node> CharacterBase::CreateWeapon(Shared<engine::Template> weapon, const std::string& jointName,
                                              float scale)
{
    // A setup without a prefab gives a null model, which the aura and attach code skips.
    if (!weapon)
        return nullptr;

    const Ref<engine::Node> joint = FindTransform(jointName);
    // A rig without the named joint still shows the weapon, on the character's own node.
    const Ref<engine::Node> model = engine::Instantiate(weapon, joint ? joint : GetNode());
    if (const auto animator = model->GetComponent<engine::Animator>())
        animator->Destroy();
    model->SetLocalPosition(Vec3::Zero);
    model->SetLocalScale(Vec3::One * scale);
    return model;
}

float CharacterBase::GetWeaponScaleByModelSetup(Shared<WeaponModelSetup> weapon) const
{
    if (!weapon)
        return 1;

    // Only small and large models read the setup. With a SmallScale of 0.8, a small character gets
    // 0.8 and a medium one 1.
    switch (CharacterModelSetup()->ModelSize)
    {
    case CharacterModelSetup::MODEL_SIZE::SMALL: return weapon->SmallScale;
    case CharacterModelSetup::MODEL_SIZE::LARGE: return weapon->LargeScale;
    default: return 1;
    }
}

std::string CharacterBase::GetWeaponAuraVfxName(Shared<WeaponModelSetup> weapon) const
{
    if (!weapon)
        return {};
    // An empty name means that the weapon has no aura at this level, and callers test for that.
    return GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH ? weapon->AuraVfxName : weapon->AuraVfxNameLow;
}

void CharacterBase::SetWeaponAuraVfx(Shared<WeaponModelSetup> weapon, const std::string& jointName)
{
    const bool isLeft = jointName == character_weapon::LeftJoint;
    const Ref<engine::Node> model = isLeft ? WeaponModelL : WeaponModelR;
    const std::string name = GetWeaponAuraVfxName(weapon);
    // Returning here leaves the hand's old aura and the recorded level untouched, so a caller that
    // wants the old aura gone must drop it itself.
    if (name.empty() || !model)
        return;

    const VfxHandle aura = VfxSystem::Instance()->Play(name, model, DeltaTimeCtrl, false);
    if (aura)
    {
        aura->SetConstraintTarget(model);
        aura->AliveInactive = true;
    }
    CurrentWeaponAuraGraphicsLevel = GameMain::GetGraphicsLevel();

    // The slot is a reference, so dropping and assigning act on the member itself. If nothing
    // could be played, the slot ends up empty.
    VfxHandle& slot = isLeft ? WeaponAuraVfxL : WeaponAuraVfxR;
    DropVfx(slot);
    slot = aura;
}

void CharacterBase::SetWepAuraEffects()
{
    SetWeaponAuraVfx(WeaponModelSetupR, character_weapon::RightJoint);
    SetWeaponAuraVfx(WeaponModelSetupL, character_weapon::LeftJoint);
    // Opens the gate in UpdateWepEffects. It is set even when neither hand got an aura, so a later
    // level that names one can still add it.
    IsVfxLoaded = true;
}

void CharacterBase::UpdateWepEffects()
{
    const GRAPHICS_LEVEL level = GameMain::GetGraphicsLevel();
    if (!IsVfxLoaded || level == CurrentWeaponAuraGraphicsLevel)
        return;

    // Both hands follow the new level: an aura is made again in its new quality, a hand that had none at the old level
    // gets one when the new level names one, and one that the new level does not name goes.
    const auto remake = [this](const Shared<WeaponModelSetup>& setup, const char* joint, VfxHandle& aura) {
        // SetWeaponAuraVfx does nothing for an empty name, so the old aura has to be dropped here.
        if (GetWeaponAuraVfxName(setup).empty())
            DropVfx(aura);
        else
            SetWeaponAuraVfx(setup, joint);
    };
    remake(WeaponModelSetupR, character_weapon::RightJoint, WeaponAuraVfxR);
    remake(WeaponModelSetupL, character_weapon::LeftJoint, WeaponAuraVfxL);
    // SetWeaponAuraVfx may return before it records the level. Without this line such a character
    // would go through the remake on every call.
    CurrentWeaponAuraGraphicsLevel = level;
}

void CharacterBase::StopWepEffects()
{
    DropVfx(WeaponAuraVfxL);
    DropVfx(WeaponAuraVfxR);
}

void CharacterBase::ChangeHand(DOMINANT_HAND hand)
{
    CurrentDominantHand = hand;
    // Reading from the "Org" fields keeps repeated calls from compounding. With a sword as right
    // original and a shield as left, LEFT puts the shield right and the sword left, and RIGHT
    // restores both.
    const bool crossed = hand != DOMINANT_HAND::RIGHT;
    WeaponModelR = crossed ? WeaponModelLOrg : WeaponModelROrg;
    WeaponModelL = crossed ? WeaponModelROrg : WeaponModelLOrg;
    WeaponModelSetupR = crossed ? WeaponModelSetupLOrg : WeaponModelSetupROrg;
    WeaponModelSetupL = crossed ? WeaponModelSetupROrg : WeaponModelSetupLOrg;
    AttachWeapon(WeaponModelR, character_weapon::RightJoint);
    AttachWeapon(WeaponModelL, character_weapon::LeftJoint);
}

void CharacterBase::AttachWeapon(Ref<engine::Node> weapon, const std::string& jointName)
{
    if (!weapon)
        return;

    const Ref<engine::Node> joint = FindTransform(jointName);
    // Position and rotation are reset below, but the scale from CreateWeapon is not written again.
    weapon->SetParent(joint ? joint : GetNode(), false);
    weapon->SetLocalPosition(Vec3::Zero);
    weapon->SetLocalRotation(Quat::Identity);
}

void CharacterBase::SetMotionCallback(Shared<MotionListData> motion)
{
    // AUTO is resolved before the comparison, since ChangeHand would treat it as crossed. A motion
    // that asks for the hand already in use causes no re-parenting.
    const DOMINANT_HAND hand = motion->DominantHand == DOMINANT_HAND::AUTO ? OrgDominantHand : motion->DominantHand;
    if (hand != CurrentDominantHand)
        ChangeHand(hand);
}

void CharacterBase::DispWeapon(bool disp)
{
    DispWeaponFlgs[static_cast<size_t>(DISP_WEAPON_FLG::FSM)] = disp;

    // The body is skinned; weapons and other rigid parts are not.
    for (const auto& mesh : Meshes)
    {
        if (mesh.As<engine::MeshRenderer>())
            mesh->SetEnabled(GetDispWeaponFlg());
    }
    ShowWeaponAuras(disp);
}

void CharacterBase::ShowWeaponAuras(bool show)
{
    for (const VfxHandle& aura : {WeaponAuraVfxR, WeaponAuraVfxL})
    {
        if (aura)
            aura->GetNode()->SetActive(show);
    }
}

void CharacterBase::SetDispWeaponFlg(bool disp)
{
    // Only stores the flag; the meshes take it up when DispWeapon next runs.
    DispWeaponFlgs[static_cast<size_t>(DISP_WEAPON_FLG::SCRIPT)] = disp;
}

bool CharacterBase::GetDispWeaponFlg() const
{
    // Every flag has to be on: FSM true with SCRIPT false keeps the weapons hidden.
    return std::ranges::all_of(DispWeaponFlgs, std::identity());
}
