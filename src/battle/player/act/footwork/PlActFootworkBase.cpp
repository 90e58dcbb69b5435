/*
 * Gives the waiting states their common frame and decides whether a waiting character may smash a
 * unit that comes near. CheckSmash filters with MaySmash, then IsInReach picks a distance or a
 * path test, and AimAt records the held target and the meeting point; after that the direction is
 * adjusted for walls, bosses and a forced direction. PlPos and SmashPos are working values shared
 * by these steps, so the order of the calls matters. A derived act stores the answer in ToSmash,
 * and the next Move turns it into the smash sub-action.
 */
#include "battle/player/act/footwork/PlActFootworkBase.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/SmashInfo.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

#include <cmath>

namespace footwork_base
{
/// A waiting character's shown position only creeps after the true one, which hides small pushes.
constexpr float CreepSpeed = 0.1f;
constexpr float RangedSmashDistance = 100;
constexpr float WallProbeRadius = 0.5f;
/// A target that has taken this many smashes gets the finishing one next.
constexpr int SmashesBeforeFinish = 2;

/// Bosses do not fly far, so they are smashed where they stand.
bool IsSmashedInPlace(const CharacterModelSetup& model)
{
    using SMASH_TYPE = CharacterModelSetup::SMASH_TYPE;
    // An explicit type other than BOSS beats the size: a boss-sized model with one is still tested
    // by its path.
    return model.SmashType == SMASH_TYPE::BOSS || (model.SmashType == SMASH_TYPE::DEFAULT && model.IsBossSize());
}
} // namespace footwork_base

REFLECT(PlActFootworkBase, CharacterActBase);

void PlActFootworkBase::Init()
{
    CharacterActBase::Init();
    Unit->DamageCtrl->Reset();
    // Up to five percent either way keeps waiting characters from moving in step.
    MotionSpeed = Unit->RandomExt.Range(0.95f, 1.05f);
    ToSmash = false;
    Player()->SmashType = PlayerBase::SMASH_TYPE::NORMAL;
    Player()->ToBoots = false;
}

void PlActFootworkBase::Move()
{
    CharacterActBase::Move();
    const Ref<PlayerBase> player = Player();
    if (ToSmash)
    {
        // A count of 2 already makes the coming smash, the third, the finishing one.
        if (player->SmashTarget && player->SmashTarget->SmashHitCount >= footwork_base::SmashesBeforeFinish)
            player->SmashType = PlayerBase::SMASH_TYPE::FINISH;
        player->SetSubAction(player->IsSmashBoost ? PlayerBase::SMASH2 : PlayerBase::SMASH1, player->Forward(), 0,
                             "SubAction");
    }
    player->DispPositionInterSpeed = footwork_base::CreepSpeed;
}

void PlActFootworkBase::MoveSecond()
{
    // A pending damage reaction goes first; InsuranceDie is the fallback when there is none.
    if (Unit->IsDead && !Unit->DamageCtrl->DamageReactionReq)
        Character()->InsuranceDie();
}

void PlActFootworkBase::Final()
{
    CharacterActBase::Final();
    Unit->MotionCtrl->MotionSpeed = 1;
    Unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
}

bool PlActFootworkBase::CheckWin()
{
    return Player()->PassWinRequest();
}

bool PlActFootworkBase::CheckMyTurn()
{
    if (!Unit->IsReady())
        return false;
    Fsm->SetParameter("ToExecuteSkill", true);
    return true;
}

void PlActFootworkBase::PlayIdleMotion(const std::string& name)
{
    const auto& shapes = ActParam->CollisionSequencePool;
    Character()->SetMotion(name, 0, -1, shapes.empty() ? nullptr : shapes.front(), true);
    Unit->MotionCtrl->MotionSpeed = MotionSpeed;
}

