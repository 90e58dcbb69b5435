// The shells that ride on the summoner's skeletons: one turns a thrown skeleton into a missile that shatters on a
// player or a steep wall and sets off the bombs on it, the other makes a knocked-away skeleton bowl over what it meets.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/joint/JointCrush.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/shell/framework/SharedShells.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlList.h"
#include "core/fsm/Fsm.h"

namespace shl_acts_em021
{
// Given to the skeleton's DamageCtrl when it shatters for a reason other than a wall.
constexpr float CrashSpeed = 0.05f;
constexpr float FocusLerp = 0.2f;
constexpr float FocusScale = 6.2f;
} // namespace shl_acts_em021

/// A thrown skeleton: it never survives its flight.
class ShlActEm021ThrowMove : public ShlActBase
{
public:
    // Set once the skeleton has been shattered on a player or wall; it keeps Move, a later hit and
    // Final from doing it again.
    bool isCrashed = false;

private:
    Ref<CharacterBase> Skeleton() const { return Unit->TargetUnit().As<CharacterBase>(); }

    void Init() override
    {
        ShlActBase::Init();
        isCrashed = false;
        // The shell sits right on the skeleton, so it must not collide with its own carrier.
        if (const Ref<UnitBase> skeleton = Unit->TargetUnit())
            Unit->CollisionManager->IgnoreList.push_back(skeleton);
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<UnitBase> target = Unit->TargetUnit();
        // The shell has no flight of its own: it is put on the skeleton each frame, even after the
        // crash.
        if (target)
            Unit->Position = target->Position;
        if (isCrashed)
            return;
        const Ref<CharacterBase> skeleton = Skeleton();
        if (!skeleton)
        {
            EndAction();
            return;
        }
        // Requested anew on every frame of the flight, so the requests end with it.
        skeleton->InstantFlagReq |= CharacterBase::TEMPORARY_SUPER_ARMOR | CharacterBase::NO_SUPER_ARMOR_HIT_EFFECT;
        Unit->SetBusy(skeleton->Busy());
        // Ending here leaves isCrashed false, so Final shatters the trapped skeleton.
        if (skeleton->IsTrap())
            EndAction();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        const Ref<CharacterBase> skeleton = Skeleton();
        // Only a player sets off the crash; hits on other units leave the skeleton flying.
        if (!isCrashed && other.Unit.As<PlayerBase>() && skeleton)
        {
            Shatter(*skeleton, true);
            const std::string& state = skeleton->Fsm->CurrentState().Name;
            // The state is read after Shatter, which may already have changed it. A skeleton still
            // in a wall-blown state is moved on to BlownEnd.
            if (state == "WallBlownLoop" || state == "WallBlown")
                skeleton->Fsm->ShiftState("BlownEnd", 0);
            isCrashed = true;
            EndAction();
        }
        return result;
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        const bool result = ShlActBase::OnPostScrPush(wall);
        const Ref<CharacterBase> skeleton = Skeleton();
        // A skeleton without JointCrush can't break, so the wall leaves it flying.
        if (isCrashed || !skeleton || !skeleton->JointCrush)
            return result;
        const Vec3 normal = wall.HitNormal.Normalized();
        const Vec3 along = skeleton->Velocity.Normalized();
        const float crashAngle = PlayerBase::PlayerAdjustParam()->WallBlownHitAngle;
        // The dot product is the cosine of the angle to the wall's normal, which equals the sine
        // of the angle to its surface. With a WallBlownHitAngle of 30 the limit is 0.5: flying in
        // at 45 degrees gives 0.71 and crashes, grazing at 20 gives 0.34 and goes on, unless
        // NotBlownAlongWall is set.
        const bool isSteep = engine::Dot(normal, -along) > std::sin(crashAngle * engine::DegToRad);
        if (!isSteep && !skeleton->DamageCtrl->NotBlownAlongWall)
            return result;
        Shatter(*skeleton, false);
        isCrashed = true;
        EndAction();
        using namespace shl_acts_em021;
        CameraCtrl::Instance()->SetCamera("FocusUnit", skeleton, false, "", FocusLerp, FocusLerp, FocusScale,
                                          std::nullopt);
        return result;
    }

    void Final() override
    {
        // Catches each ending without a crash, such as a trap or the state being left early.
        if (const Ref<CharacterBase> skeleton = Skeleton(); skeleton && !isCrashed)
            Shatter(*skeleton, true);
        ShlActBase::Final();
    }

