/*
 * Acts that alter a blow by where it lands, carry the thief to the far side of a target, or put a
 * buff on it. The jump and the reappearing dash step through an RNO state in Move, with their
 * distances and speeds taken from ActParam. They share no fields: the target passes through the
 * unit, set by one dash and read by the jump, and transitions and the skill level pass through Fsm
 * parameters.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/buff/BuffData.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/act/skill/PlActCounterFootwork.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "core/fsm/Fsm.h"
#include "core/math/FixedPoint.h"

// The thief's skills that strike from behind or unseen: Backstab, Air Killing and Ambush.

/// Swaps in the first attack of the pool for a blow in the back, and the second against a boss.
class PlActBackstab : public CharacterActBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (const Ref<CharacterBase> target = other.Unit.As<CharacterBase>())
        {
            // Size is tested first, so a boss struck in the back still gets the boss variant.
            if (target->IsBossSize())
                UseVariant(mine, BossVariant);
            else if (target->DamageCtrl->IsBackAttack(other, mine))
                UseVariant(mine, BackVariant);
        }
        // The swap comes before this call so that the base handles the hit with the attack already
        // chosen.
        return CharacterActBase::OnAttack(mine, other);
    }

private:
    static constexpr size_t BackVariant = 0;
    static constexpr size_t BossVariant = 1;

    static void UseVariant(HitInfo& hit, size_t index)
    {
        const auto& pool = hit.AttackParam()->AttackParamPool;
        // A pool too short for the index leaves the hit's own attack in place.
        if (index < pool.size())
            hit.SetAttackParam(pool[index]);
    }
};

/// A dash that takes what it meets as its target.
class PlActBackstabMoveLege : public PlActMove
{
public:
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        if (!other.Unit.As<CharacterBase>())
            Fsm->SetParameter("ToAttackOm", true);
        // Set for objects and characters alike; PlActBackstabJumpLege reads it in its Init.
        Unit->SetTargetUnit(other.Unit);
        return PlActMove::OnAttackCheck(mine, other);
    }
};

/// Jumps to `float0` behind the target in `Timeout` frames, or `float1` further when that is hardly a jump.
class PlActBackstabJumpLege : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        rno = RNO::INIT;
        timeoutTimer = 0;
        initPlayerPos = Unit->Position;
        // Without a target the thief stands in for it, and the jump is measured from its own place
        // and facing. The values are copied once, so a target that moves or turns later does not
        // bend the jump.
        const Ref<UnitBase> target = Unit->TargetUnit() ? Unit->TargetUnit() : Unit;
        targetPos = target->Position;
        targetDir = target->Rotation * Vec3::Forward;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (rno == RNO::INIT)
            Aim();
        else if (rno == RNO::MOVE)
            Fly();
    }

private:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Aim()
    {
        const float backDistance = ActParam->float0;
        // Dest is an offset from the start, not a point. With the target 10 ahead, facing away,
        // and float0 at 2, it is 10 - 2 = 8 ahead; with the target facing the thief it is 10 + 2 =
        // 12.
        Dest = targetPos - targetDir * backDistance - initPlayerPos;
        if (Dest.LengthSquared() < backDistance)
            Dest -= targetDir * ActParam->float1;
        rno = RNO::MOVE;
    }

    void Fly()
    {
        timeoutTimer += DeltaTime60;
        // With a Timeout of 20, a timer of 5 puts the thief a quarter of the way along Dest. A
        // Timeout of 0 fails the test at once and never reaches the division.
        if (timeoutTimer < ActParam->Timeout)
        {
            Unit->Position = initPlayerPos + Dest * (timeoutTimer / ActParam->Timeout);
            return;
        }
        Unit->Rotation = MathExt::LookAtYZ(Unit->Rotation, Vec3::Up, Unit->Position - targetPos);
        rno = RNO::END;
        EndAction();
    }

    RNO rno = RNO::INIT;
    Vec3 initPlayerPos;
    Vec3 targetPos;
    Vec3 targetDir;
    float timeoutTimer = 0;
    Vec3 Dest;
};

/// Waits in Air Killing's stance through the others' turns, for its controller to answer a blow.
class PlActAirKillingFootwork : public PlActCounterFootwork<SkillInfo::AIR_KILLING>
{
};

/// Appears `float0` beyond the target, and later dashes back through it.
class PlActAirKilling : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Unit->Velocity = {};
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno == RNO::INIT)
        {
            AppearBeyondTarget();
            Rno = RNO::ATTACK;
        }
        else if (Rno == RNO::ATTACK && Player()->MotionFrame() >= DashStart)
        {
            Dash();
            Rno = RNO::MOVE;
        }
        else if (Rno == RNO::MOVE && Player()->MotionFrame() >= DashEnd)
        {
            Unit->Velocity = {};
            Rno = RNO::END;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override { return CharacterActBase::OnAttackCheck(mine, other); }

private:
    enum class RNO
    {
        INIT,
        ATTACK,
        MOVE,
        END,
    };

    static constexpr float DashStart = 106;
    static constexpr float DashEnd = 150;
    static constexpr float DashFrames = DashEnd - DashStart;
    static constexpr float WallMargin = 0.05f;

    void AppearBeyondTarget()
    {
        const Ref<UnitBase> target = Unit->TargetUnit();
        // With no target the thief stays where it is, and the dash still follows along its present
        // facing.
        if (!target)
            return;
        // Points from the target to the thief's old place. With the thief at 0, the target at 6
        // and float0 at 2, the thief lands at 6 + 2 = 8 and turns towards 0, so the dash goes back
        // through the target.
        const Vec3 back = (Unit->Position - target->Position).Normalized();
        Unit->DispPosition = Unit->Position = target->Position - back * ActParam->float0;
        Unit->DispRotation = Unit->Rotation = Quat::LookRotation(back);
    }

    // Velocity is set once for the whole dash, so the wall test covers its full length, speed
    // times 44 frames. A wall 10 away lowers the speed to (10 - 0.05) / 44, about 0.226 a frame.
    void Dash()
    {
        const Vec3 forward = Player()->Forward();
        float speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
        const Vec3 from = Unit->Position + Vec3{0, 0, Unit->UnitSetup->BgCollisionOfsZ};
        BgHitInfo wall;
        if (BgCollision::Instance()->IsHit(from, from + forward * (speed * DashFrames),
                                           Unit->UnitSetup->BgCollisionSize, wall))
            speed = (engine::Distance(from, wall.HitPos) - WallMargin) / DashFrames;
        Unit->Velocity = forward * speed;
    }

    RNO Rno = RNO::INIT;
};

/// The strength and length of the ambush at each skill level.
class AmbushAdjustParam : public SkillAdjustParam
{
public:
    struct Param
    {
        int AmbushRate = 0;
        int Trun = 0; ///< Turns.
    };

    // Any level has a set: 1 and below give lv1, 4 and above give lv4. The reference points into
    // this object and must not outlive it.
    const Param& At(int level) const { return level <= 1 ? lv1 : level == 2 ? lv2 : level == 3 ? lv3 : lv4; }

    Param lv1;
    Param lv2;
    Param lv3;
    Param lv4;
};

/// A plain move that sounds like one.
class PlActAmbushMove : public PlActMove
{
public:
    void Init() override
    {
        PlActMove::Init();
        PlayMoveDashSe = true;
    }
};

/// Hides the thief.
class PlActAmbushBuff : public PlActMoveBase
{
public:
    void Init() override
    {
        PlActMoveBase::Init();
        const auto tuning = Player()->GetSkillAdjustParam<AmbushAdjustParam>();
        // Without tuning the act still runs as a move, but adds no buff.
        if (!tuning)
            return;
        const AmbushAdjustParam::Param& param = tuning->At(Fsm->GetIntParameter("Level"));
        Unit->BuffManager->AddBuff(Unit, SkillEffectID::AMBUSH, param.AmbushRate, param.Trun, 0,
                                   BuffData::DEC_TYPE::NONE);
    }
};

REFLECT(PlActBackstab, CharacterActBase);
REFLECT(PlActBackstabMoveLege, PlActMove);
REFLECT(PlActBackstabJumpLege, CharacterActBase);
REFLECT(PlActAirKillingFootwork, CharacterActBase);
REFLECT(PlActAirKilling, CharacterActBase);
REFLECT(AmbushAdjustParam::Param, void, FIELDS(AmbushRate, Trun));
REFLECT(AmbushAdjustParam, SkillAdjustParam, FIELDS(lv1, lv2, lv3, lv4));
REFLECT(PlActAmbushMove, PlActMove);
REFLECT(PlActAmbushBuff, PlActMoveBase);