void PlActFootworkBase::ChangePvPCollision()
{
    // Set 0 is for the turn of the character's own side, set 1 for the other: outside the player
    // turn a character with IsPlayer gets 1 and one without it gets 0.
    const size_t set = Player()->IsPlayer == GameMain::Instance()->IsPlayerTurn ? 0 : 1;
    if (!Player()->IsMotionReplaced || set >= ActParam->CollisionSequencePool.size())
        return;
    Unit->CollisionManager->Clear();
    Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool[set]);
}

bool PlActFootworkBase::CheckSmash(const HitInfo& mine, const HitInfo& other)
{
    const Ref<PlayerBase> player = Player();
    const Ref<CharacterBase> target = other.Unit.As<CharacterBase>();
    if (!target || !MaySmash(*target))
        return false;

    // IsInReach reads PlPos and may have AimAt move SmashPos to the meeting point, so both are set
    // before it and the direction is taken after it.
    SmashPos = target->Position;
    PlPos = mine.CollisionPrimitive->Pos0;
    if (!IsInReach(other, target))
        return false;

    player->SmashDir = (SmashPos - PlPos).Normalized();
    if (target->SmashHitCount >= footwork_base::SmashesBeforeFinish)
        SteerFromWall(*target);
    // SmashTarget cannot be null here: each way to a true IsInReach passes through AimAt, which
    // fills it.
    if (player->SmashTarget->IsBossSize())
        player->SmashDir = player->SmashTarget->Position - player->Position;
    // Comes last so that it overrides the wall and boss directions.
    if (player->UseForceSmashDir)
        player->SmashDir = player->ForceSmashDir;
    return true;
}

bool PlActFootworkBase::MaySmash(const CharacterBase& target) const
{
    const Ref<PlayerBase> player = Player();
    const Ref<GameMain> game = GameMain::Instance();
    const bool isSideActing = player->IsNpc ? game->IsNpcTurn : game->IsPlayerTurn;
    const bool isFree = (player->PlayerFlag & PlayerBase::NO_SMASH) == 0 && !player->IsSmashDone &&
                        !player->BuffParam->IsBuff(SkillEffectID::AMBUSH);
    const bool isSmashable =
        !target.CheckFlag(CharacterBase::CANNOT_BE_SMASHED) && target.SmashFlag != CharacterBase::NO_SMASH_DAMAGE;
    return isSideActing && isFree && isSmashable && StageCtrl::Instance()->IsBattle;
}

bool PlActFootworkBase::IsInReach(const HitInfo& other, Ref<CharacterBase> target)
{
    const Ref<PlayerBase> player = Player();
    if (player->GetSmashParam().SmashInfo->CheckType == SmashInfo::CHECK_TYPE::RANGE)
        return CheckCanBeSmashed(other, footwork_base::RangedSmashDistance);

    const float stayDistance = PlayerBase::PlayerAdjustParam()->SmashStayDist;
    const bool isInPlace = footwork_base::IsSmashedInPlace(*target->CharacterModelSetup());
    // Units smashed in place need just to be near; others must be coming in on a good path. When
    // that fails, CAN_BE_SMASHED still lets a target through on distance alone.
    if (isInPlace ? !CheckCanBeSmashed(other, stayDistance) : !CheckNormalSmash(other))
    {
        if (!target->CheckFlag(CharacterBase::CAN_BE_SMASHED) || !CheckCanBeSmashed(other, stayDistance))
            return false;
    }

    // While one target is held, another counts only when it is further along in its own chain.
    return player->SmashTarget == target || player->SmashTarget->SmashHitCount < target->SmashHitCount;
}

bool PlActFootworkBase::CheckCanBeSmashed(const HitInfo& other, float distance)
{
    if (engine::Distance(other.Position, PlPos) >= distance)
        return false;
    AimAt(other.Unit.As<CharacterBase>(), other.Unit->Position);
    return true;
}

