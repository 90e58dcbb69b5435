#pragma once

#include "battle/enemy/framework/OrdinaryEnemy.h"

class Em019;

/// The spider's child. On its own turn it bites like any small enemy; on its parent's word it slides into a row before
/// the parent and strikes whoever the parent's thread drags through it.
class Em034 : public OrdinaryEnemy
{
public:
    void Init() override;
    void OnDie(HitInfo& mine, HitInfo& other) override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;

    /// Not while dead, frozen, stunned, trapped, in bigchef or lying down.
    bool CanSmash() const;
    /// Sends it to its place in the row.
    void GoToSmash();

    Ref<::Em019> ParentEnemy;
    bool PrepareToSmash = false;
    Quat TargetRot;
};
