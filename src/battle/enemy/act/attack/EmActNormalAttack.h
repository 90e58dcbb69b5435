#pragma once

#include "battle/character/CharacterActBase.h"

/// A plain attack, whose record may hold a variant for each type of the enemy.
class EmActNormalAttack : public CharacterActBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
};
