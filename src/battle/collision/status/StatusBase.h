#pragma once

#include "battle/framework/act/AttackParam.h"
#include "core/Core.h"
#include "masterdata/enums/StateID.h"

class CharacterBase;

/// An ailment that a character has now: its look, and what it does to the character in each frame.
class StatusBase : public engine::Object
{
public:
    Ref<CharacterBase> Unit;
    StateID::STATE State = StateID::STATE::NONE;
    int ElapsedTurn = 0;
    bool IsFirstHit = true; ///< No hit has landed since the one that brought the ailment on.
    AttackParam::DAMAGE_REACTION ReserveReaction = AttackParam::DAMAGE_REACTION::NONE;
    bool IsDieReaction = false; ///< The character died of it.

    virtual void Init() { OnVfx(); }
    virtual void Move() {}
    virtual void MoveSecond() {}
    virtual void Final() { OffVfx(); }
    virtual void TurnEnter() { ++ElapsedTurn; }
    virtual void OnVfx() {}
    /// Ends the look, with a closing effect where the kind has one.
    virtual void OffVfx() { ClearVfx(); }
    virtual void ClearVfx() {}
    /// Moves the effects onto the BIGCHEF figure, or with NONE back onto the body.
    virtual void ResetVfx(StateID::STATE /*shape*/) {}
};
