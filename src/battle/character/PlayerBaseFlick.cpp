/*
 * Turns a flick into movement and adjusts that movement on the way. SetSubAction stores direction,
 * level and start position and then signals the Fsm; the lock-on search and the wall assist work
 * from the stored FlickDir. Wall contacts bend Velocity, and an attack reflection replaces it.
 * Boots and gravity are two-step: MoveUp and SetGravityControlOnMove raise a flag, and SetBoots
 * and SetGravity clear it and rewrite FlickDir, Velocity and Friction from the current motion.
 */
#include "battle/character/PlayerBase.h"

#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/player/job/JobSetup.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/wave/WaveManager.h"
#include "core/fsm/Fsm.h"
#include "core/math/FixedPoint.h"

#include <array>
#include <cmath>
#include <optional>

namespace player_flick
{
// Stands for "no target". IsApproachTargetUnit measures its distance like a real position, so it
// must stay farther than ApproachDistance from anywhere a unit can stand.
constexpr Vec3 NoTargetPosition{99, 99, 99};
constexpr float ApproachDistance = 1;
constexpr float WallLookAhead = 15;
/// The wall assist has full effect up to one unit from the wall and none from this distance on.
constexpr float WallAssistReach = 2;
constexpr float GravityHalvingSpeed = 0.2f;
constexpr float GravityFriction = 0.0125f;
constexpr float SpiderWebMoveRate = 0.5f;

/// The way along a wall that lies nearer to a direction; none when the direction meets the wall too steeply.
std::optional<Vec3> GrazingTangent(Vec3 tangent, Vec3 direction, float limitAngle)
{
    // A zero vector has no direction, so no angle could be measured.
    if (tangent.LengthSquared() == 0 || direction.LengthSquared() == 0)
        return std::nullopt;
    const float angle = engine::Angle(tangent, direction);
    // A tangent fits both ways along the wall, so angles near 180 count as grazing too. With a
    // limit of 30, an angle of 160 passes and yields the reversed tangent, while 100 is refused.
    if (angle > limitAngle && angle < 180 - limitAngle)
        return std::nullopt;
    return angle > 90 ? -tangent : tangent;
}
} // namespace player_flick

PlayerBase::ATTACK_LEVEL PlayerBase::LevelOfFlick(float flickLevel)
{
    const auto tuning = PlayerAdjustParam();
    if (flickLevel >= tuning->InputLevel3)
        return ATTACK_LEVEL::LEVEL3;
    return flickLevel >= tuning->InputLevel2 ? ATTACK_LEVEL::LEVEL2 : ATTACK_LEVEL::LEVEL1;
}

PlayerBase::ATTACK_LEVEL PlayerBase::CalcAttackLevel(float flickLevel) const
{
    return IsFlickAssist() ? ATTACK_LEVEL::LEVEL3 : LevelOfFlick(flickLevel);
}

void PlayerBase::SetSubAction(SUB_FSM id, Vec3 dir, float flickLevel, const std::string& stateName)
{
    SubActionID = id;
    SubActionStateName = stateName;
    FlickOrgPos = Position;
    FlickLevel = flickLevel;
    FlickDir = dir;
    // Raised last, so that the state reacting to it finds this flick's data in the fields.
    Fsm->SetParameter("ToSubAction", true);
}

void PlayerBase::SetLockOnTargetUnit(float range)
{
    // The search runs along FlickDir, which must already be set. The target's position is taken
    // once and does not follow the target afterwards.
    const Ref<UnitBase> target = GetLockOnTargetUnit(LockOnType::ZDistance, FlickDir, range);
    TargetPosition = target ? target->Position : player_flick::NoTargetPosition;
}

bool PlayerBase::IsApproachTargetUnit() const
{
    return IsFlickAssist() && engine::Distance(Position, TargetPosition) <= player_flick::ApproachDistance;
}

bool PlayerBase::OnScrPush(const BgHitInfo& contact)
{
    if (!DoAlongWall(contact))
        return CharacterBase::OnScrPush(contact);

    // A slide along the wall is no wall hit.
    PushOutOfWall(contact);
    return false;
}

// Turns Velocity onto the wall's tangent without changing its speed. On false Velocity is
// untouched, and OnScrPush falls back to the base handling.
bool PlayerBase::DoAlongWall(const BgHitInfo& contact)
{
    if (!AlongWall)
        return false;
    const auto tangent = player_flick::GrazingTangent(WallTangent(contact), Velocity.Normalized(), LimitAngleAlongWall);
    if (tangent)
        Velocity = *tangent * Velocity.Length();
    return tangent.has_value();
}

void PlayerBase::DoAngleAssistWall()
{
    using namespace player_flick;
    // The offset runs along the fixed Forward axis, not along the unit's own facing.
    const Vec3 from = Position + Vec3::Forward * UnitSetup->BgCollisionOfsZ;
    BgHitInfo wall;
    if (!BgCollision::Instance()->IsHit(from, from + FlickDir * WallLookAhead, UnitSetup->BgCollisionSize, wall, this))
        return;
    const auto tangent = GrazingTangent(WallTangent(wall), FlickDir, LimitAngleAssistWall);
    if (!tangent)
        return;

    // Distance times the sine of the grazing angle gives the perpendicular gap to the wall. A hit
    // 3 units away at 30 degrees gives 1.5, so the Lerp weight is 0.5 and the flick turns halfway
    // to the tangent. The weight is not limited here; the reach described above relies on Lerp
    // doing so.
    const float gap =
        engine::Distance(Position, wall.HitPos) * std::sin(engine::Angle(*tangent, FlickDir) * engine::DegToRad);
    FlickDir = engine::Lerp(FlickDir, *tangent, WallAssistReach - gap).Normalized();
}

