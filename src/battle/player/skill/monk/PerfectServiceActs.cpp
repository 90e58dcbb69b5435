// Perfect Service: the monk dashes with a dish at the ally nearest the flick, through everyone else, and serves it up
// to three times in a row: a cure of its ailments, then a damage-up, then a defence-up, with an appeal between.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AudioSystem.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

/// How the dashes stop and go again, and how strong and long the servings are.
class skill5018AjustParam : public SkillAdjustParam
{
public:
    // The two strengths are per-cent figures that AddBuf converts, so 50 is written here as 50 and
    // not as 0.5.
    struct PerfectServiceBuf
    {
        float attackValue = 50;  ///< Damage-up, in per cent.
        float defenceValue = 50; ///< Defence-up, in per cent.
    };

    // The stop motion must have passed this frame before Move starts the appeal.
    int MoveEndAnimationTime = 0;
    // The appeal must have passed this frame before the next dash is aimed and begun.
    int AppealEndAnimationTime = 0;
    float MoveFriction = 0;
    // Used as a speed, not as a factor: Stop keeps only the direction of the velocity and gives it
    // this length, so 0 halts the monk.
    float MoveVelocityScala = 0;
    int recavaryValueLevelAsHeal = 3;
    PerfectServiceBuf bufValue;
    int bufKeepTurn = 2;
};

/// Dashes at the served ally `int0` times; each dash ends as it serves, meets a wall or rebounds.
class PlActPerfectService : public PlActMoveBase
{
public:
    // A dash goes through INIT, START, LOOP, ATTACK_INIT and MOVE_LOOP, leaving out LOOP if it is
    // stopped at once. From MOVE_LOOP the act either passes through BACK_TO_INIT to the next dash
    // or finishes through END. NONE is also SelectRoutineWork's answer for "no change", which Move
    // turns back into the state it was in.
    enum class RNO
    {
        NONE,
        INIT,
        START,
        LOOP,
        ATTACK_INIT,
        ATTACK,
        BACK_TO_INIT,
        MOVE_LOOP,
        END,
    };

