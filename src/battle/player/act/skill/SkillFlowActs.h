#pragma once

#include "battle/character/CharacterActBase.h"

/// Binds the controller shell that the state spawns to the running skill.
class PlActCreateSkillCtrl : public CharacterActBase
{
public:
    void OnCreateShl(const ShlClipList& clips) override;
};

/// Casts in three motions: a start, a loop of `float3` frames, and an end.
class PlActSpellBase : public CharacterActBase
{
public:
    enum class BASE_RNO
    {
        INIT,
        MOVE_S,
        MOVE_L,
        MOVE_E,
        END,
    };

    void Init() override;
    void Move() override;

    BASE_RNO BaseRno = BASE_RNO::INIT;
    bool IsMotionEnd = false;
    float Timer = 0;
};

/// A cast that ends with its last motion.
class PlActSpell : public PlActSpellBase
{
public:
    void Move() override;
};
