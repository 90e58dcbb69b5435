/*
 * Runs an ice pillar from its raising to its shattering and its possible return. Hits, shoves from
 * the boss and ice-ball collisions all reach Health. Move then asks Health whether the post breaks
 * and, if so, shifts the state, so no callback breaks the post itself. The acts at the end give
 * each state its behaviour: the standing one turns shells back, the dying one only idles the post.
 * Idling takes it off the boss's list, and OnResurrect puts it back.
 */
#include "battle/shell/enemy/em023/ShlEm023IcePost.h"

#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em023/Em023.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitClass.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em023/ShlEm023IceBall.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

// The post needs an Em023 parent, whose maximum HP scales its own: a boss with 20000 HP and a
// ratio of 0.1 gives a post of 2000.
void ShlEm023IcePost::Init()
{
    ShlRetentionBase::Init();
    Em = ParentUnit.As<Em023>();
    // Drawn once, so that every effect Play starts for this post has the same heading.
    RandomAngle = engine::Random::Range(0.0f, 360.0f);
    const float hp = static_cast<float>(Em->DamageCtrl->HPMax()) * Em->Ice.IcePostHPRatio;
    Health = {.HP = hp, .HPmax = hp, .DamageRatio = Em->Ice.IcePostHitDamageRatio};
    Show();

    SendUnitTurnSync.Add(this, &ShlEm023IcePost::SendUnitTurnSyncIcePost);
    RecvUnitTurnSync.Add(this, &ShlEm023IcePost::RecvUnitTurnSyncIcePost);
    msgEm023IcePostSync = New<MsgEm023IcePostSync>();
}

void ShlEm023IcePost::Move()
{
    ShlRetentionBase::Move();
    if (Health.Breaks())
        ShiftBreak();
}

// Leaves the list before the base class finishes the shell, so the boss keeps no reference to a
// finished post.
void ShlEm023IcePost::Final()
{
    LeaveBoss();
    ShlRetentionBase::Final();
}

VfxHandle ShlEm023IcePost::Play(const std::string& effect) const
{
    return VfxSystem::Instance()->Play(effect, UnitUtil::ToDispPosition(Position), Quat::Euler(0, RandomAngle, 0),
                                       {2, 2, 2});
}

void ShlEm023IcePost::Show()
{
    Layers = {Play("efp_icicle_00"), Play("efp_icicle_02")};
}

void ShlEm023IcePost::Hide()
{
    // The exchange empties Layers before the loop, so a second call finds nothing to stop. This
    // matters because LeaveBoss may run on idling and again in Final.
    for (const VfxHandle& layer : std::exchange(Layers, {}))
        layer->Stop();
}

void ShlEm023IcePost::LeaveBoss()
{
    Hide();
    if (Em)
        std::erase(Em->icePostList, Ref<ShlEm023IcePost>(this));
}

// The standing layers stop first. The shatter effect is not kept in Layers, so a later Hide does
// not cut it short.
void ShlEm023IcePost::ShiftBreak()
{
    Hide();
    Fsm->ShiftState("Break", 1);
    Play("efp_icicle_01");
}

// Only lowers the health; the break itself waits for the check in Move. The base class's OnDamage
// is not called.
bool ShlEm023IcePost::OnDamage(HitInfo& mine, HitInfo& other)
{
    Health.TakeHit(*DamageCtrl);
    SetHitVfx(mine, other);
    return false;
}

// Contact with the boss wears the post by half a percent of its maximum at each call: with an
// HPmax of 2000, that is 10. Other units pushing it cost it nothing.
bool ShlEm023IcePost::OnPush(HitInfo&, HitInfo& other)
{
    constexpr float ShoveShare = 0.005f;
    if (other.Unit.As<Em023>())
        Health.Wear(Health.HPmax * ShoveShare);
    return false;
}

void ShlEm023IcePost::OnIdle()
{
    ShlRetentionBase::OnIdle();
    LeaveBoss();
}

