/*
 * Drives a dash through a start, a loop and an end motion while a rate falls linearly from 1 to 0
 * over the time-out. Each Move updates the rate first, because the loop in StepDash ends on it,
 * and turns the effects last, so that those just started are aimed in the same frame. The velocity
 * is set once at launch and then left to friction and rebounds. The collision callbacks renew the
 * hit sequence after a wall and tell the state machine of a hit.
 */
#include "battle/enemy/act/attack/EmActSkillMoveBase.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

namespace em_act_skill_move_base
{
// In frames, as SmokeTimer counts DeltaTime60.
constexpr float SmokeInterval = 2;
constexpr float StandstillSpeed = 0.0001f;

bool ShowsExtras()
{
    return GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH;
}
} // namespace em_act_skill_move_base

void EmActSkillMoveBase::Init()
{
    CharacterActBase::Init();
    Rno = RNO::INIT;
    AttackSpeedRate = 1;
    MoveTimer = 0;
    MoveTime = ActParam->Timeout;
    SmokeTimer = 0;
}

void EmActSkillMoveBase::Move()
{
    CharacterActBase::Move();
    MoveTimer += DeltaTime60;
    // With a time-out of 60, the rate is 0.75 at 15 frames and 0 from 60 on. A time-out of 0 gives
    // 0 at once, as the comparison fails before the division.
    AttackSpeedRate = MoveTimer < MoveTime ? 1 - MoveTimer / MoveTime : 0;
    StepDash();
    MoveSmoke();
    TurnEffects();
}

void EmActSkillMoveBase::Final()
{
    CharacterActBase::Final();
    smokeVfx->Stop();
    StopDashEffects();
}

void EmActSkillMoveBase::StepDash()
{
    switch (Rno)
    {
    case RNO::INIT:
        MoveInit();
        // Taken from the facing at launch only, so a rebound can send the enemy another way
        // without this undoing it.
        Unit->Velocity = Unit->Rotation * Vec3::Forward * ActParam->ActionPhysicsParam.SpeedXZ.Value;
        Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value;
        Rno = RNO::INIT_DASH;
        break;
    case RNO::INIT_DASH:
        if (Character()->IsMotionEnd())
        {
            PlayMotionSlot(ActParam->Motion1);
            Rno = RNO::LOOP;
        }
        break;
    case RNO::LOOP:
        // The timer has run since Init, so the start motion uses up part of the time-out: of 60
        // frames, a start motion of 20 leaves about 40 for the loop.
        if (AttackSpeedRate > 0)
            break;
        Rno = RNO::FINISH;
        // Without an end motion to wait for, the dash ends here.
        if (!PlayMotionSlot(ActParam->Motion2))
            EndDash();
        break;
    case RNO::FINISH:
        if (Character()->IsMotionEnd())
            EndDash();
        break;
    case RNO::END: break;
    }
}

void EmActSkillMoveBase::EndDash()
{
    EndAction();
    // The END state keeps later Moves from ending the action again.
    Rno = RNO::END;
}

void EmActSkillMoveBase::MoveInit()
{
    StopDashEffects();
    dashVfx = Character()->PlayFollowingVfx("efp_dash_00");
    if (em_act_skill_move_base::ShowsExtras())
        dashaddVfx = Character()->PlayFollowingVfx("efp_dashadd_00");
}

void EmActSkillMoveBase::MoveSmoke()
{
    using namespace em_act_skill_move_base;
    SmokeTimer += DeltaTime60;
    if (SmokeTimer < SmokeInterval)
        return;
    // Subtracting keeps the remainder: a timer of 2.5 goes on from 0.5, so the puffs keep their
    // average pace at uneven frame times.
    SmokeTimer -= SmokeInterval;
    // The handle holds the newest puff only; TurnEffects and Final no longer reach the earlier
    // ones.
    smokeVfx = VfxSystem::Instance()->Play("efp_dash_01", Unit->GetNode(), Unit->DeltaTimeCtrl, !ShowsExtras());
}

/// Points the effects along the way that the enemy moves, which after a rebound is not the way it faces. A heading to
/// the enemy's left is the angle turned the other way round the up axis, so the trail never points off to the wrong
/// side.
void EmActSkillMoveBase::TurnEffects()
{
    const Vec3 facing = Unit->Rotation * Vec3::Forward;
    const float angle = engine::Angle(facing, Unit->Velocity);
    // Facing +Z and moving along -X gives a cross product with y = -1, so the 90 degrees become
    // -90.
    const Quat heading = Quat::AngleAxis(engine::Cross(facing, Unit->Velocity).y < 0 ? -angle : angle, Vec3::Up);
    for (VfxHandle* effect : {&smokeVfx, &dashVfx, &dashaddVfx})
    {
        // A standing enemy has no heading to point along. The dash effects dropped here stay gone,
        // since only MoveInit starts them, at launch.
        if (Unit->Velocity.Length() > em_act_skill_move_base::StandstillSpeed)
            (*effect)->RotationOffset = heading;
        else
            std::exchange(*effect, nullptr)->Stop();
    }
}

void EmActSkillMoveBase::StopDashEffects()
{
    std::exchange(dashVfx, nullptr)->Stop();
    std::exchange(dashaddVfx, nullptr)->Stop();
}

bool EmActSkillMoveBase::OnPostScrPush(const BgHitInfo& wall)
{
    // After a rebound the same units can be hit again.
    const auto shapes = Unit->CollisionManager;
    shapes->SetCollisionSequence(shapes->CollisionSequence, shapes->CurrentFrame,
                                 CollisionManager::UID_OVERRIDE::FORCE_UPDATE);
    return CharacterActBase::OnPostScrPush(wall);
}

bool EmActSkillMoveBase::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    Fsm->SetParameter("ToAttack", true);
    return CharacterActBase::OnAttackCheck(mine, other);
}

REFLECT(EmActSkillMoveBase, CharacterActBase);
