/*
 * Ties a buff's effect and sound to its life. OnBuff asks the derived kind for a Look, and
 * StartEffect turns that into a running effect kept in Vfx, which OffBuff or ClearBuff ends.
 * Unpack can start the look on a synced copy too, without the sound.
 */
#include "battle/collision/buff/BuffDataVisible.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AudioSystem.h"

int BuffDataVisible::Unpack(std::span<const uint8_t> data, bool create)
{
    // Read before the base class overwrites it. Going from 3 to -2 is a change of sign; going from
    // 3 to 5, or from 0 to -2, is not.
    const int oldValue = value;
    const int length = BuffData::Unpack(data, create);
    const bool changedSign = (oldValue > 0 && value < 0) || (oldValue < 0 && value > 0);
    if (length > 0 && (create || (changedSign && RestartsOnSignChange())))
        OnBuff(false);
    return length;
}

void BuffDataVisible::OnBuff(bool sound)
{
    // Has to run first: it stops the previous effect and resets BuffType to NONE, which would wipe
    // the new type if it came later.
    OffBuff(false);
    const Look look = CurrentLook();
    BuffType = look.Type;
    StartEffect(look);
    if (sound)
        AudioSystem::Instance()->Play(look.Sound);
}

void BuffDataVisible::OffBuff(bool sound)
{
    BuffData::OffBuff(sound);
    Vfx->Stop();
    Vfx = nullptr;
}

// Leaves BuffType as it is, unlike OffBuff.
void BuffDataVisible::ClearBuff()
{
    Vfx->StopForce();
    Vfx = nullptr;
}

void BuffDataVisible::StartEffect(const Look& look)
{
    if (look.Place == Placing::OnRoot)
    {
        Vfx = setBuffEffect(look.Effect);
        return;
    }
    const Ref<CharacterBase> character = Character();
    // Without a BossEffect, or on a unit that is no character, the ordinary effect is used.
    const bool isGiant = look.BossEffect && character &&
                         character->CharacterModelSetup()->GetBuffVfxType() == CharacterModelSetup::BUFF_VFX_TYPE::BOSS;
    Vfx = setBuffEffectFaceFront(isGiant ? look.BossEffect : look.Effect, isGiant, "Root");
    // ScaleOffset has just been set to the same number on each axis, so x stands for all three.
    vfxScale = look.Place == Placing::FacingFrontScaled ? Vfx->ScaleOffset.x : 0;
}

void BuffDataVisible::UpdateBuffEffectScale()
{
    if (vfxScale == 0 || !Vfx)
        return;
    // Multiplies the stored base scale, not the current one, so repeated calls don't add up: base
    // 1.5 on a root scaled by 2 gives 3 every time.
    if (const Ref<engine::Node> root = Unit->FindTransform("Root"))
        Vfx->ScaleOffset = root->LocalScale() * vfxScale;
}

VfxHandle BuffDataVisible::setBuffEffect(const std::string& vfxName) const
{
    const VfxHandle effect = VfxSystem::Instance()->Play(vfxName, Ref<engine::Node>(), Unit->DeltaTimeCtrl);
    effect->SetConstraintTarget(Unit->FindTransform("Root"));
    return effect;
}

VfxHandle BuffDataVisible::setBuffEffectFaceFront(const std::string& vfxName, bool isBillboard,
                                                  const std::string& attach) const
{
    const Ref<CharacterBase> character = Character();
    const Shared<CharacterModelSetup> model = character ? character->CharacterModelSetup() : nullptr;
    const VfxHandle effect = setBuffEffect(vfxName);
    // Replaces the Root target that setBuffEffect has set.
    effect->SetConstraintTarget(Unit->FindTransform(attach));
    effect->BillboardOffset = model ? model->BuffOffset : 0;
    effect->FixedRotationType =
        isBillboard ? VfxObject::FIXED_ROTATION_TYPE::BILLBOARD : VfxObject::FIXED_ROTATION_TYPE::FACE_FRONT;
    effect->BillboardType = VfxObject::BILLBOARD_TYPE::WORLD;
    effect->IgnoreParentRotation = true;
    effect->ScaleOffset = Vec3::One * (model ? model->BuffScale : 1);
    effect->IgnoreParentScale = true;
    return effect;
}
