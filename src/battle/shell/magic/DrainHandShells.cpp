// The drain hands: a palm that flies at its enemy and opens into two hands near it; each hand sweeps along its curve,
// drags the enemies it touches toward the target, strikes at the end and sends the drained HP home in heal balls;
// the palm then strikes once more and sends a ball of its own.

#include "battle/character/CharacterBase.h"
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/player/skill/monk/DrainHandAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/buffball/ShlActBuffFlicMove.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/math/MathExt.h"

#include <algorithm>
#include <array>
#include <utility>

namespace drain_hand_shells
{
constexpr int DrainTouchLegend = 50131; ///< The passive that shares the drained HP with the whole party.
constexpr float BallHeight = 0.8f;

bool Contains(const UnitList& units, const Ref<UnitBase>& unit)
{
    return std::ranges::count(units, unit) > 0;
}

/// Plays the drain's flash at the unit's centre, as large as the unit.
VfxHandle PlayDrain(const Ref<UnitBase>& unit, const char* name)
{
    const Ref<engine::Node> trans = unit ? unit->FindTransform(UnitBase::DEF_CENTER_TRANS) : nullptr;
    if (!trans)
        return nullptr;
    const Ref<CharacterBase> character = unit.As<CharacterBase>();
    const float scale =
        character && character->CharacterModelSetup() ? character->CharacterModelSetup()->IrekaeScale : 1;
    return VfxSystem::Instance()->Play(name, unit->GetNode(), trans->Position(), Quat::Identity, {scale, scale, scale},
                                       unit->DeltaTimeCtrl);
}

/// The player at the root of a chain of spawns.
Ref<PlayerBase> CasterOf(const ShlBase& shell)
{
    Ref<UnitBase> unit = shell.ParentUnit;
    while (const Ref<ShlBase> parent = unit.As<ShlBase>())
        unit = parent->ParentUnit;
    return unit.As<PlayerBase>();
}

/// A heal ball toward `recipient`, starting where `from` is.
Ref<ShlBase> SendBall(const ShlSequence& entry, Vec3 from, const Ref<UnitBase>& recipient, int level)
{
    const Ref<ShlBase> ball = ShlBase::CreateShl(entry.ShlSetup, from, recipient->Rotation, {}, recipient);
    if (!ball)
        return nullptr;
    ball->Position.y = BallHeight;
    ball->SetTargetUnit(recipient);
    ball->Level = level;
    return ball;
}
} // namespace drain_hand_shells

/// The heal ball of the drain hands; it heals by `Recover` as it lands.
class ShlDrainHandHealBall : public ShlBase
{
public:
    float Recover = 0;
    int MaxRecover = 666;
    int Number = 0;
    int EnemyNum = 0;
};

/// The palm: flies at its enemy and, 3 from it, opens into two hands; it stays open for `int0` frames.
class ShlActDrainHand : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    static constexpr float OpenAt = 3;
    static constexpr float Spread = 70; ///< Degrees to each side of the line to the target.

    void Init() override
    {
        ShlActBase::Init();
        level = Shl()->Level;
        target = Unit->TargetUnit();
        rot = target ? Quat::LookRotation(
                           Vec3{target->Position.x - Unit->Position.x, 0, target->Position.z - Unit->Position.z})
                     : Quat::Identity;
        Rno = RNO::INIT;
        Timer = 0;
        VfxSystem& vfx = *VfxSystem::Instance();
        Vfx = vfx.Play("efp_drainhands_01", Unit->GetNode(), Unit->DeltaTimeCtrl);
        Vfx2 = vfx.Play("efp_drainhands_02", Unit->GetNode(), Unit->DeltaTimeCtrl);
        if (Vfx && Vfx2)
        {
            Vfx->SetConstraintTarget(Unit->GetNode());
            Vfx2->SetConstraintTarget(Unit->GetNode());
        }
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            if (target && engine::Distance(Unit->Position, target->Position) < OpenAt)
                Open();
            break;
        case RNO::MOVE:
            if (Timer < static_cast<float>(ActParam->int0))
            {
                Timer += DeltaTime60;
                break;
            }
            Rno = RNO::END;
            StopEffects();
            break;
        case RNO::END:
            Unit->Velocity = Vec3::Zero;
            EndAction();
            break;
        }
    }

    void Final() override
    {
        StopEffects();
        ShlActBase::Final();
    }

    RNO Rno = RNO::INIT;
    VfxHandle Vfx;
    VfxHandle Vfx2;
    Ref<UnitBase> target;
    Quat rot;
    float Timer = 0;
    int level = 0;

