/*
 * Alternates two kinds of turn for the knight through HuntsNext, and links them through a debuff.
 * The back slash lowers the defence of a character it hits; the next decision looks for an
 * opponent whose DEF_PERUP value is below 0, aims there and picks the move attack or, at low HP,
 * the continuous rush. NearestOpponent serves both that search and the rush's hops. The knight
 * class also chooses voices from HP, damage and recent ailments.
 */
#include "battle/character/HitInfo.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/attack/EmActSkillMoveBase.h"
#include "battle/enemy/act/think/EmActDecision.h"
#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "core/fsm/Fsm.h"

class Em050AdjustParam : public SkillAdjustParam
{
public:
    int BackSlashDefPerUpRate = 0; ///< Negative, to lower the defence.
    int BackSlashBufTurnNum = 0;
};

/// The dark knight. It breaks a player's defence in one turn and hunts that player in the next, and it speaks.
class Em050 : public OrdinaryEnemy
{
public:
    // Starts as true, so the opening decision hunts, before a slash has been made.
    bool HuntsNext = true;

    void Init() override
    {
        OrdinaryEnemy::Init();
        Fsm->SetParameter("IsHuman", true);
        OnMyTurnEnter.Add(this, &Em050::AnnounceTurn);
    }

    void Move() override
    {
        OrdinaryEnemy::Move();
        // Cleared after the base Move, so an ailment reported between two Moves is still there for
        // OnDamage to read, but does not colour the voice of later hits.
        GotStatusAbnormal = false;
    }

    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        const bool result = OrdinaryEnemy::OnDamage(mine, other);
        // With 500 maximum HP, 51 damage is heavy and 50 is not. A heavy hit outranks an ailment
        // in the choice of voice.
        const bool isHeavy = DamageCtrl->TotalDamage > 0.1f * static_cast<float>(DamageCtrl->HPMax());
        PlayVoice(isHeavy ? "pl_vo_dmg_03" : GotStatusAbnormal ? "pl_vo_dmg_02" : "pl_vo_dmg_01");
        return result;
    }

    void OnStun(int turnNum) override
    {
        OrdinaryEnemy::OnStun(turnNum);
        // This handler and the five after it only note the ailment; the voice is left to OnDamage,
        // which sees the note if it runs before the next Move clears it.
        GotStatusAbnormal = true;
    }

    void OnFreeze(int turnNum) override
    {
        OrdinaryEnemy::OnFreeze(turnNum);
        GotStatusAbnormal = true;
    }

    void OnSpiderweb(int turnNum) override
    {
        OrdinaryEnemy::OnSpiderweb(turnNum);
        GotStatusAbnormal = true;
    }

    void OnBurning() override
    {
        OrdinaryEnemy::OnBurning();
        GotStatusAbnormal = true;
    }

    void OnPoison() override
    {
        OrdinaryEnemy::OnPoison();
        GotStatusAbnormal = true;
    }

    void OnDeadlyPoison() override
    {
        OrdinaryEnemy::OnDeadlyPoison();
        GotStatusAbnormal = true;
    }

private:
    void AnnounceTurn()
    {
        // A knight that cannot act stays silent; exactly 20% HP still gives the first voice.
        if (!IsStun() && !IsFreeze() && !IsSpiderweb() && !CannotAct())
            PlayVoice(DamageCtrl->HPRatio() >= 0.2f ? "pl_vo_turn_01" : "pl_vo_turn_02");
    }

    bool GotStatusAbnormal = false; ///< In this frame.
};

namespace em050
{
// Drops the units that `accept` turns down, then takes the smallest distance; the first in the
// list wins a tie. If nobody is left the result is null, which the caller has to handle.
template <class Accept>
Ref<UnitBase> NearestOpponent(UnitBase& knight, Accept accept)
{
    UnitList opponents = knight.TargetableEnemyUnits();
    std::erase_if(opponents, [&](const Ref<UnitBase>& unit) { return !accept(unit); });
    const auto nearest = std::ranges::min_element(
        opponents, {}, [&](const Ref<UnitBase>& unit) { return engine::Distance(unit->Position, knight.Position); });
    return nearest != opponents.end() ? *nearest : nullptr;
}

// Callers limit the trail by duration or by count and pass -1 for the other: 45 and -1, or -1 and
// 5.
void LeaveFootprints(Ref<UnitBase> knight, float delay, float duration, int count)
{
    constexpr float Interval = 5;
    VfxGenerator::CreateVfxGenerator("efp_footstamp_03", knight, "Root", 1, delay, Interval, duration, count,
                                     VfxGenerator::CONDITION::STOP, VfxGenerator::ROTATION_MODE::LOCAL, {},
                                     VfxGenerator::GetVfxGeneratorLowGraphycsType());
}
} // namespace em050

