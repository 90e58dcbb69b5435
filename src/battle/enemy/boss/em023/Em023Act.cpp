/*
 * Advances two of the boss's acts step by step: one moves it into position and then sets the
 * attack's situation, the other strikes and waits for its motion to end.
 */
#include "battle/enemy/boss/em023/Em023Act.h"

void Em023ActTakePosition::Init()
{
    Em023Act::Init();
    // Taken once, so players who move later do not shift the goal.
    centroid = Em023::PlayersCentroid();
    Seconds = 0;
}

void Em023ActTakePosition::Advance()
{
    Seconds += DeltaTimeSec;
    if (Step == 0)
    {
        NextStep();
        return;
    }
    const Vec3 goal = Em->IsAnger ? Vec3::Zero : centroid;
    // Coming within 1 of the goal or running for 4 seconds ends the move, so a blocked boss still
    // attacks.
    if (Step == 1 &&
        (Em->DashMove(*this, goal, Em023::MoveSpd, Em023::MoveCheckType::DISTANCE, 1) || Seconds >= Em023::MoveTimeOut))
    {
        NextStep();
        Em->SetIsInDown(false);
        Em->SetSituation(Attack);
    }
}

void Em023ActAtkAfterGetup::Advance()
{
    enum
    {
        Start,
        WindUp,
        FollowThrough,
        Settle
    };
    switch (Step)
    {
    case Start:
        Em->ClearVfxTarget();
        NextStep();
        break;
    case WindUp: NextStepIf(Strike()); break;
    case FollowThrough:
        if (FollowMotionEnd())
            OnMotionOver();
        break;
    case Settle:
        // Holds the act open while another unit is busy.
        if (!IsAnotherUnitBusy())
            Finish();
        break;
    }
}