private:
    void Open()
    {
        Rno = RNO::MOVE;
        Unit->Velocity = Vec3::Zero;
        if (ActParam->Shl.size() < 2)
            return;
        Hand(*ActParam->Shl[1], rot * Quat::Euler(0, Spread, 0));
        Hand(*ActParam->Shl[0], rot * Quat::Euler(0, -Spread, 0));
    }

    void Hand(const ShlSequence& entry, Quat facing)
    {
        const Ref<ShlBase> hand = ShlBase::CreateShl(entry.ShlSetup, Unit->Position, facing, {}, Unit);
        if (!hand)
            return;
        hand->Position.y = 0;
        hand->SetTargetUnit(target);
        hand->Level = level;
        hand->ParentUnit = Shl()->ParentUnit;
    }

    void StopEffects()
    {
        if (Vfx)
            std::exchange(Vfx, nullptr)->Stop();
        if (Vfx2)
            std::exchange(Vfx2, nullptr)->Stop();
    }
};

/// A hand: sweeps from the monk's side to its target along the caster's curves, drags the enemies it touches along,
/// strikes at the end of its path and hands the drained HP out in heal balls, at most 666 each time.
class ShlActDrainHandHand : public ShlActBase
{
public:
    enum class RNO
    {
        STR,
        INIT,
        MOVE,
        ATTACK,
        END,
    };

