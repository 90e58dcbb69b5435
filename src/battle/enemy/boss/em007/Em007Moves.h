#pragma once

#include "battle/shell/framework/ShlSequence.h"

class CharacterActBase;
class CollisionSequence;
class Em007;

/// What the knight's acts share.
namespace em007_moves
{
/// Moves the knight along its facing; a negative distance steps back.
void Step(Em007& knight, float distance);
/// The state's pooled collision, or none when the pool is shorter.
Shared<CollisionSequence> PooledCollision(const CharacterActBase& act, size_t index);
/// The state's spawn entry, or none when the list is shorter.
Shared<ShlSequence> SpawnEntry(const CharacterActBase& act, size_t index);
} // namespace em007_moves
