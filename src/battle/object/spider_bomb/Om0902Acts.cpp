// The spider bomb's wait at the middle of the arena, its explosion into the web, and its breaking.
#include "battle/enemy/boss/em019/Em019.h"
#include "battle/framework/UnitUtil.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/object/spider_bomb/Om0902.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/enemy/em019/ShlEm019SpiderWeb.h"
#include "core/fsm/Fsm.h"

namespace om0902_acts
{
constexpr float RangeBillboardOffset = -15;
constexpr float WebDelay = 30; ///< Frames from the blast to the web.
} // namespace om0902_acts

/// Sits with its blast range shown round it, and shakes at each blow.
class Om0902ActWait : public OmActBase
{
public:
    // INIT lasts until the first Move, WAIT is the resting phase, and DAMAGE lasts while the
    // shaking motion plays.
    enum class MOTION_RNO
    {
        INIT,
        WAIT,
        DAMAGE,
    };

    Ref<Om0902> Om;
    float RangeSize = 4.2f;
    VfxHandle vfxAttackRange;
    MOTION_RNO MRno = MOTION_RNO::INIT;

private:
    void Init() override
    {
        OmActBase::Init();
        Om = Unit.As<Om0902>();
        if (!Om)
            return;
        // The exploding and breaking acts hide the bomb and delete its shadow. A bomb that comes
        // back to waiting gets both again here, while one that still has its shadow is not given a
        // second.
        if (!Om->ShadowEff)
            Om->CreateShadow();
        Om->SetAllDisp(true);
        Om->HpGaugeDisp = true;
        MRno = MOTION_RNO::INIT;
        vfxAttackRange = VfxSystem::Instance()->Play("efp_attackrange_00");
        if (vfxAttackRange)
        {
            vfxAttackRange->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
            vfxAttackRange->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
            vfxAttackRange->BillboardOffset = om0902_acts::RangeBillboardOffset;
        }
    }

    void Move() override
    {
        OmActBase::Move();
        if (!Om)
            return;
        if (vfxAttackRange)
        {
            // Place and size are set again at each Move, so a change to RangeSize shows in the
            // next frame.
            vfxAttackRange->GetNode()->SetPosition(UnitUtil::ToDispPosition(Om->Position));
            vfxAttackRange->GetNode()->SetLocalScale(Vec3::One * RangeSize);
        }
        if (MRno == MOTION_RNO::INIT)
        {
            MRno = MOTION_RNO::WAIT;
        }
        else if (MRno == MOTION_RNO::DAMAGE && Om->IsMotionEnd())
        {
            // The act's own motion is put back once the shaking has played out; leaving DAMAGE
            // keeps this from being repeated at each Move.
            Om->SetMotion(ActParam->Motion0.Motion.MotionName, 0);
            MRno = MOTION_RNO::WAIT;
        }
    }

    void Final() override
    {
        // The range would otherwise stay on show after the act; the handle is emptied so that it
        // is not stopped twice.
        if (vfxAttackRange)
            std::exchange(vfxAttackRange, nullptr)->Stop();
        OmActBase::Final();
    }

    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        if (Om)
        {
            // Runs before the base decides on the hit, so the bomb shakes whatever the result. A
            // new blow during the shaking sets the motion again.
            Om->SetMotion("dm", 0);
            MRno = MOTION_RNO::DAMAGE;
        }
        return OmActBase::OnDamage(mine, other);
    }
};

/// Goes off: half a second in, the spider's web comes out of the blast.
class Om0902ActExplode : public OmActBase
{
public:
    Ref<Om0902> Om;
    float Timer = 0;
    int Rno = 0;

private:
    void Init() override
    {
        OmActBase::Init();
        Om = Unit.As<Om0902>();
        if (Om)
            Om->HpGaugeDisp = false;
        // Both are set back on entry; an old Rno of 2 would leave a second explosion with nothing
        // to do.
        Timer = 0;
        Rno = 0;
    }

    void Move() override
    {
        OmActBase::Move();
        if (!Om)
            return;
        // Time is counted in frames of a sixtieth of a second, so the delay does not depend on the
        // frame rate: steps of 1 reach 30 in 30 Moves, steps of 2 in 15.
        Timer += DeltaTime60;
        if (Rno == 0 && Timer >= om0902_acts::WebDelay)
        {
            // The web is not made here; a request is set on the shell that the spider already
            // holds. Rno moves on even without a spider or web, so the act can still end.
            if (Om->Em && Om->Em->SpiderWebShl)
                Om->Em->SpiderWebShl->AppearReq = true;
            Rno = 1;
        }
        else if (Rno == 1 && Om->IsMotionEnd())
        {
            // Waits for the web step first, so a motion shorter than 30 frames does not end the
            // act before the web is asked for. Rno 2 then keeps EndAction to a single call.
            Om->SetAllDisp(false);
            Om->DeleteShadow();
            EndAction();
            Rno = 2;
        }
    }
};

/// Breaks apart before it could go off, and takes the web with it.
class Om0902ActDie : public OmActBase
{
public:
    Ref<Om0902> Om;
    int Rno = 0;
    VfxHandle Vfx;

private:
    void Init() override
    {
        OmActBase::Init();
        Om = Unit.As<Om0902>();
        Rno = 0;
        Vfx = nullptr;
        if (!ActParam->ActionVfx.empty() && ActParam->ActionVfx.front())
            Vfx = VfxSystem::Instance()->Play(ActParam->ActionVfx.front()->VfxName);
        // The node is looked up once and kept on the bomb. If it is not found, the effect stays
        // where it was played.
        if (Om && !Om->TransBorn)
            Om->TransBorn = Om->FindTransform("Trans");
    }

    void Move() override
    {
        OmActBase::Move();
        if (!Om)
            return;
        // Set at each Move, so that the effect follows the node while the breaking motion carries
        // it along.
        if (Vfx && Om->TransBorn)
            Vfx->GetNode()->SetPosition(Om->TransBorn->Position());
        // EndAction is called once, in the first Move that finds the motion over; Rno 1 blocks the
        // later ones.
        if (Rno == 0 && Om->IsMotionEnd())
        {
            Om->SetAllDisp(false);
            Om->DeleteShadow();
            EndAction();
            Rno = 1;
        }
    }

    void Final() override
    {
        // The web is ended when the act is left, not when the bomb starts to break, so it stands
        // until the breaking is done.
        if (Om && Om->Em && Om->Em->SpiderWebShl)
            Om->Em->SpiderWebShl->Fsm->ShiftState("Die");
        OmActBase::Final();
        // Books the growing of a bomb as the spider's reserved attack.
        if (Om && Om->Em)
            Om->Em->AttackTypeReserve = Em019::ATTACK_TYPE::GROW_BOMB;
    }
};

REFLECT(Om0902ActWait, OmActBase);
REFLECT(Om0902ActExplode, OmActBase);
REFLECT(Om0902ActDie, OmActBase);