    static constexpr int MaxRecover = 666;

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
        Unit->Acceleration = Vec3::Zero;
        Pushed.clear();
        const Ref<PlayerBase> caster = drain_hand_shells::CasterOf(*Shl());
        const auto tuning = caster ? caster->GetSkillAdjustParam<DrainHandAdjustParam>() : nullptr;
        if (tuning)
        {
            hcz = tuning->Curve.CurveZ;
            hcx = tuning->Curve.CurveX;
            Slow = tuning->Slow;
        }
        SlowTimer = 0;
        Timer = 0;
        isLegendary = caster && caster->HasPassiveId(drain_hand_shells::DrainTouchLegend);
        recoverValue = 0;
        end = ActParam->float3;
        if (const Ref<UnitBase> target = Unit->TargetUnit())
        {
            const Ref<engine::Node> trans = target->FindTransform(UnitBase::DEF_CENTER_TRANS);
            TargetTransHeight = trans ? trans->Position().y : 0;
            TargetPos = target->Position;
        }
        else
        {
            TargetPos = Unit->TargetPos;
        }
        AttackList.clear();
    }

    void Move() override
    {
        MoveSlow();
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Begin(); break;
        case RNO::MOVE: Sweep(); break;
        case RNO::ATTACK:
            Timer += DeltaTime60;
            CreateRecoverShl();
            EndAction();
            Rno = RNO::END;
            break;
        case RNO::STR:
        case RNO::END: break;
        }
    }

    bool OnAttack(HitInfo& /*mine*/, HitInfo& /*other*/) override { return true; }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool passes = ShlActBase::OnAttackCheck(mine, other);
        if (passes && drain_hand_shells::Contains(Unit->EnemyUnits(), other.Unit))
            Pushed.push_back(other.Unit);
        return passes;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttackResult(mine, other);
        const bool isEnemy = drain_hand_shells::Contains(Unit->EnemyUnits(), other.Unit);
        if (mine.AttackSuccessful && isEnemy)
        {
            recoverValue += static_cast<float>(static_cast<int>(other.DamageValue));
            if (other.DamageValue != 0 && !drain_hand_shells::Contains(AttackList, other.Unit))
                AttackList.push_back(other.Unit);
        }
        if (other.DamageValue != 0 && result && isEnemy)
            Vfx =
                drain_hand_shells::PlayDrain(other.Unit, isLegendary ? "efp_drainhandswhite_03" : "efp_drainhands_03");
        return result;
    }

    /// Stops the hand for its last strike; the second hand strikes with the second sequence.
    void ToAttack()
    {
        if (ActParam->int3 == 1 && !collflag && ActParam->CollisionSequencePool.size() > 1)
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool[1]);
        Unit->Velocity = Vec3::Zero;
        Unit->Acceleration = Vec3::Zero;
        Shl()->ElapsedTime = 0;
        Timer = 0;
    }

    void CreateRecoverShl()
    {
        recoverValue = std::min(recoverValue, static_cast<float>(MaxRecover));
        if (ActParam->Shl.empty())
            return;
        const Vec3 from = Shl()->HitUnit ? Shl()->HitUnit->Position : Unit->Position;
        for (size_t i = 0; i < AttackList.size(); ++i)
        {
            UnitList recipients;
            if (isLegendary)
            {
                for (const Ref<UnitBase>& friendUnit : Unit->FriendUnits())
                {
                    if (!friendUnit->IsDead)
                        recipients.push_back(friendUnit);
                }
            }
            else if (const Ref<PlayerBase> caster = drain_hand_shells::CasterOf(*Shl()))
            {
                recipients.push_back(caster);
            }
            for (const Ref<UnitBase>& recipient : recipients)
            {
                const Ref<ShlBase> ball = drain_hand_shells::SendBall(*ActParam->Shl[0], from, recipient, Shl()->Level);
                if (const Ref<ShlDrainHandHealBall> heal = ball.As<ShlDrainHandHealBall>(); heal && i == 0)
                    heal->Recover = recoverValue / static_cast<float>(recipients.size());
            }
        }
    }

    RNO Rno = RNO::INIT;
    UnitList Pushed;
    float end = 0;
    float Timer = 0;
    engine::Curve hcx;
    engine::Curve hcz;
    engine::Mat4 ShlRot;
    Vec3 StartPos;
    Vec3 nextpos;
    Vec3 TargetPos;
    float TargetTransHeight = 0;
    bool collflag = true;
    bool isLegendary = false;
    UnitList AttackList;
    std::vector<DrainHandAdjustParam::SlowSeq> Slow;
    float SlowTimer = 0;
    VfxHandle Vfx;
    /// What all the hands have drained so far; each hand starts it again.
    static inline float recoverValue = 0;

