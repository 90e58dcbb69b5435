#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/support/ShlSkillCtrl.h"

/// Rosen Silt's shield: every blow on any friend of its owner is quartered, once however many shields are up, until
/// the next turn of the owner's side begins.
class ShlSkillCtrlRosenSilt : public ShlSkillCtrl
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

    void OnPlayerTurnBeforeEvent();
    void SpawnRozenChildVfx();
    void StopRozenChildVfx();
    bool CutDamage(HitInfo& mine, HitInfo& other);

    /// Not called yet: a second hit in one frame, which the cut has already lessened, would ask this.
    bool AlreadyCutDamage() const { return alreadyCutDamage; }

    bool alreadyCutDamage = false;
    VfxHandle rozenChildVfx;

private:
    bool isRegistered = false;
};
