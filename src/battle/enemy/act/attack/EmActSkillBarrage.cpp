/*
 * Fires shells at a fixed interval while the aim swings from side to side, until the time is up.
 * Times are kept in frames, converted from seconds in Init.
 */
#include "battle/enemy/act/attack/EmActSkillBarrage.h"

#include "battle/framework/GameMain.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"

#include <cmath>
#include <numbers>

void EmActSkillBarrage::Init()
{
    CharacterActBase::Init();
    Rno = RNO::INIT;
    TimeoutTime = ActParam->float0 * GameMain::FPS;
    ShlIntervalTime = ActParam->float1 * GameMain::FPS;
    MoveTimes = static_cast<float>(ActParam->int0);
    // The full arc is halved because the sine swings both ways: 60 gives 30 degrees to each side.
    MoveAngle = static_cast<float>(ActParam->int1) / 2;
    AngleOfs = static_cast<float>(ActParam->int2);
    timeout = 0;
    // Starting with a full timer makes the first shot fall on the first Move after the phase
    // change.
    reloadTimer = ShlIntervalTime;
}

void EmActSkillBarrage::Move()
{
    CharacterActBase::Move();
    if (Rno == RNO::INIT)
    {
        Rno = RNO::MOVE;
        return;
    }
    if (Rno == RNO::END)
        return;

    timeout += DeltaTime60;
    reloadTimer += DeltaTime60;
    if (reloadTimer >= ShlIntervalTime)
    {
        // Subtracting instead of resetting keeps the remainder, so the average interval holds at
        // uneven frame times.
        reloadTimer -= ShlIntervalTime;
        Fire();
    }
    if (timeout >= TimeoutTime)
        Rno = RNO::END;
}

void EmActSkillBarrage::Fire() const
{
    constexpr float MuzzleDistance = 0.5f;
    if (ActParam->Shl.empty())
        return;
    const float progress = TimeoutTime > 0 ? timeout / TimeoutTime : 0;
    // With MoveTimes 1, a quarter of the time gives a sine of 1, which is AngleOfs plus the whole
    // MoveAngle.
    const float angle = AngleOfs + std::sin(MoveTimes * progress * 2 * std::numbers::pi_v<float>) * MoveAngle;
    const Quat rotation = Unit->Rotation * Quat::AngleAxis(angle, Vec3::Up);
    ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, Unit->Position + rotation * Vec3::Forward * MuzzleDistance,
                       rotation, {}, Unit);
}

REFLECT(EmActSkillBarrage, CharacterActBase);