    static constexpr const char* trailVfxName = "efp_perfectservice_01";
    static constexpr const char* dishVfxName = "efp_perfectservice_00";

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Unit->DamageCtrl->Reset();
        // Dash takes one off as each dash starts, so with `int0` 3 the count reads 2, 1 and 0
        // during the three dashes.
        Count = ActParam->int0;
        Player()->FlickLevel = 1;
        // Chosen once, from the flick as the player gave it, and kept for every dash; it is null
        // if no other living ally exists.
        serviceTarget = GetLockOnTargetUnit(Player()->FlickDir);
        if (serviceTarget)
            Player()->FlickDir = (serviceTarget->Position - Unit->Position).Normalized();
        // Everyone but the caster and the served ally goes on the list, dead allies included, so
        // that the dash meets nobody else on its way.
        auto& ignored = Unit->CollisionManager->IgnoreList;
        for (const Ref<UnitBase>& friendUnit : Unit->FriendUnits())
        {
            if (friendUnit != serviceTarget && friendUnit != Unit)
                ignored.push_back(friendUnit);
        }
        for (const Ref<UnitBase>& enemy : Unit->EnemyUnits())
            ignored.push_back(enemy);
        ajustParam = Player()->GetSkillAdjustParam<skill5018AjustParam>();
        VfxSystem& vfx = *VfxSystem::Instance();
        trail = vfx.Play(trailVfxName, Unit->GetNode(), Unit->DeltaTimeCtrl);
        if (const Ref<engine::Node> hand = Unit->FindTransform("L_Weapon"))
            dish = vfx.Play(dishVfxName, hand, Unit->DeltaTimeCtrl);
    }

    // Runs one state per call. Dash and Stop set the following state themselves, so the state they
    // choose is first handled in the next call.
    void Move() override
    {
        PlActMoveBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Dash(); break;
        case RNO::START: {
            const MOVE_RESULT result = MoveStart();
            AudioSystem::Instance()->Play("cast_magical_02");
            Rno = SelectRoutineWork(result);
            // Neither moving on nor stopped: stay in START and ask MoveStart again in the next
            // call.
            if (Rno == RNO::NONE)
                Rno = RNO::START;
            break;
        }
        case RNO::LOOP: {
            const RNO next = SelectRoutineWork(MoveLoop());
            Rno = next == RNO::NONE ? RNO::LOOP : next;
            break;
        }
        case RNO::ATTACK_INIT: Stop(); break;
        case RNO::MOVE_LOOP:
            // A dash that ended at a wall has used up its turn just like one that served. With
            // `int0` 3, Count is 2 and then 1 after the first two dashes, which leads to the
            // appeal, and 0 after the third, which leads to END. Without an ally the act ends
            // after a single dash.
            if (Count > 0 && serviceTarget)
            {
                if (Character()->MotionFrame() > Tuning().MoveEndAnimationTime)
                {
                    PlayMotionSlot(ActParam->Motion2);
                    Rno = RNO::BACK_TO_INIT;
                }
            }
            else
            {
                PlayMotionSlot(ActParam->Motion2);
                Rno = RNO::END;
            }
            break;
        case RNO::BACK_TO_INIT:
            if (Character()->MotionFrame() > Tuning().AppealEndAnimationTime)
            {
                Rno = RNO::INIT;
                // Both may have moved since the last aim, so the flick is turned to the ally again
                // before Dash calls MoveInit.
                Player()->FlickDir = (serviceTarget->Position - Unit->Position).Normalized();
            }
            break;
        case RNO::END:
            if (Character()->IsMotionEnd())
                EndAction();
            break;
        case RNO::ATTACK:
        case RNO::NONE: break;
        }
    }

    // Undoes what Init set up. The ignore list is emptied as a whole, and each effect handle is
    // cleared as it is stopped, so a second call finds nothing left to stop.
    void Final() override
    {
        PlActMoveBase::Final();
        Unit->CollisionManager->IgnoreList.clear();
        if (trail)
            std::exchange(trail, nullptr)->StopForce();
        if (dish)
            std::exchange(dish, nullptr)->StopForce();
    }

    // Works out which serving this is, swaps in that serving's attack data, lets the base class
    // handle the hit, and then gives the ally its cure or buff.
    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        const int serving = HitCount();
        const Shared<::AttackParam>& attack = mine.AttackParam();
        // The first serving keeps the attack's own data; the second takes pool entry 0 and the
        // third entry 1. This has to come before the base call, which is handed `mine`. A pool
        // that is too short leaves the data as it is.
        if (serving > 0 && attack && static_cast<int>(attack->AttackParamPool.size()) >= serving)
            mine.SetAttackParam(attack->AttackParamPool[static_cast<size_t>(serving - 1)]);
        const bool result = PlActMoveBase::OnBuff(mine, other);
        // Before the first dash HitCount is -1, and with a larger `int0` it can pass 2, so both
        // ends are checked before indexing.
        if (serving >= 0 && serving < static_cast<int>(attackVfxNames.size()))
            VfxSystem::Instance()->Play(attackVfxNames[static_cast<size_t>(serving)], Unit->GetNode(),
                                        Unit->DeltaTimeCtrl);
        if (other.Unit == serviceTarget)
        {
            IsAttackHit = true;
            Service(serviceTarget, serving);
            // Keeps the same dash from serving the ally twice; Dash takes the ally off the list
            // again for the next one.
            Unit->CollisionManager->IgnoreList.push_back(serviceTarget);
        }
        return result;
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        // Only notes the contact. SelectRoutineWork reads the flag when Move next runs in START or
        // LOOP and ends the dash there.
        IsHitScr = true;
        return PlActMoveBase::OnPostScrPush(wall);
    }

    bool OnPushRebound(HitInfo& mine, HitInfo& other) override
    {
        IsHitScr = true;
        return PlActMoveBase::OnPushRebound(mine, other);
    }

    /// The serving of the current dash: 0 for the first.
    int HitCount() const { return ActParam->int0 - Count - 1; }

    RNO Rno = RNO::NONE;
    // Dashes still to come, not counting the one under way.
    int Count = 0;
    bool IsAttackHit = false;
    bool IsHitScr = false;
    Ref<PlayerBase> serviceTarget;
    VfxHandle trail;
    VfxHandle dish;
    Shared<skill5018AjustParam> ajustParam;
    // Indexed by serving, so the order must match the one in Service: cure, damage-up, defence-up.
    std::array<const char*, 3> attackVfxNames{"efp_perfectservice_02", "efp_perfectservice_03",
                                              "efp_perfectservice_04"};