void PlayerBase::PlayerAttackReflect(HitInfo& mine, HitInfo& other)
{
    // Inside the class JobSetup names the method, so the record type needs the global qualifier.
    const ::JobSetup& job = *JobSetup();
    // Serves as an index into three-entry tables, so the attack levels must be numbered 0 to 2;
    // at() throws for anything else.
    const auto level = static_cast<size_t>(AttackLevel);
    // Below a push rate of 0.5 the unit keeps going forward at the reflect speed; otherwise it
    // bounces back.
    if (CalcPushRate(mine.Unit, other.Unit) < 0.5f)
    {
        const std::array byLevel{job.ReflectLv1, job.ReflectLv2, job.ReflectLv3};
        Velocity = Forward() * (job.ReflectMin + byLevel.at(level));
        return;
    }

    float speed = job.ReflectMinN + std::array{job.ReflectLv1N, job.ReflectLv2N, job.ReflectLv3N}.at(level);
    if (const auto hit = other.Unit->UnitSetup.As<::CharacterSetup>())
        speed +=
            std::array{hit->NormalAttackExtReflectLv1, hit->NormalAttackExtReflectLv2, hit->NormalAttackExtReflectLv3}
                .at(level);
    // Must precede the Velocity line, which uses the new Forward(): the unit faces what it struck
    // and recoils away from it.
    Rotation = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, other.Unit->Position - Position);
    Velocity = Forward() * -speed;
}

void PlayerBase::MoveUp(int moveUp, int turn)
{
    CharacterBase::MoveUp(moveUp, turn);
    ToBoots = true;
}

bool PlayerBase::HasBootsBuff() const
{
    return BuffParam->IsBuff(SkillEffectID::MOVE_UP_PER);
}

void PlayerBase::SetBoots()
{
    const auto tuning = PlayerAdjustParam();
    ToBoots = false;
    CollisionManager->ChangePushFilterPassive();
    // Taken before Velocity is overwritten: only the direction of the current motion survives, its
    // speed is replaced by BootsSpeed.
    FlickDir = Velocity.Normalized();
    FlickLevel = 1;
    Velocity = FlickDir * tuning->BootsSpeed;
    Friction = tuning->BootsFriction;
    MoveTimer = 0;
    MoveTime = tuning->BootsTime;
    if (const auto& shell = GameMain::Instance()->CommonParam->BootsShl)
        ShlBase::CreateShl(shell, Position, Rotation, {}, this, nullptr, this);
}

void PlayerBase::EndBootsIfSpent()
{
    // A buff with 2 turns left stays; with 1 or fewer it is deleted.
    if (const auto boots = BuffParam->GetBuff(SkillEffectID::MOVE_UP_PER); boots && boots->turn <= 1)
        BuffManager->DeleteBuff(SkillEffectID::MOVE_UP_PER);
}

void PlayerBase::CheckBootsEndOnExecuteSkill(SkillInfo::SKILL_ID skillId)
{
    if (skillId > SkillInfo::SKILL_ID_RESERVED_END)
        EndBootsIfSpent();
}

void PlayerBase::CheckBootsEndOnMyTurnLeave()
{
    if (WaveManager::Instance()->IsStageClear || !HasBootsBuff())
        return;
    // The buff was checked first because this call may delete it. The push filter is reset either
    // way, even if the buff has turns left.
    EndBootsIfSpent();
    CollisionManager->ResetPushFilterPassive();
}

void PlayerBase::SetGravityControlOnMove(Ref<UnitBase> owner, float flickRatio, int turn)
{
    // Tested before SetGravityControl so that it sees the earlier state. A repeat under existing
    // control raises no new request, and SetGravity does not slow the unit again for it.
    if (!IsGravityControl())
        ToGravity = true;
    SetGravityControl(owner, flickRatio, turn);
}

void PlayerBase::SetGravity()
{
    if (!ToGravity)
        return;

    ToGravity = false;
    FlickDir = Velocity.Normalized();
    // A speed of 0.3 drops to 0.15, while 0.2 or less is kept. Friction and attack speed change in
    // both cases.
    if (Velocity.Length() > player_flick::GravityHalvingSpeed)
        Velocity *= 0.5f;
    Friction = player_flick::GravityFriction;
    AttackSpeedRate *= GetGravityControl();
}

float PlayerBase::CulcNormalMoveUp(float value) const
{
    // Zero means no rate passive; multiplying by it would wipe out the value. The flat bonus comes
    // after the rate, and the web halves the sum: 100 with a factor of 1.2 and a bonus of 10 gives
    // 130, or 65 on a web.
    if (const int rate = PassiveParam->GetValue(SkillEffectID::NORMAL_MOVE_PERUP); rate != 0)
        value *= static_cast<float>(rate) * DamageCtrl::FRACTION;
    value += static_cast<float>(PassiveParam->GetValue(SkillEffectID::NORMAL_MOVE_UP));
    if (FieldAttr == FIELD_ATTRIBUTE::SPIDER_WEB || InstantFieldAttr == FIELD_ATTRIBUTE::SPIDER_WEB)
        value *= player_flick::SpiderWebMoveRate;
    return value;
}
