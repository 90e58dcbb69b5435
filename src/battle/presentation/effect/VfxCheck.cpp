/*
 * Waits until the effect system has finished loading, then plays one sample effect on the parent
 * node. It can also lay an effect along the ground between two nodes.
 */
#include "battle/presentation/effect/VfxCheck.h"
#include "battle/presentation/effect/VfxSystem.h"

#include <cmath>

REFLECT(VfxCheck, engine::Component, FIELDS(s6007_defAng, s6007_defDist, parentObj), OPTIONAL_FIELDS(targetObj));

void VfxCheck::updateSkill6007Aranawa()
{
    if (!vfxObj)
        vfxObj = VfxSystem::Instance()->Play("efp_bow01_26");
    Vec3 span = targetObj->Position() - parentObj->Position();
    // Flattened, so that a difference in height neither lengthens nor tilts the rope.
    span.y = 0;
    const auto node = vfxObj->GetNode();
    node->SetPosition(parentObj->Position());
    node->SetRotation(Quat::AngleAxis(s6007_defAng + std::atan2(span.x, span.z) * engine::RadToDeg, Vec3::Up));
    // With the default length of 22, a span of 44 gives scale 2.
    node->SetLocalScale(Vec3::One * (span.Length() / s6007_defDist));
}

engine::Task VfxCheck::loadVfxCo()
{
    co_await engine::While([] { return VfxSystem::Instance()->IsLoading(); });
    isVfxLoaded = true;
}

void VfxCheck::PlayOnParent(const std::string& vfxName)
{
    if (!std::exchange(_HasPlayed, true))
        vfxObj = VfxSystem::Instance()->Play(vfxName, parentObj);
}
