// The acts of the wyvern's shells: the poison that it lobs over the arena and the thunder that strikes as the wyvern
// itself.
#include "battle/collision/shape/CollisionManager.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"

/// Lobs the poison onto its mark in frames, the shell moved by its own velocity: it leaves upwards at the physics'
/// `SpeedY` and is pulled down just hard enough to reach the ground after `Timeout` frames.
class ShlActEm003PoisonMove : public ShlActBase
{
public:
    float moveTime = 0;
    Vec3 velXZ;
    float acceY = 0;

private:
    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlBase> poison = Shl();
        moveTime = std::max(ActParam->Timeout, 1.0f);
        const Vec3 d = poison->TargetPos - poison->Position;
        velXZ = Vec3{d.x, 0, d.z} / moveTime;
        const float speedY = ActParam->ActionPhysicsParam.SpeedY.Value;
        acceY = -2 * (speedY / moveTime + poison->Position.y / (moveTime * moveTime));
        poison->Velocity = {velXZ.x, speedY, velXZ.z};
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlBase> poison = Shl();
        if (poison->Position.y + poison->Velocity.y * DeltaTime60 > 0)
            return;
        poison->Position.y = 0;
        poison->Velocity = Vec3::Zero;
        EndAction();
    }

    void MoveAfter() override
    {
        ShlActBase::MoveAfter();
        // Once it has landed it lies still until the flow moves on.
        if (!isEndAction(true))
            Shl()->Velocity.y += acceY * DeltaTime60;
    }
};

/// A bolt of the wyvern's thunder strikes with the wyvern's own identity: whom one bolt has struck the others pass.
class ShlActEm003Thunder : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlBase> bolt = Shl();
        if (!bolt->ParentUnit || !bolt->ParentUnit->CollisionManager)
            return;
        const CollisionManager& wyvern = *bolt->ParentUnit->CollisionManager;
        bolt->CollisionManager->CollisionManagerUID = wyvern.CollisionManagerUID;
        bolt->CollisionManager->UIDs = wyvern.UIDs;
    }
};

REFLECT(ShlActEm003PoisonMove, ShlActBase);
REFLECT(ShlActEm003Thunder, ShlActBase);
