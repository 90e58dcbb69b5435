#include "battle/presentation/effect/VfxSystem.h"

#include <cmath>

/// Plays a sample effect on a node, for looking at effects in a scene of their own.
class VfxCheck : public engine::Component
{
public:
    void updateEm16Fire() { PlayOnParent("efp_em016_03"); }
    void updateSkill4020ThunderStorm() { PlayOnParent("efp_groundthunder_00"); }

    /// Stretches the bow's rope from the parent to the target.
    void updateSkill6007Aranawa()
    {
        if (!vfxObj)
            vfxObj = VfxSystem::Instance()->Play("efp_bow01_26");
        Vec3 span = targetObj->Position() - parentObj->Position();
        span.y = 0;
        const auto node = vfxObj->GetNode();
        node->SetPosition(parentObj->Position());
        node->SetRotation(Quat::AngleAxis(s6007_defAng + std::atan2(span.x, span.z) * engine::RadToDeg, Vec3::Up));
        node->SetLocalScale(Vec3::One * (span.Length() / s6007_defDist));
    }

    float s6007_defAng = 250;
    float s6007_defDist = 22; ///< The rope's length at scale 1.
    Ref<engine::Node> parentObj;
    Ref<engine::Node> targetObj;

protected:
    void OnFirstFrame() override { StartTask(loadVfxCo()); }

    void OnFrame() override
    {
        if (isVfxLoaded)
            updateEm16Fire();
    }

private:
    engine::Task loadVfxCo()
    {
        co_await engine::While([] { return VfxSystem::Instance()->IsLoading(); });
        isVfxLoaded = true;
    }

    void PlayOnParent(const std::string& vfxName)
    {
        if (!std::exchange(_HasPlayed, true))
            vfxObj = VfxSystem::Instance()->Play(vfxName, parentObj);
    }

    bool isVfxLoaded = false;
    bool _HasPlayed = false;
    VfxHandle vfxObj;
};

REFLECT(VfxCheck, engine::Component, FIELDS(s6007_defAng, s6007_defDist, parentObj), OPTIONAL_FIELDS(targetObj));
