#pragma once

#include "battle/character/CharacterActBase.h"
#include "battle/presentation/effect/VfxHandle.h"

/// Turns the flick into a slide, lowers the attack level as the move runs out, and shows the dash.
class PlActMoveBase : public CharacterActBase
{
public:
    enum class MOVE_RESULT
    {
        NONE,
        EXIT,
        CONTINUE, ///< On to the loop phase.
    };

    void Init() override;
    void Move() override;
    void Final() override;

protected:
    /// Launches with the record's speed, friction and time-out.
    void MoveInit();
    void MoveInit(float speed, float friction, float moveTime);
    /// Launches so that a full flick covers about that distance in that time, run-out included.
    void MoveInitByDistanceAndTime(float distance, float time);
    MOVE_RESULT MoveStart();
    MOVE_RESULT MoveLoop();
    void UpdateAttackLevel();

    bool PlayMoveDashSe = false; ///< Plays the dash sound even for a skill.

    /// Takes the dash and trail effects from the first motion's effect rows, where a skill brings its own.
    virtual void ChooseVfxNames();

private:
    void PlayDashVfx();
    void PlayTrail();
    void AlignVfx();

    VfxHandle smokeVfx;
    VfxHandle dashVfx;
    VfxHandle dashaddVfx;
};

/// The plain move after a flick; an attack check that hits raises "ToAttack".
class PlActMove : public PlActMoveBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        LOOP,
        EXIT,
    };

    void Init() override;
    void Move() override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;

    RNO Rno = RNO::INIT;

protected:
    virtual void Launch() { MoveInit(); }
    /// Runs before each step of the start and loop phases.
    virtual void BeforeStep() {}
};

/// The run-out after a move.
class PlActMoveEnd : public PlActMoveBase
{
public:
    static constexpr float BrakeFriction = 0.0125f;

    void Init() override;
    void Move() override;
    void Final() override;
};