private:
    /// The living ally at the smallest angle from the direction, the first of equals.
    Ref<PlayerBase> GetLockOnTargetUnit(Vec3 direction) const
    {
        Ref<PlayerBase> best;
        float bestAngle = std::numeric_limits<float>::max();
        const Vec3 along = direction.Normalized();
        for (const Ref<UnitBase>& friendUnit : Unit->FriendUnits())
        {
            const Ref<PlayerBase> ally = friendUnit.As<PlayerBase>();
            if (!ally || ally == Unit || ally->IsDead)
                continue;
            // Rounding can push the dot product of two unit vectors slightly past 1, where acos
            // gives NaN. NaN is never below bestAngle, so without the clamp an ally exactly in
            // line could be passed over.
            const float cosine =
                std::clamp(engine::Dot(along, (ally->Position - Unit->Position).Normalized()), -1.0f, 1.0f);
            // There is no widest angle: a lone ally right behind the monk, at 180 degrees, is
            // still chosen.
            if (const float angle = std::acos(cosine); angle < bestAngle)
            {
                bestAngle = angle;
                best = ally;
            }
        }
        return best;
    }

    // A stop outranks whatever the move reports: once the ally is served or something solid is
    // met, CONTINUE no longer keeps the dash going.
    RNO SelectRoutineWork(MOVE_RESULT result) const
    {
        if (result == MOVE_RESULT::EXIT || IsHitScr || IsAttackHit)
            return RNO::ATTACK_INIT;
        return result == MOVE_RESULT::CONTINUE ? RNO::LOOP : RNO::NONE;
    }

    const skill5018AjustParam& Tuning() const
    {
        // Stands in when the skill has no tuning data, so callers need no null check; its buffs
        // are 50 per cent for 2 turns.
        static const skill5018AjustParam Defaults;
        return ajustParam ? *ajustParam : Defaults;
    }

    void Dash()
    {
        Rno = RNO::START;
        MoveInit();
        --Count;
        PlayMotionSlot(ActParam->Motion0);
        // The ally was put on the list when last served and must come off, or this dash would pass
        // through it.
        std::erase(Unit->CollisionManager->IgnoreList, Ref<UnitBase>(serviceTarget));
        // Flags left over from the last dash would make SelectRoutineWork end this one at once.
        IsAttackHit = IsHitScr = false;
        // Holds only while dashing; Stop replaces it with the tuned friction.
        Unit->Friction = 0.01f;
    }

    void Stop()
    {
        Rno = RNO::MOVE_LOOP;
        PlayMotionSlot(ActParam->Motion1);
        Unit->Friction = Tuning().MoveFriction;
        Unit->Velocity = Unit->Velocity.Normalized() * Tuning().MoveVelocityScala;
    }

    void Service(const Ref<PlayerBase>& target, int serving)
    {
        // Servings from the third on all raise defence, should `int0` be above 3; a negative
        // serving gives nothing.
        if (serving >= 2)
            AddDefenceBuf(target);
        else if (serving == 1)
            AddAttackBuf(target);
        else if (serving == 0)
            Heal(target);
    }

    static void Heal(const Ref<PlayerBase>& target) { target->HealBadState(); }
    void AddAttackBuf(const Ref<PlayerBase>& target)
    {
        AddBuf(target, SkillEffectID::DAMAGE_UP_PER, BufValue().attackValue);
    }
    void AddDefenceBuf(const Ref<PlayerBase>& target)
    {
        AddBuf(target, SkillEffectID::DEF_PERUP, BufValue().defenceValue);
    }

    const skill5018AjustParam::PerfectServiceBuf& BufValue() const { return Tuning().bufValue; }

    /// A per-cent strength as the buffs count it, in ten-thousandths.
    void AddBuf(const Ref<PlayerBase>& target, SkillEffectID::SKILL_EFFECT effect, float percent)
    {
        // 50 per cent becomes 0.5 and then 5000. The division can land just under a whole number,
        // which the cast alone would cut down by one, hence the rounding.
        const int value = static_cast<int>(std::round(percent / 100 / DamageCtrl::FRACTION));
        target->BuffManager->AddBuff(Unit, effect, value, Tuning().bufKeepTurn, 0, BuffData::DEC_TYPE::NONE, false);
    }
};

// The type of `bufValue` below, so its two strengths are listed in an entry of their own.
REFLECT(skill5018AjustParam::PerfectServiceBuf, void, FIELDS(attackValue, defenceValue));
REFLECT(skill5018AjustParam, SkillAdjustParam,
        FIELDS(MoveEndAnimationTime, AppealEndAnimationTime, MoveFriction, MoveVelocityScala, recavaryValueLevelAsHeal,
               bufValue, bufKeepTurn));
REFLECT(PlActPerfectService, PlActMoveBase);