bool PlActFootworkBase::CheckNormalSmash(const HitInfo& other)
{
    const auto tuning = PlayerBase::PlayerAdjustParam();
    const float speed = other.Unit->MoveVelocity.Length();
    // A unit almost at rest has no usable heading.
    if (speed <= 0.001f)
        return false;

    const Vec3 heading = other.Unit->MoveVelocity.Normalized();
    const CollisionPrimitive& body = *other.CollisionPrimitive;
    // The cosine falls as the angle grows: with a SmashFaceRate of 60 the dot product must exceed
    // 0.5, so the heading must be less than 60 degrees off the line to the player.
    if (engine::Dot(heading, (PlPos - body.Pos0).Normalized()) <= std::cos(tuning->SmashFaceRate * engine::DegToRad))
        return false;

    // The unit's path must pass near enough, and it must get there before the swing is over.
    const Vec3 foot = other.Position + heading * engine::Dot(PlPos - other.Position, heading);
    // The foot is the point of the path nearest to the player. With the player at the origin and a
    // unit at (5, 1, 0) heading along (-1, 0, 0), the foot is (0, 1, 0) and the miss is 1.
    const float miss = engine::Distance(PlPos, foot);
    // A unit slowed to half its delta time covers half the way: 10 frames at speed 0.4 and rate
    // 0.5 reach 2.
    const float reach = tuning->SmashPredictFrame * speed * other.Unit->DeltaTimeCtrl->DeltaTimeRate;
    const float slack = engine::Lerp(tuning->SmashMaxDist * 0.5f, 0.0f, miss);
    if (miss >= tuning->SmashMaxDist || engine::Distance(foot, body.Pos0) - body.Radius >= reach + slack)
        return false;

    AimAt(other.Unit.As<CharacterBase>(), other.Unit->Position + heading * reach);
    return true;
}

void PlActFootworkBase::AimAt(Ref<CharacterBase> target, Vec3 meetingPoint)
{
    const Ref<PlayerBase> player = Player();
    // The first target is kept; later calls still move SmashPos.
    if (!player->SmashTarget)
        player->SmashTarget = target;
    player->IsSmashAim = true;
    if (player->SmashTarget->SmashHitCount >= footwork_base::SmashesBeforeFinish)
        player->SmashSlow = true;
    SmashPos = meetingPoint;
}

bool PlActFootworkBase::IsWallAhead(Vec3 direction, BgHitInfo& wall) const
{
    const Vec3 end = PlPos + direction * PlayerBase::PlayerAdjustParam()->SmashWallCheckDistance;
    return BgCollision::Instance()->IsHit(PlPos, end, footwork_base::WallProbeRadius, wall, Unit);
}

// A finishing smash is not wasted on a wall: it goes at the enemy most in the open, or else to the middle.
void PlActFootworkBase::SteerFromWall(const CharacterBase& target)
{
    Vec3& direction = Player()->SmashDir;
    BgHitInfo wall;
    if (!IsWallAhead(direction, wall))
        return;

    float bestOpenness = 0;
    for (const Ref<UnitBase>& enemy : GameMain::Instance()->Enemies())
    {
        const Vec3 toEnemy = (enemy->Position - target.Position).Normalized();
        // Openness is 1 straight away from the wall and 0 along it. Since the best starts at 0,
        // enemies on the wall's side are passed over; of 0.8 and 0.6 the 0.8 wins.
        const float openness = engine::Dot(toEnemy, wall.HitNormal);
        if (!enemy->Busy() && openness > bestOpenness)
        {
            bestOpenness = openness;
            direction = toEnemy;
        }
    }
    // Zero means that no enemy qualified. The arena's middle is taken as the origin: a target at
    // (3, 0, 4) goes along (-0.6, 0, -0.8).
    if (bestOpenness == 0 || IsWallAhead(direction, wall))
        direction = -target.Position.Normalized();

    const Ref<BgCollision> arena = BgCollision::Instance();
    // Adjusts whichever direction was chosen, but is not reached when the way was free from the
    // start.
    if (arena->BgCollisionAsset->BgCollisionType == BgCollisionAsset::TYPE::CIRCLE)
        direction =
            arena->ChangeSmashDirAlongCircle(Unit->Position + Vec3::Up * Unit->UnitSetup->BgCollisionOfsZ, direction);
}
