/*
 * Steers a ball by counting its contacts: wall pushes and attack checks share one counter, enemy
 * hits have another. While a counter is within its limit the ball's velocity is mirrored; once
 * past it, the flow's ToAttack parameter is set and the state machine takes over. Init must run
 * first, since it reads the wall limit from the act's data and clears both counters.
 */
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

/// A water ball that bounces off walls a set number of times, freezing a moment at each, bounces once off the first
/// enemy that it meets, and then hands over to its flow's attack.
class ShlActBubbleBall : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        CountScr = 0;
        LimitScr = ActParam->int0;
        CountEm = 0;
        LimitEm = 1;
        Unit->DispRotationInterSpeed = FollowSpeed;
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        // The count rises before the test, so int0 is the number of bounces granted: with 2, the
        // first and second pushes bounce and the third attacks. With 0 the first wall ends the
        // flight.
        if (++CountScr > LimitScr)
        {
            ToAttack();
            AudioSystem::Instance()->Play("hit_water_03");
        }
        else
        {
            Bounce(wall);
        }
        return ShlActBase::OnScrPush(wall);
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttackCheck(mine, other);
        // Below level 3 the first check goes straight to the attack and the counter isn't touched.
        // From level 3 a check spends one of the wall bounces instead, and attacks only when none
        // is left.
        if (Shl()->Level < CountingLevel || ++CountScr > LimitScr)
            ToAttack();
        return result;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (++CountEm > LimitEm)
        {
            ToAttack();
            return false;
        }
        if (!other.CollisionPrimitive)
            return false;
        // The normal runs from the struck shape to the ball's old position, flattened so that the
        // bounce leaves vertical speed alone.
        Vec3 away = Unit->OldPosition - other.CollisionPrimitive->Pos0;
        away.y = 0;
        const Vec3 n = away.Normalized();
        const float along = engine::Dot(Unit->Velocity, n);
        // A positive value means that the ball is already leaving the enemy; mirroring it then
        // would send it back in.
        if (along > 0)
            return false;
        // Moving at 3 along +X into an enemy ahead, n is -X and along is -3, so the ball leaves at
        // 3 along -X.
        Unit->Velocity -= n * (2 * along);
        return true;
    }

    int CountScr = 0;
    int LimitScr = 0; ///< Wall bounces allowed.
    int CountEm = 0;
    int LimitEm = 1; ///< Enemy bounces allowed.
    VfxHandle Vfx;

private:
    static constexpr float FollowSpeed = 360;
    /// From this level on, an attack check counts as a bounce.
    static constexpr int CountingLevel = 3;

    void ToAttack() const { Unit->Fsm->SetParameter("ToAttack", true); }

    void Bounce(const BgHitInfo& wall)
    {
        constexpr float QuakeOffset = 0.1f;
        constexpr float QuakePeriod = 1.0f / 3;
        constexpr float QuakeFrequency = 20;
        Vfx = VfxSystem::Instance()->Play("efp_babbleball_04", Unit->GetNode(), Unit->DispPosition, Quat::Identity,
                                          Vec3::One, Unit->DeltaTimeCtrl);
        Unit->Velocity -= wall.HitNormal * (2 * engine::Dot(Unit->Velocity, wall.HitNormal));
        CameraCtrl::Instance()->SetQuake(0, QuakeOffset, QuakePeriod, QuakeFrequency, QuakeWork::EASE_TYPE::LINEAR,
                                         CameraCtrl::QUKAE_DELTA_TYPE::REALTIME, CameraCtrl::QUAKE_CHANNEL::HIT);
        // Sets the act's collision sequence again but from the frame already reached, so the
        // bounce doesn't rewind it.
        const Ref<::CollisionManager> collision = Unit->CollisionManager;
        collision->SetCollisionSequence(ActParam->CollisionSequence, collision->CurrentFrame,
                                        CollisionManager::UID_OVERRIDE::FORCE_UPDATE, true);
        Unit->DeltaTimeCtrl->SetSpeed(0, ActParam->float0);
        AudioSystem::Instance()->Play("hit_water_01");
    }
};

REFLECT(ShlActBubbleBall, ShlActBase);
