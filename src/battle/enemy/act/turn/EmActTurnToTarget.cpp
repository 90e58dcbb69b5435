/*
 * Turns the enemy a little each frame until TurnToTarget reports success, then sets the exact
 * rotation and ends once.
 */
#include "battle/enemy/act/turn/EmActTurnToTarget.h"

#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "core/math/MathExt.h"

void EmActTurnToTarget::Init()
{
    CharacterActBase::Init();
    _IsDone = false;
}

void EmActTurnToTarget::Move()
{
    CharacterActBase::Move();
    // _IsDone keeps a further Move from turning the enemy or ending the act again.
    if (_IsDone || !TurnToTarget(Unit->TargetUnit(), _RotationRate))
        return;
    const Vec3 aim = Unit->TargetUnitPos() - Unit->Position;
    // Level keeps the up axis vertical and turns only sideways; Pointed lays the forward axis
    // along the aim, so it tilts with height.
    Unit->Rotation = _Facing == Facing::Level ? MathExt::LookAtYZ(Quat::Identity, Vec3::Up, aim)
                                              : MathExt::LookAtZY(Quat::Identity, aim, Vec3::Up);
    EndAction();
    _IsDone = true;
}

void EmActTurnToTarget::AimWoodShells(UnitBase& enemy, const ShlClipList& clips)
{
    if (enemy.UnitParam->Element != ElementID::ELEMENT::WOOD)
        return;
    for (const auto& clip : clips)
    {
        // Clips without a shell or a collision manager are skipped. The target is the one held at
        // this moment, so a later change does not reach the list.
        if (clip->ShlBase && clip->ShlBase->CollisionManager)
            clip->ShlBase->CollisionManager->ExclusiveList.push_back(enemy.TargetUnit());
    }
}

REFLECT(EmActTurnToTarget, CharacterActBase);