void ShlEm023IcePost::OnResurrect()
{
    ShlRetentionBase::OnResurrect();
    Fsm->ShiftState("Stay", 1);
    Show();
    // OnIdle erased this entry and stopped the effects, so both must be restored for the post to
    // count as standing again.
    if (Em)
        Em->icePostList.push_back(this);
    Health.IsBroken = false;
}

void ShlEm023IcePost::SendUnitTurnSyncIcePost()
{
    // Only the master of a multiplayer game sends; its health is the one the others take over.
    if (!GameMain::Instance()->IsMulti || !GameMain::Instance()->IsMaster)
        return;
    // The cast drops the fraction, so 120.7 is sent as 120.
    msgEm023IcePostSync->IcePostHP = static_cast<int64_t>(Health.HP);
    msgEm023IcePostSync->send();
}

void ShlEm023IcePost::RecvUnitTurnSyncIcePost()
{
    // Drains every waiting message, so the last one received decides the health.
    while (msgEm023IcePostSync->receiveDataToClass(true))
        Health.HP = static_cast<float>(msgEm023IcePostSync->IcePostHP);
}

// The standing post. Ice balls are kept out of its ordinary attack and are handled by MeetIceBall
// instead, which both the attack check and the pre-damage callback use.
class ShlActEm023IcePostStay : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        Unit->Velocity = {};
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        return !other.Unit.As<ShlEm023IceBall>() && ShlActBase::OnAttack(mine, other);
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        if (MeetIceBall(other.Unit))
            AudioSystem::Instance()->Play("behit_ice_02");
        return ShlActBase::OnAttackCheck(mine, other);
    }

    bool OnPreDamage(HitInfo& mine, HitInfo& other) override
    {
        // MeetIceBall must come first: it has already turned an ice ball. Units of the named class
        // are turned as well, but at no cost to the post's health.
        if (!MeetIceBall(other.Unit) && IsUnitOfClass(other.Unit, "ShlBeholdan"))
            ForceReflect(*other.Unit);
        return ShlActBase::OnPreDamage(mine, other);
    }

    // Charges the collision to the post and the ball alike, then turns the ball. Returns false,
    // with nothing changed, for any other unit.
    bool MeetIceBall(Ref<UnitBase> unit) const
    {
        const auto ball = unit.As<ShlEm023IceBall>();
        if (!ball)
            return false;
        Unit.As<ShlEm023IcePost>()->Health.TakeCollision();
        ball->Health.TakeCollision();
        ForceReflect(*ball);
        return true;
    }

    void ForceReflect(UnitBase& unit) const
    {
        constexpr float RestingSpeed = 0.005f;
        const Vec3 outward = (unit.Position - Unit->Position).Normalized();
        // A unit already heading outward keeps its velocity; mirroring it would send it back into
        // the post. With outward (1, 0, 0), a velocity of (-3, 0, 4) becomes (3, 0, 4), while (3,
        // 0, 4) stays as it is.
        if (unit.Velocity.Length() < RestingSpeed || engine::Dot(outward, unit.Velocity) < 0)
            unit.Velocity = engine::Reflect(unit.Velocity, outward);
        unit.CollisionManager->SetCollisionSequence(unit.CollisionManager->CollisionSequence, 0,
                                                    CollisionManager::UID_OVERRIDE::FORCE_UPDATE);
        CameraCtrl::Instance()->SetQuake(0.3f, 0, 1.0f / 3, 20, QuakeWork::EASE_TYPE::LINEAR,
                                         QuakeWork::QUKAE_DELTA_TYPE::DELTA_TIME, QuakeWork::QUAKE_CHANNEL::ADDER);
    }
};

class ShlActEm023IcePostDie : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        Unit->Velocity = {};
        // Idles the post instead of killing it, which leaves it able to come back through
        // OnResurrect.
        Unit.As<ShlEm023IcePost>()->ActIdle(true);
    }
};

REFLECT(ShlEm023IcePost, ShlRetentionBase);
REFLECT(ShlActEm023IcePostStay, ShlActBase);
REFLECT(ShlActEm023IcePostDie, ShlActBase);
