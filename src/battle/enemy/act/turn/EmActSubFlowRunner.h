#pragma once

#include "battle/character/CharacterActBase.h"

/// The base of the main-flow acts that start something in the enemy's sub flow and end when that has.
class EmActSubFlowRunner : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;

protected:
    /// Runs in the first frame, and again after the sub flow has aborted.
    virtual void StartSubFlow(SorvaneLibrary::Fsm& /*subFlow*/) {}
    void Restart() { _IsStarted = false; }
    void AbortOutsideOwnTurn();

private:
    bool _IsStarted = false;
};
