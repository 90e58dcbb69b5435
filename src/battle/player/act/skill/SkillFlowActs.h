#pragma once

#include "battle/character/CharacterActBase.h"

/// Binds the controller shell that the state spawns to the running skill.
class PlActCreateSkillCtrl : public CharacterActBase
{
public:
    void OnCreateShl(const ShlClipList& clips) override;
};

/// Ends the turn but keeps the skill running.
class PlActSubFsmContinue : public PlActCreateSkillCtrl
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

private:
    int _steps = 0;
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

/// The last state of a skill's flow: lets the character settle for a moment, then reports the end.
class PlActSubFsmEnd : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;

protected:
    float waitsec = 0; ///< Seconds left before the end is reported.

private:
    virtual void EndSkill();
};

/// Leaves a skill's flow so that the stand-by can start over with another skill.
class PlActSubFsmAbort : public CharacterActBase
{
public:
    void Move() override;
};