private:
    /// The tuning's slow-downs of the hand's own time. They are timed by the battle's step, which neither the hand's
    /// nor the battle's slow-downs stretch: the display's frame time differs from device to device, and a shared battle
    /// must slow its hands at the same moment on all of them.
    void MoveSlow()
    {
        const float d = GameMain::DeltaTime60();
        SlowTimer += d;
        for (const DrainHandAdjustParam::SlowSeq& step : Slow)
        {
            if (step.StartFrame >= SlowTimer - d && step.StartFrame <= SlowTimer)
                Unit->DeltaTimeCtrl->SetSpeed(step.Speed, step.Frame);
        }
    }

    void Begin()
    {
        const Ref<PlayerBase> caster = drain_hand_shells::CasterOf(*Shl());
        const Quat facing = caster ? caster->Rotation : Unit->Rotation;
        ShlRot = engine::Mat4::Compose(Unit->Position, facing, {1, 1, 1});
        StartPos = Unit->Position;
        Unit->Rotation = facing;
        nextpos = Vec3::Zero;
        collflag = true;
        Rno = RNO::MOVE;
    }

    void Sweep()
    {
        Timer += DeltaTime60;
        const float t = end > 0 ? Timer / end : 1;
        const float sideways = hcx.Evaluate(t) * ActParam->float0 * (ActParam->int3 != 0 ? -1.0f : 1.0f);
        const float height = engine::Lerp(StartPos.y, TargetTransHeight, t);
        nextpos = {sideways, height, hcz.Evaluate(t) * engine::Distance(TargetPos, StartPos)};
        const Vec3 next = ShlRot.TransformPoint(nextpos);
        const Vec3 step{next.x - Unit->Position.x, 0, next.z - Unit->Position.z};
        if (step.Length() > 0)
            Unit->Rotation = MathExt::LookAtYZ(Unit->Rotation, Vec3::Up, step);
        Unit->Position = next;
        if (end <= Timer)
        {
            ToAttack();
            Rno = RNO::ATTACK;
        }
        if (Rno == RNO::MOVE && Timer / end >= 0.5f && collflag && !ActParam->CollisionSequencePool.empty())
        {
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool[0]);
            collflag = false;
        }
        if (const Ref<UnitBase> target = Unit->TargetUnit())
            Unit->VacuumUnits(Pushed, target->Position, ActParam->float1, ActParam->float2, 0, 0, true, false);
    }
};

/// The palm's closing strike: it strikes its target alone and sends a ball home for each enemy it meets.
class ShlActDrainHandHit : public ShlActBase
{
public:
    bool OnAttack(HitInfo& /*mine*/, HitInfo& other) override
    {
        const Ref<UnitBase> target = Unit->TargetUnit();
        if (const VfxHandle drain = drain_hand_shells::PlayDrain(target, "efp_drainhands_03"))
            Vfx = drain;
        const Ref<PlayerBase> caster = drain_hand_shells::CasterOf(*Shl());
        if (other.Unit.As<EnemyBase>() && caster && !ActParam->Shl.empty())
        {
            const Vec3 from = Shl()->HitUnit ? Shl()->HitUnit->Position : Unit->Position;
            drain_hand_shells::SendBall(*ActParam->Shl[0], from, caster, Shl()->Level);
        }
        return true;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit != Unit->TargetUnit())
            return false;
        return ShlActBase::OnAttackResult(mine, other);
    }

    VfxHandle Vfx;
    UnitList Pushed;
};

/// The heal ball's flight to its recipient, which it heals as it lands.
class ShlActDrainHandHealBall : public ShlActBuffFlicMove
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    static constexpr std::array<float, 4> levelSize{0.4f, 0.5f, 0.6f, 0.7f};

    void Init() override
    {
        ShlActBuffFlicMove::Init();
        waitTime = 20;
        BallRno = RNO::MOVE;
        vfx = PlayBallVfx("efp_mce01_00", levelSize);
    }

    void Final() override
    {
        const Ref<ShlDrainHandHealBall> ball = Unit.As<ShlDrainHandHealBall>();
        if (ball && ball->Recover > 0)
        {
            if (const Ref<CharacterBase> recipient = Unit->TargetUnit().As<CharacterBase>())
                recipient->RecoveryHP(static_cast<int>(ball->Recover), true);
        }
        ShlActBuffFlicMove::Final();
        if (vfx)
            std::exchange(vfx, nullptr)->Stop();
    }

    RNO BallRno = RNO::MOVE;
    VfxHandle vfx;
    float waitTime = 20;
};

REFLECT(ShlDrainHandHealBall, ShlBase, FIELDS(Recover, MaxRecover));
REFLECT(ShlActDrainHand, ShlActBase);
REFLECT(ShlActDrainHandHand, ShlActBase);
REFLECT(ShlActDrainHandHit, ShlActBase);
REFLECT(ShlActDrainHandHealBall, ShlActBuffFlicMove);
