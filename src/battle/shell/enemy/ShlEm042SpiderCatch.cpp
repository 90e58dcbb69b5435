#include "battle/shell/enemy/ShlEm042SpiderCatch.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/SharedShells.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/math/MathExt.h"

void ShlEm042SpiderCatch::Init()
{
    ShlBase::Init();
    Vfx = nullptr;
    Height = 0;
    ReturnReq = false;
    EndReq = false;
    ShootTrans = ParentUnit ? ParentUnit->FindTransform("R_Hand") : nullptr;
    if (const Ref<UnitBase> target = ParentUnit ? ParentUnit->TargetUnit() : nullptr)
    {
        Vec3 toTarget = target->Position - Position;
        toTarget.y = 0;
        if (toTarget.Length() > 1e-5f)
            Rotation = DispRotation = Quat::LookRotation(toTarget.Normalized());
    }
}

void ShlEm042SpiderCatch::Final()
{
    if (Vfx)
        std::exchange(Vfx, nullptr)->Stop();
    ShlBase::Final();
}

void ShlEm042SpiderCatch::StretchThread()
{
    if (!Vfx || !ShootTrans)
        return;
    const Vec3 start = ShootTrans->Position();
    const Vec3 end = UnitUtil::ToDispPosition(Position) + Vec3{0, Height, 0};
    PlaceThread(*Vfx.Get(), start, end - start, Vec3::Up);
}

namespace shl_em042_spider_catch
{
Ref<ShlEm042SpiderCatch> Thread(const ShlActBase& act)
{
    return act.Shl().As<ShlEm042SpiderCatch>();
}
} // namespace shl_em042_spider_catch

/// Shoots the thread level with the spider's hand at its target, whom alone it can catch; a caught player is held
/// until the spider reels it in, and a thread that missed waits for that too.
class ShlActEm042SpiderCatchShoot : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        HIT,
        MISS,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        ShlSpider = shl_em042_spider_catch::Thread(*this);
        Rno = RNO::INIT;
        Vfx = nullptr;
        ShootTrans = ShlSpider ? ShlSpider->ShootTrans : nullptr;
        if (!ShlSpider)
            return;
        if (ShootTrans)
            ShlSpider->Position = UnitUtil::FromDispPosition(ShootTrans->Position());
        const Ref<UnitBase> spider = ShlSpider->ParentUnit;
        const Ref<UnitBase> target = spider ? spider->TargetUnit() : nullptr;
        if (target)
        {
            ShlSpider->CollisionManager->ExclusiveList.push_back(target);
            Vec3 toTarget = target->Position - ShlSpider->Position;
            toTarget.y = 0;
            ShlSpider->Velocity = toTarget.Normalized() * ActParam->ActionPhysicsParam.SpeedXZ.Value;
        }
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!ShlSpider)
            return;
        switch (Rno)
        {
        case RNO::INIT:
            Vfx = VfxSystem::Instance()->Play("efp_emspider_00", ShlSpider->GetNode(), ShlSpider->DeltaTimeCtrl);
            ShlSpider->Vfx = Vfx;
            Vfx->SetTransform(ShlSpider->DispPosition, Quat::Identity, Vec3::Zero);
            ShootTrans = ShlSpider->ShootTrans;
            ShlSpider->SetTimeout(ActParam->Timeout);
            Rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            Stretch();
            if (ShlSpider->IsTimeout)
                Rno = RNO::MISS;
            break;
        case RNO::HIT:
            Stretch();
            WaitForReturn();
            break;
        case RNO::MISS: WaitForReturn(); break;
        case RNO::END: break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (!other.Unit.As<PlayerBase>())
            return false;
        return ShlActBase::OnAttack(mine, other);
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttackResult(mine, other);
        if (mine.AttackSuccessful && other.Unit.As<PlayerBase>() && ShlSpider)
        {
            ShlSpider->Position = other.Unit->Position;
            ShlSpider->Velocity = Vec3::Zero;
            Rno = RNO::HIT;
        }
        return result;
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        if (ShlSpider && engine::Dot(ShlSpider->Velocity, wall.HitNormal) < 0)
        {
            Rno = RNO::MISS;
            ShlSpider->Velocity = Vec3::Zero;
        }
        return ShlActBase::OnScrPush(wall);
    }

    Ref<ShlEm042SpiderCatch> ShlSpider;
    RNO Rno = RNO::INIT;
    VfxHandle Vfx;
    Ref<engine::Node> ShootTrans;

private:
    void Stretch() const
    {
        if (!Vfx || !ShootTrans)
            return;
        ShlSpider->Height = ShootTrans->Position().y;
        ShlSpider->StretchThread();
    }

    void WaitForReturn()
    {
        if (!ShlSpider->ReturnReq)
            return;
        Rno = RNO::END;
        EndAction();
    }
};

/// Reels the thread back to the spider, dragging whom it caught while that one is still knocked flying.
class ShlActEm042SpiderCatchReturn : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        RETURN,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        ShlSpider = shl_em042_spider_catch::Thread(*this);
        Rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!ShlSpider)
            return;
        if (Rno == RNO::INIT)
            Begin();
        else if (Rno == RNO::RETURN)
            Reel();
    }

    Ref<ShlEm042SpiderCatch> ShlSpider;
    RNO Rno = RNO::INIT;
    VfxHandle Vfx;
    Ref<engine::Node> ShootTrans;

private:
    void Begin()
    {
        if (ShlSpider->Vfx)
        {
            ShlSpider->Vfx->Stop();
            ShlSpider->Vfx = VfxSystem::Instance()->Play("efp_emspider_01");
        }
        Vfx = ShlSpider->Vfx;
        ShootTrans = ShlSpider->ShootTrans;
        const Ref<UnitBase> spider = ShlSpider->ParentUnit;
        const Vec3 home = spider ? spider->Position - ShlSpider->Position : Vec3::Zero;
        ShlSpider->Velocity = home.Normalized() * ActParam->ActionPhysicsParam.SpeedXZ.Value;
        ShlSpider->Acceleration = ShlSpider->Velocity.Normalized() * ActParam->ActionPhysicsParam.Acceleration.Value;
        DragCaught();
        if (const Ref<UnitBase> caught = Caught())
            caught->Friction = 0;
        Rno = RNO::RETURN;
    }

    void Reel()
    {
        DragCaught();
        if (Vfx && ShootTrans)
            ShlSpider->StretchThread();
        const Ref<UnitBase> spider = ShlSpider->ParentUnit;
        const bool hasPassed = spider && engine::Dot(ShlSpider->Velocity.Normalized(),
                                                     (ShlSpider->Position - spider->Position).Normalized()) > 0;
        if (ShlSpider->EndReq || hasPassed || !spider)
            Finish();
    }

    /// The caught unit while it is still knocked flying.
    Ref<UnitBase> Caught() const
    {
        const Ref<CharacterBase> caught = ShlSpider->HitUnit.As<CharacterBase>();
        return caught && caught->ActionType() == ActionParam::ACTION_TYPE::BLOWN ? caught : nullptr;
    }

    void DragCaught() const
    {
        if (const Ref<UnitBase> caught = Caught())
            caught->Velocity = ShlSpider->Velocity;
    }

    void Finish()
    {
        if (Vfx)
            std::exchange(Vfx, nullptr)->Stop();
        ShlSpider->Vfx = nullptr;
        EndAction();
        Rno = RNO::END;
    }
};

REFLECT(ShlEm042SpiderCatch, ShlBase);
REFLECT(ShlActEm042SpiderCatchShoot, ShlActBase);
REFLECT(ShlActEm042SpiderCatchReturn, ShlActBase);
