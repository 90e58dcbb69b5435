/*
 * Runs the enemy along its route, and straight ahead after the route's end, until it has used up
 * its range or made no headway for ten frames in a row. The first Move only switches to the moving
 * phase.
 */
#include "battle/enemy/act/attack/EmActRouteCharge.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/enemy/act/attack/EmActStepInStrike.h"

namespace em_act_route_charge
{
constexpr float StuckShare = 0.1f;
constexpr int StuckFrames = 10;
constexpr float WayPointReach = 0.3f;
} // namespace em_act_route_charge

void EmActRouteCharge::Init()
{
    EmActNormalAttack::Init();
    Rno = RNO::INIT;
    moveSpeed = getActSpeedXZ();
    moveTotal = 0;
    beforePos = Vec3::Zero;
    adjustcount = 0;
    Character()->SetActionType(ActionParam::ACTION_TYPE::MOVE);
}

void EmActRouteCharge::Move()
{
    EmActNormalAttack::Move();
    if (Rno == RNO::INIT)
        Rno = RNO::MOVE;
    else if (Rno == RNO::MOVE)
        Charge();
}

void EmActRouteCharge::Charge()
{
    using namespace em_act_route_charge;
    const auto enemy = Character();
    const float step = moveSpeed * DeltaTimeSec;
    // Compares the way made since the last call with the planned step: at speed 6 and 60 frames a
    // second the step is 0.1, and less than 0.01 counts as stuck.
    const bool isStuck =
        engine::Distance(std::exchange(beforePos, enemy->Position), enemy->Position) < step * StuckShare;
    adjustcount = isStuck ? adjustcount + 1 : 0;

    const Vec3 direction =
        enemy->isRouteEnd() ? enemy->Rotation * Vec3::Forward : enemy->GetNextPosition(WayPointReach) - enemy->Position;
    StepAlongGround(*enemy, direction, moveSpeed);
    // Adds the planned step, not the way really made, so a blocked enemy uses up its range as
    // well.
    moveTotal += step;
    if (adjustcount >= StuckFrames || moveTotal >= getActAttackRange())
    {
        Rno = RNO::END;
        EndAction();
    }
}

bool EmActRouteCharge::OnAttack(HitInfo& mine, HitInfo& other)
{
    // Init sets the type to MOVE; it becomes ATTACK only once the charge hits something.
    Character()->SetActionType(ActionParam::ACTION_TYPE::ATTACK);
    return EmActNormalAttack::OnAttack(mine, other);
}

REFLECT(EmActRouteCharge, EmActNormalAttack);
