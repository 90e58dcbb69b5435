/*
 * Sends one ball to each listed target, once per action. Init empties the list, callers may then
 * add targets, and the first Move sends the balls.
 */
#include "battle/enemy/act/attack/EmActBuffBall.h"

#include "battle/character/CharacterBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"

void EmActBuffBallMultiple::Init()
{
    EmActSpell::Init();
    TargetList.clear();
    _HasSent = false;
}

void EmActBuffBallMultiple::Move()
{
    EmActSpell::Move();
    if (std::exchange(_HasSent, true))
        return;
    // With no target added, the caster receives the ball itself.
    if (TargetList.empty())
        TargetList.push_back(Unit);
    for (const auto& target : TargetList)
        SendBall(target);
}

void EmActBuffBallMultiple::SetTargetList(Ref<UnitBase> target)
{
    if (target)
        TargetList.push_back(target);
}

void EmActBuffBallMultiple::SendBall(Ref<UnitBase> target) const
{
    constexpr float BallHeight = 0.8f;
    // A ball for the caster keeps the caster's rotation, since the direction to itself would be a
    // zero vector.
    const Quat rotation = target == Unit ? Unit->Rotation : Quat::LookRotation(target->Position - Unit->Position);
    const auto ball = ShlBase::CreateShl(ActParam->Shl.at(0)->ShlSetup, Unit->Position, rotation, {}, Unit);
    ball->Position.y = BallHeight;
    ball->SetTargetUnit(target);
    ball->CollisionManager->ExclusiveList.push_back(target);
}

void EmActBuffBallSingle::Init()
{
    // The base Init clears the list, so the target must be added after it; a null target leaves
    // the caster as receiver.
    EmActBuffBallMultiple::Init();
    SetTargetList(Unit->TargetCharacter);
}

REFLECT(EmActBuffBallMultiple, EmActSpell);
REFLECT(EmActBuffBallSingle, EmActBuffBallMultiple);
