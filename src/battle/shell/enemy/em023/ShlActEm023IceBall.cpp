/*
 * Drives the ice ball through its states: at rest it slides along walls, and in motion it bounces
 * off them until it is nearly still. The acts share state with the ball through CollisionResetReq,
 * which a launch or a wall raises and the move act consumes. Health decides whether a stopped ball
 * may return to rest.
 */
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/shell/enemy/em023/ShlEm023IceBall.h"
#include "battle/shell/framework/ShlActBase.h"

class ShlActEm023IceBallBase : public ShlActBase
{
protected:
    Ref<ShlEm023IceBall> Ball() const { return Unit.As<ShlEm023IceBall>(); }

    /// Puts the ball back on the wall's plane; with a `bounce` of 0 it slides along, with 1 it is mirrored.
    void MeetWall(const BgHitInfo& wall, float bounce) const
    {
        const Vec3 normal = wall.HitNormal;
        Unit->Position -= normal * engine::Dot(normal, Unit->Position - wall.HitPos);
        // The min picks out motion into the wall, so a ball already leaving it is untouched. At -3
        // along the normal, a bounce of 1 gives +3 and a bounce of 0 gives 0.
        Unit->Velocity -= normal * ((1 + bounce) * std::min(engine::Dot(Unit->Velocity, normal), 0.0f));
    }
};

class ShlActEm023IceBallInit : public ShlActBase
{
};

class ShlActEm023IceBallIdle : public ShlActEm023IceBallBase
{
    void Init() override
    {
        Ball()->ResetHitFilter();
        ShlActBase::Init();
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        MeetWall(wall, 0);
        return ShlActBase::OnScrPush(wall);
    }
};

class ShlActEm023IceBallMove : public ShlActEm023IceBallBase
{
    void Init() override
    {
        ShlActBase::Init();
        Unit->CollisionManager->ChangePushFilterPassive();
        // The old filter is kept for Final, which must put it back however the act ends.
        OrgPushFilter = std::exchange(Unit->CollisionManager->PushFilterActive, CollisionManager::ENEMY);
    }

    void Move() override
    {
        constexpr float RestingSpeed = 0.01f;
        ShlActBase::Move();
        // The request is taken and cleared in one step. A fresh collision sequence and an empty
        // ignore list let the ball strike units that it has already struck.
        if (std::exchange(Ball()->CollisionResetReq, false))
        {
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequence, 0,
                                                         CollisionManager::UID_OVERRIDE::FORCE_UPDATE);
            Unit->CollisionManager->IgnoreList.clear();
        }
        if (Unit->Velocity.Length() >= RestingSpeed)
            return;
        Unit->Velocity = {};
        // A ball without hit points does not go back to rest; its own Move shifts it to the break
        // state.
        if (Ball()->Health.HP > 0)
            EndAction();
    }

    void Final() override
    {
        Unit->CollisionManager->ResetPushFilterPassive();
        Unit->CollisionManager->PushFilterActive = OrgPushFilter;
        ShlActBase::Final();
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        const bool result = ShlActBase::OnScrPush(wall);
        MeetWall(wall, 1);
        Ball()->CollisionResetReq = true;
        return result;
    }

    bool OnPush(HitInfo& mine, HitInfo& other) override
    {
        // Enemies do not push a moving ball: the base handling is skipped for them.
        return !other.Unit.As<EnemyBase>() && ShlActBase::OnPush(mine, other);
    }

    uint32_t OrgPushFilter = 0;
};

class ShlActEm023IceBallDie : public ShlActEm023IceBallBase
{
    void Init() override
    {
        ShlActBase::Init();
        Unit->Velocity = {};
        Ball()->Retire();
    }
};

REFLECT(ShlActEm023IceBallInit, ShlActBase);
REFLECT(ShlActEm023IceBallIdle, ShlActBase);
REFLECT(ShlActEm023IceBallMove, ShlActBase);
REFLECT(ShlActEm023IceBallDie, ShlActBase);
