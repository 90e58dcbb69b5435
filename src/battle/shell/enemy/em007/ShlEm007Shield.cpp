// The thrown shield and the acts of its flight: held, rebounding, flying home and lying still.
#include "battle/shell/enemy/em007/ShlEm007Shield.h"

#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em007/Em007.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/math/MathExt.h"
#include "engine/scene/Template.h"

REFLECT(ShlEm007Shield, ShlBase);

void ShlEm007Shield::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<::Em007>();
    BgHitMax = Em ? (Em->IsAnger ? Em->Sp02BgHitNumAnger : Em->Sp02BgHitNum) : 0;
    // The shield never pushes its owner.
    if (Em)
        CollisionManager->PushIgnoreList.push_back(Em);
    Friction = 0.001f;
    BgHitCount = 0;
    // What flies is a copy of the shield in the knight's hand.
    if (const Ref<engine::Node> shield = Em ? Em->FindTransform("ShieldMesh") : nullptr)
    {
        const Ref<engine::Node> copy = engine::Instantiate(shield, GetNode());
        copy->SetLocalPosition({0, 1, 0});
        copy->SetLocalRotation(Quat::Euler(90, 0, 0));
        EnumMesh();
        SetDisp(true);
    }
}

void ShlEm007Shield::Move()
{
    ShlBase::Move();
    OrgVelocity = Velocity;
    IsReflect = false;
}

void ShlEm007Shield::Final()
{
    ShlBase::Final();
    Detach();
}

namespace shl_em007_shield
{
/// The knight's forward axis, turned slightly to where the shield leaves its hand.
Vec3 LaunchDirection(const UnitBase& knight)
{
    const Quat launch = Quat::FromTo(Vec3::Forward, {0.105f, 0, 4.332f});
    return (launch * MathExt::GetAxisZ(knight.Rotation)).Normalized();
}
} // namespace shl_em007_shield

/// The shield in the knight's hand, standing on the ground below it and facing where it will fly.
class ShlActEm007ShieldInit : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        if (const Ref<UnitBase> knight = Shl()->ParentUnit)
            L_Weapon = knight->FindTransform("L_Weapon");
    }

    void MoveAfter() override
    {
        ShlActBase::MoveAfter();
        const Ref<UnitBase> knight = Shl()->ParentUnit;
        if (!L_Weapon || !knight)
            return;
        Vec3 position = UnitUtil::FromDispPosition(L_Weapon->Position());
        position.y = 0;
        Unit->Position = position;
        Unit->Velocity = shl_em007_shield::LaunchDirection(*knight);
    }

    Ref<engine::Node> L_Weapon;
};

/// Flies and rebounds from the walls, hitting anew after each, until it has met as many as it may.
class ShlActEm007ShieldMove : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        Em = Shl()->ParentUnit.As<Em007>();
        ShieldShl = Unit.As<ShlEm007Shield>();
    }

    void Move() override
    {
        ShlActBase::Move();
        if (ShieldShl && ShieldShl->BgHitCount >= ShieldShl->BgHitMax)
            EndAction();
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        const bool result = ShlActBase::OnScrPush(wall);
        if (!ShieldShl)
            return result;
        ++ShieldShl->BgHitCount;
        const Vec3 normal = wall.HitNormal;
        Unit->Position -= normal * engine::Dot(normal, Unit->Position - wall.HitPos);
        if (const float into = engine::Dot(Unit->Velocity, normal); into < 0)
            Unit->Velocity += normal * (-2 * into);
        ShieldShl->IsReflect = true;
        if (ActParam->CollisionSequence)
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequence, 0,
                                                         CollisionManager::UID_OVERRIDE::FORCE_UPDATE, true);
        if (ShieldShl->BgHitCount >= ShieldShl->BgHitMax && Em)
        {
            const float speed = Unit->Velocity.Length();
            Unit->Velocity = (Em->Position - Unit->Position).Normalized() * speed;
        }
        return result;
    }

    Ref<ShlEm007Shield> ShieldShl;
    Ref<Em007> Em;
};

/// Flies straight back to where the knight stood, and ends the knight's wait as it arrives.
class ShlActEm007ShieldReturn : public ShlActBase
{
    static constexpr float CatchDistance = 1.6f;

    void Init() override
    {
        ShlActBase::Init();
        Em = Shl()->ParentUnit.As<Em007>();
        if (!Em)
            return;
        dir = Em->Position - Unit->Position;
        orgSpeed = Unit->Velocity.Length();
        endPos = Em->Position;
        Unit->Velocity = dir.Normalized() * orgSpeed;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!Em)
        {
            EndAction();
            return Unit->Kill();
        }
        Unit->Velocity = dir.Normalized() * orgSpeed;
        if (engine::Distance(Unit->Position, endPos) < CatchDistance)
        {
            if (const auto act = Em->ActionManager->CurrentAction)
                act->EndAction();
            EndAction();
            Unit->Kill();
        }
    }

    void Final() override
    {
        ShlActBase::Final();
        Unit->Kill();
    }

    Ref<Em007> Em;
    Vec3 dir;
    Vec3 endPos;
    float orgSpeed = 0;
};

/// A shield at rest: still and upright.
class ShlActEm007ShieldIdle : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        Unit->Velocity = {};
        Unit->Rotation = Quat::Identity;
    }
};

/// A shield that has come down: upright where it lies.
class ShlActEm007ShieldGround : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        Unit->Rotation = Quat::Identity;
    }
};

REFLECT(ShlActEm007ShieldInit, ShlActBase);
REFLECT(ShlActEm007ShieldMove, ShlActBase);
REFLECT(ShlActEm007ShieldReturn, ShlActBase);
REFLECT(ShlActEm007ShieldIdle, ShlActBase);
REFLECT(ShlActEm007ShieldGround, ShlActBase);
