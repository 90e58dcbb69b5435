#pragma once

#include "battle/collision/status/StatusBase.h"
#include "battle/presentation/effect/VfxHandle.h"

#include <string>
#include <vector>

class JointAttach;
class ShlBase;
class ShlSetup;

/// An ailment shown by one effect.
class StatusWithEffect : public StatusBase
{
public:
    void ClearVfx() override;

protected:
    VfxHandle Vfx;
};

/// An ailment that covers the body, joint by joint where the model says which.
class StatusOnJoints : public StatusBase
{
public:
    void ClearVfx() override;
    void ResetVfx(StateID::STATE shape) override;

    std::vector<VfxHandle> VfxList;

protected:
    virtual Shared<JointAttach> Joints() const = 0;
    /// One effect for the whole body, for a model that names no joints.
    VfxHandle PlayOnBody(const std::string& vfxName, const std::string& joint, const Vec3& offset, const Vec3& scale);
    void FollowBigchef();
};

/// Starts a shell that stays on the character for as long as an ailment does.
Ref<ShlBase> AttachAilmentShell(const Shared<ShlSetup>& setup, Ref<CharacterBase> character);
