/*
 * Places a bolt and chooses its collision. A tail bolt is moved onto the parent's joint each
 * frame, while the small type swaps its collision as its act begins.
 */
#include "battle/shell/enemy/em023/ShlEm023Thunder.h"

#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/shell/framework/ShlActBase.h"

void ShlEm023Thunder::Move()
{
    ShlBase::Move();
    // Runs after the base move to override its position. Without the flag, a parent or the joint,
    // the base result stands.
    if (const Ref<engine::Node> joint = tail && ParentUnit ? ParentUnit->FindTransform("Tail_05") : nullptr)
        Position = UnitUtil::FromDispPositionBug(joint->Position());
}

/// A small bolt strikes with the pool's collision instead of the state's.
class ShlEm023ThunderMove : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        const bool isSmall = Unit.As<ShlEm023Thunder>()->ThunderType == ShlEm023Thunder::THUNDER_TYPE::Hard_small;
        // Comes after the base Init so that the swap lasts; an empty pool leaves the collision
        // alone.
        if (isSmall && !ActParam->CollisionSequencePool.empty())
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool[0]);
    }
};

REFLECT(ShlEm023Thunder, ShlBase);
REFLECT(ShlEm023ThunderMove, ShlActBase);
