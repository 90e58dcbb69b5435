/*
 * Two acts of a boss's death: the first thaws the boss, the second settles its turn and its items
 * before letting the motion finish.
 */
#include "battle/enemy/act/boss/BossActDie.h"

#include "battle/enemy/framework/EnemyBase.h"

void BossActDie::Init()
{
    CharacterActBase::Init();
    _IsFirstFrame = true;
}

void BossActDie::Move()
{
    CharacterActBase::Move();
    if (std::exchange(_IsFirstFrame, false) && Unit->IsFreeze())
        Unit->OffFreeze();
}

void BossActDieEnd::Init()
{
    CharacterActBase::Init();
    Enemy()->IsInDieState = true;
    _HasPassedTurn = false;
}

void BossActDieEnd::Move()
{
    CharacterActBase::Move();
    const auto boss = Enemy();
    // Tried again each Move until it succeeds, independently of the item drop below.
    if (!_HasPassedTurn)
        _HasPassedTurn = boss->PassTurnWhenFree();
    // The action can't end before the items are dropped, even if the motion is already over.
    if (boss->DoneDropItemsItems)
    {
        if (boss->IsMotionEnd() || boss->IsMotionLoopEnd())
            EndAction();
    }
    else if (boss->AwaitDeathFromHost())
    {
        boss->OffBigchef();
        boss->DropItems();
    }
}

REFLECT(BossActDie, CharacterActBase);
REFLECT(BossActDieEnd, CharacterActBase);
