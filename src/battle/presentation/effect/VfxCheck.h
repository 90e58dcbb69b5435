#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "core/Core.h"

/// Plays a sample effect on a node, for looking at effects in a scene of their own.
class VfxCheck : public engine::Component
{
public:
    void updateEm16Fire() { PlayOnParent("efp_em016_03"); }
    /// Not called yet: a check of the thunder storm's effects each frame would call this.
    void updateSkill4020ThunderStorm() { PlayOnParent("efp_groundthunder_00"); }

    /// Stretches the bow's rope from the parent to the target.
    /// Not called yet: a check of the bow's rope each frame would call this.
    void updateSkill6007Aranawa();

    /// The sample effect being shown, if any.
    const VfxHandle& Shown() const { return vfxObj; }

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
    engine::Task loadVfxCo();
    void PlayOnParent(const std::string& vfxName);

    bool isVfxLoaded = false;
    bool _HasPlayed = false;
    VfxHandle vfxObj;
};
