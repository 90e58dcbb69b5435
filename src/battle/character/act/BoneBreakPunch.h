#pragma once

#include "battle/character/CharacterActBase.h"
#include "battle/presentation/effect/VfxHandle.h"

/// The bone-breaking punch, thrown by a monk of either side: the motion's first look glows on the body and follows it,
/// the second bursts at the feet, and each unit struck shows the crack, turned towards the puncher.
class ActBoneBreakPunch : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;

private:
    Ref<engine::Node> VfxTarget;
    VfxHandle Vfx;
};