class Em050ActThink : public EmActDecision
{
    enum ATTACK_TYPE
    {
        MOVE_ATTACK = 1,
        BACK_SLASH,
        RUSH_LAUNCHER
    };

    void Decide() override
    {
        const auto knight = Unit.As<Em050>();
        // The flag flips before a target is sought, so an aborted decision uses up its turn as
        // well.
        const bool hunts = std::exchange(knight->HuntsNext, !knight->HuntsNext);
        const Ref<UnitBase> broken = em050::NearestOpponent(
            *knight, [](const Ref<UnitBase>& unit) { return unit->BuffParam->GetValue(SkillEffectID::DEF_PERUP) < 0; });
        // A hunt with no weakened opponent still goes on, against the nearest player.
        if (!AimAt(hunts && broken ? broken : FindNearestPlayer()))
            return AbortAction();
        // At full HP the decisions run MOVE_ATTACK, BACK_SLASH, MOVE_ATTACK; at 40% or less
        // RUSH_LAUNCHER replaces MOVE_ATTACK.
        SetAttackType(!hunts ? BACK_SLASH : HpRatio() <= 0.4f ? RUSH_LAUNCHER : MOVE_ATTACK);
        Fsm->SetParameter("ToAttack", true);
    }
};

/// A dash that ends when its check shapes touch somebody.
class Em050ActSkillMove : public EmActSkillMoveBase
{
protected:
    void Move() override
    {
        EmActSkillMoveBase::Move();
        // The end of the motion does not end the dash, which may have to travel longer than the
        // motion lasts.
        if (Character()->IsMotionEnd())
            ContinuousMotionPlaySet();
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        EndAction();
        return EmActSkillMoveBase::OnAttackCheck(mine, other);
    }
};

/// The same, aborted if it comes to rest first.
class Em050ActMove : public Em050ActSkillMove
{
    void Move() override
    {
        constexpr float RestingSpeed = 0.002f;
        Em050ActSkillMove::Move();
        // Comes after the base Move, so the dash needs a speed above 0.002 by the end of its first
        // Move, or it aborts there.
        if (Unit->Velocity.Length() <= RestingSpeed)
            AbortAction();
    }
};

class Em050ActAttack : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        Character()->PlayVoice("pl_vo_atk_01");
        em050::LeaveFootprints(Unit, 0, 45, -1);
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Character()->IsMotionEnd())
            ContinuousMotionPlaySet();
    }
};

class Em050ActBackSlash : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        em050::LeaveFootprints(Unit, 8, -1, 5);
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = CharacterActBase::OnAttackResult(mine, other);
        const auto tuning = Character()->CharacterSetup()->AdjustParam.As<Em050AdjustParam>();
        // Needs a successful hit on a character and the tuning record; if one is lacking, no
        // debuff is given. BackSlashDefPerUpRate has to be negative, because Em050ActThink hunts
        // only units whose DEF_PERUP value is below 0.
        if (result && mine.AttackSuccessful && tuning && other.Unit.As<CharacterBase>())
            other.Unit->BuffManager->AddBuff(Unit, SkillEffectID::DEF_PERUP, tuning->BackSlashDefPerUpRate,
                                             tuning->BackSlashBufTurnNum, 0, BuffData::DEC_TYPE::NONE, /*debuff=*/true);
        return result;
    }
};