    /// Breaks the skeleton into flying bones, kills it and lets the bombs on it go off as the summoner's.
    void Shatter(CharacterBase& skeleton, bool onHit) const
    {
        if (!skeleton.JointCrush)
            return;
        // The bones take the velocity the skeleton has now, before the reaction below is set.
        skeleton.JointCrush->StartCrush(skeleton.Velocity);
        if (onHit)
        {
            // A wall crash skips this and leaves the skeleton's speed and reaction as they are.
            skeleton.DamageCtrl->Speed = shl_acts_em021::CrashSpeed;
            skeleton.DamageCtrl->SetDamageReaction(AttackParam::DAMAGE_REACTION::DOWN_BLOWN, true);
        }
        skeleton.DamageCtrl->SetHP(0);
        // OnDie runs only for a skeleton not yet marked dead, with empty hit data since no single
        // attack is to blame.
        if (!skeleton.IsDead)
        {
            HitInfo mine;
            HitInfo other;
            skeleton.OnDie(mine, other);
        }
        explodeBomb(skeleton);
    }

    void explodeBomb(CharacterBase& skeleton) const
    {
        // The list is indexed by attachment type, so it must reach past BOMB before that slot is
        // read.
        if (skeleton.AttachedShlList.size() <= ShlList::BOMB)
            return;
        const Ref<ShlBase> shell = Shl();
        const Ref<UnitBase> thrower = shell ? shell->ParentUnit : nullptr;
        for (const Ref<ShlBase>& attached : skeleton.AttachedShlList[ShlList::BOMB].list)
        {
            if (const auto bomb = attached.As<ShlBomberBase>())
            {
                // The hit group has to change before the ignition, so that the blast already
                // counts for the thrower's side. Without a thrower the bombs keep their own group.
                if (thrower)
                    bomb->CollisionManager->SetHitGroup(thrower->CollisionManager->HitGroup());
                bomb->ForceIgnition();
            }
        }
    }
};

/// A skeleton knocked away by the summoner's sweep: it bounces off each unit it meets, and after a wall it may meet
/// them all again.
class ShlActEm021RollSkeletonMove : public ShlActBase
{
public:
    // Shapes struck since the start or the last wall.
    std::vector<uint64_t> hitUIDs;
    std::vector<uint64_t> deleteUIDs;

private:
    void Init() override
    {
        ShlActBase::Init();
        if (const Ref<UnitBase> skeleton = Unit->TargetUnit())
            Unit->CollisionManager->IgnoreList.push_back(skeleton);
        hitUIDs.clear();
        deleteUIDs.clear();
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<UnitBase> skeleton = Unit->TargetUnit();
        if (!skeleton)
            return;
        Unit->Position = skeleton->Position;
        Unit->Rotation = skeleton->Rotation;
        const Ref<CharacterBase> character = skeleton.As<CharacterBase>();
        const std::string state = character ? character->Fsm->CurrentState().Name : std::string();
        // The shell lives only as long as the skeleton is in one of these blown states. A target
        // that is no CharacterBase yields an empty name and ends the action too.
        if (state != "RollingBlown" && state != "RollingBlownLoop" && state != "BlownEnd")
            EndAction();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        if (const Ref<UnitBase> skeleton = Unit->TargetUnit())
        {
            const Vec3 normal = mine.HitNormal;
            // Mirrors the velocity on the hit normal, and a normal of length 1 keeps the speed.
            // Velocity (3, 0, 1) against normal (-1, 0, 0) has a dot product of 3 and becomes (-3,
            // 0, 1).
            skeleton->Velocity = skeleton->Velocity + normal * 2 * engine::Dot(normal, -skeleton->Velocity);
        }
        if (other.CollisionShape)
            hitUIDs.push_back(other.CollisionShape->UID);
        deleteUIDs.clear();
        // Cached hits that are not in hitUIDs are dropped: with 7 and 9 cached and only 7
        // recorded, 9 goes. They are gathered first because removing them inside this loop would
        // change the cache while it is being walked.
        for (const CollisionHitCache& cached : Unit->CollisionManager->HitCache)
        {
            if (std::ranges::find(hitUIDs, cached.UID) == hitUIDs.end())
                deleteUIDs.push_back(cached.UID);
        }
        for (const uint64_t uid : deleteUIDs)
            Unit->CollisionManager->RemoveHitCache(uid);
        return result;
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        const bool result = ShlActBase::OnPostScrPush(wall);
        // A shell made without a sequence of its own restarts the one that its state plays.
        if (const Ref<ShlBase> shell = Shl())
        {
            const Shared<CollisionSequence> sequence =
                shell->CollisionSequecne ? shell->CollisionSequecne : shell->CollisionManager->CollisionSequence;
            if (sequence)
                shell->CollisionManager->SetCollisionSequence(sequence, 0, CollisionManager::UID_OVERRIDE::DEFAULT,
                                                              true);
        }
        // Shapes struck before the wall no longer count as recorded, so the next hit clears them
        // from the cache if they are still there.
        hitUIDs.clear();
        return result;
    }

    void Final() override
    {
        // Empties the whole list, not just the skeleton that Init added.
        Unit->CollisionManager->IgnoreList.clear();
        ShlActBase::Final();
    }
};

REFLECT(ShlActEm021ThrowMove, ShlActBase);
REFLECT(ShlActEm021RollSkeletonMove, ShlActBase);