/// A rush from one player to the next, `int0` at the most, that steers at the rate `SpeedY`. Each leg may last the
/// state's time-out.
class Em050ActSkillContinuousAttack : public CharacterActBase
{
    void Init() override
    {
        CharacterActBase::Init();
        // Forgets the units struck in an earlier rush, so they count as new again.
        exclusionList.clear();
        attackCount = ActParam->int0;
        IsStopping = false;
        const bool keepsTarget = ActParam->bool1 && Unit->TargetUnit();
        BeginLeg(keepsTarget ? Unit->TargetUnit()
                             : Character()->GetLockOnTargetUnit(CharacterBase::LockOnType::XDistance,
                                                                Character()->Forward(), 60));
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (IsStopping)
            return;
        timeoutTime -= DeltaTime60;
        // A leg goes on while both time and hits are left. The stop below runs once, since
        // IsStopping makes later Moves return early.
        if (timeoutTime > 0 && attackCount > 0)
            return Rush();
        IsStopping = true;
        // Only the horizontal speed is cut, so a fall goes on.
        Unit->Velocity = {0, Unit->Velocity.y, 0};
        if (ActParam->Motion1.Motion.MotionName.empty())
            EndAction();
        else
            ContinuousMotionPlaySet();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit.As<CharacterBase>() && !WasHit(other.Unit) && attackCount > 0)
        {
            exclusionList.push_back(other.Unit);
            // With `int0` at 3, the first new victim leaves 2, the second 1 and the third 0, where
            // no further target is sought. If there is no next target the count is forced to 0,
            // and the following Move stops the rush. A unit struck before costs no count.
            const Ref<UnitBase> next = --attackCount > 0 ? NextTarget(other.Unit) : nullptr;
            if (!next)
                attackCount = 0;
            BeginLeg(next);
        }
        return CharacterActBase::OnAttack(mine, other);
    }

    // Gives the leg its full speed and time-out again. A null target is accepted: Rush then keeps
    // its facing and runs straight ahead.
    void BeginLeg(Ref<UnitBase> target)
    {
        Unit->SetTargetUnit(target);
        spdXZ = ActParam->ActionPhysicsParam.SpeedXZ.Value;
        timeoutTime = ActParam->Timeout;
    }

    void Rush()
    {
        const PhysicsParam& physics = ActParam->ActionPhysicsParam;
        if (Unit->TargetUnit())
            TurnToTarget(Unit->TargetUnitPos(), physics.SpeedY.Value, 0, 3);
        // Kept apart from Velocity, which is rebuilt along the new facing below. The clamp stops
        // friction from turning the speed negative: 0.2 with a friction of 0.01 runs out in 20
        // frames.
        spdXZ = std::max(spdXZ - physics.Friction.Value * DeltaTime60, 0.0f);
        Unit->Velocity = Character()->Forward() * spdXZ + Vec3::Up * Unit->Velocity.y;
    }

    bool WasHit(Ref<UnitBase> unit) const { return std::ranges::count(exclusionList, unit) > 0; }

    /// The same one again when nobody else is left; none when the next is too far.
    Ref<UnitBase> NextTarget(Ref<UnitBase> last) const
    {
        constexpr float LongestLeg = 5;
        const Ref<UnitBase> next =
            em050::NearestOpponent(*Unit, [this](const Ref<UnitBase>& unit) { return !WasHit(unit); });
        if (!next)
            return last;
        // Only the nearest unstruck unit is measured: at a distance of 5 it is taken, while at 5.1
        // the null result makes OnAttack end the rush.
        return engine::Distance(next->Position, Unit->Position) <= LongestLeg ? next : nullptr;
    }

    UnitList exclusionList;
    int attackCount = 0;
    float spdXZ = 0;
    float timeoutTime = 0;
    bool IsStopping = false;
};

REFLECT(Em050, OrdinaryEnemy);
REFLECT(Em050ActThink, ActThink);
REFLECT(Em050ActSkillMove, EmActSkillMoveBase);
REFLECT(Em050ActMove, Em050ActSkillMove);
REFLECT(Em050ActAttack, CharacterActBase);
REFLECT(Em050ActBackSlash, CharacterActBase);
REFLECT(Em050ActSkillContinuousAttack, CharacterActBase);
REFLECT(Em050AdjustParam, SkillAdjustParam, FIELDS(BackSlashDefPerUpRate, BackSlashBufTurnNum));
