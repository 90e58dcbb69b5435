/*
 * Supplies the acts that the giant's state machine runs: a thinking act picks the skill of the
 * turn, and the skill acts then drive motions, speed, buffs and pulls. The acts do not call each
 * other; the choice and the touch of a charge pass through state machine parameters. Where an act
 * has steps, Init sets Rno back and Move advances it. Numbers come from the state's ActParam and
 * from a tuning record that may be absent, so each reader of that record has a fallback.
 */
#include "battle/enemy/family/em002/Em002.h"

#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionList.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/act/attack/EmActStepInStrike.h"
#include "battle/enemy/act/think/TargetPolicies.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/fsm/Fsm.h"

Shared<Em002_40AdjustParam> Em002::Tuning() const
{
    return CharacterSetup()->AdjustParam.As<Em002_40AdjustParam>();
}

namespace em002
{
/// The giant's act; none on another unit.
Ref<Em002> Giant(const CharacterActBase& act)
{
    return act.Enemy().As<Em002>();
}

Shared<Em002_40AdjustParam> Tuning(const CharacterActBase& act)
{
    // Two things can be missing here, the giant itself or a record of its class; both end as null,
    // so callers need a single test.
    const Ref<Em002> giant = Giant(act);
    return giant ? giant->Tuning() : nullptr;
}

/// Faces the target position at once, upright; straight ahead along world +Z when it lies above or below.
void FaceTargetPos(UnitBase& unit)
{
    Vec3 toTarget = unit.TargetPos - unit.Position;
    // The height is dropped before the length is taken, so a target straight overhead counts as no
    // direction at all and never reaches Normalized with a length near zero.
    toTarget.y = 0;
    unit.Rotation = toTarget.Length() > 1e-5f ? Quat::LookRotation(toTarget.Normalized()) : Quat::Identity;
}
} // namespace em002

/// Its plain blow, after a walk.
class Em002ActMoveAttack : public EmActStepInStrike
{
};

/// Chooses the giant's skill for this turn by stepping through the pattern that its hit points and its appear type
/// give; with none it walks up to the nearest player.
class Em002ActThinkOther : public EmActThinkNearestPlayer
{
public:
    // These values leave the act as plain ints in "UseSkillId", so their order matters: None is 0,
    // HellImpact 1 and Cyclone 7. A new skill put in the middle would shift the numbers after it.
    enum class e002_SkillId
    {
        None,
        HellImpact,
        WarCryLv1,
        WarCryLv3,
        Demolition,
        Berserker,
        FullmetalImpact,
        Cyclone,
    };

    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    /// The skill at a step of a pattern, and the step after it; None and 0 off the table.
    static std::pair<e002_SkillId, int> PatternStep(int pattern, int step)
    {
        using enum e002_SkillId;
        // The row order is tied to ChoosePattern: rows 0 to 2 are the ordinary tiers from high to
        // low hit points, row 3 is the event pattern, and rows 4 to 6 are the challenge tiers. A
        // None inside a row is a real step, a turn spent walking, and not an end mark.
        static const std::vector<std::vector<e002_SkillId>> Patterns = {
            {None, HellImpact},
            {WarCryLv1, Demolition, None, HellImpact},
            {WarCryLv3, Demolition, None, HellImpact},
            {None, HellImpact, WarCryLv1, Demolition},
            {None, FullmetalImpact},
            {WarCryLv1, Demolition, None, FullmetalImpact},
            {Berserker, Demolition, Cyclone},
        };
        if (pattern < 0 || pattern >= static_cast<int>(Patterns.size()))
            return {None, 0};
        const auto& skills = Patterns[pattern];
        if (step < 0 || step >= static_cast<int>(skills.size()))
            return {None, 0};
        // The step wraps at the row's own length: in row 1, step 3 gives HellImpact and next step
        // 0, so WarCryLv1 follows again.
        return {skills[step], (step + 1) % static_cast<int>(skills.size())};
    }

    /// The pattern for an HP ratio under the thresholds `lower` <= `upper` (the act's `float1` and `float0`).
    static int ChoosePattern(int appearType, float hpRatio, float upper, float lower)
    {
        constexpr int Event = 240, Challenge = 241;
        // The lower threshold is tested first because a ratio under it is under the upper one too.
        // With 0.5 and 0.25 as thresholds, 0.6 gives tier 0, 0.5 gives tier 1 and 0.25 gives tier
        // 2; a challenge giant at tier 2 then uses row 4 + 2 = 6.
        const int tier = hpRatio <= lower ? 2 : hpRatio <= upper ? 1 : 0;
        if (appearType == Challenge)
            return 4 + tier;
        // The event pattern ignores the tier, so hit points do not change it.
        if (appearType == Event)
            return 3;
        return tier;
    }

    void Init() override
    {
        EmActThinkNearestPlayer::Init();
        // State machine parameters outlive the act, so the last turn's skill is cleared here and
        // cannot be taken for this turn's before Move has chosen.
        Fsm->SetParameter("UseSkillId", 0);
        Rno = RNO::INIT;
    }

    void Move() override
    {
        EmActThinkNearestPlayer::Move();
        // The choice is made in the first Move only, since INIT is left at once. A skill ends the
        // act in the following Move; without one the act stays in WAIT, where only the base
        // class's Move goes on working.
        switch (Rno)
        {
        case RNO::END: EndAction(); break;
        case RNO::WAIT: break;
        case RNO::INIT: Rno = Choose() != e002_SkillId::None ? RNO::END : RNO::WAIT; break;
        }
    }

private:
    e002_SkillId Choose()
    {
        // The upper threshold is float0 and the lower one float1; swapped, the middle tier would
        // vanish.
        const int pattern = ChoosePattern(static_cast<int>(Enemy()->AppearType), Unit->DamageCtrl->HPRatio(),
                                          ActParam->float0, ActParam->float1);
        // The saved step counts only while the pattern stays the same. A giant that falls from
        // pattern 0 to pattern 1 starts at step 0 with WarCryLv1, wherever it stood before.
        const int step = pattern == Fsm->GetIntParameter("Pattern") ? Fsm->GetIntParameter("PatternStep") : 0;
        const auto [skill, next] = PatternStep(pattern, step);
        Fsm->SetParameter("Pattern", pattern);
        // The next step is stored even when the skill is None; otherwise a pattern that opens with
        // None would stay on its walking turn.
        Fsm->SetParameter("PatternStep", next);
        Fsm->SetParameter("UseSkillId", static_cast<int>(skill));
        return skill;
    }

    RNO Rno = RNO::INIT;
};

/// Holds the giant facing the place that it is about to charge at or cry out over; the flow leaves by time.
class Em002ActSkillStandbyBase : public CharacterActBase
{
    void Move() override
    {
        CharacterActBase::Move();
        // Turning after the base Move, and in every frame, lets this facing win over what the base
        // did and follow a target position that changes during the wait.
        em002::FaceTargetPos(*Unit);
    }
};

class Em002ActSkillDemolitionStandby : public Em002ActSkillStandbyBase
{
};

class Em002ActSkillHellImpactStandby : public Em002ActSkillStandbyBase
{
};

class Em002ActSkillWarCryStandby : public Em002ActSkillStandbyBase
{
};

/// Stuns the giant with a full gauge, as though a blow had done it.
class Em002ActForceStun : public CharacterActBase
{
    void Init() override
    {
        constexpr int FullGauge = 100;
        CharacterActBase::Init();
        // Only the gauge is set, with no hit and no damage; what a full gauge leads to is left to
        // the StatusManager.
        Unit->StatusManager->SetStateValue(StatusManager::STATE::STUN, FullGauge);
    }
};

/// The demolition charge: it gathers itself until frame 9 and then runs, growing taller, until frame 52 or its
/// target's place; a touch raises "ToAttack".
class Em002ActSkillDemolitionMove : public CharacterActBase
{
    enum class RNO
    {
        INIT,
        WAIT,
        START,
        LOOP,
        EXIT,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Unit->DamageCtrl->Reset();
        // This scale lasts beyond the act unless it is cleared, which Final does.
        Character()->SetHeightScale(2.5f, 4.4999995f, 0.1f);
    }

    void Move() override
    {
        constexpr float StartFrame = 9, StopFrame = 52, Arrived = 1;
        CharacterActBase::Move();
        const Ref<CharacterBase> giant = Character();
        // The stop is tested before the switch and in both running steps, so it takes hold
        // whichever motion is playing. It ends only the run: the motions still play out, and
        // nothing in the later steps gives the speed back.
        if ((Rno == RNO::START || Rno == RNO::LOOP) &&
            (giant->MotionFrame() >= StopFrame || engine::Distance(Unit->Position, Unit->TargetPos) <= Arrived))
            Unit->Velocity = Vec3::Zero;
        switch (Rno)
        {
        case RNO::INIT:
            // The run's speed is whatever Velocity holds at the first Move. It is put aside while
            // the giant gathers itself and given back at the start frame, so it must be set before
            // this point.
            velocity = std::exchange(Unit->Velocity, Vec3::Zero);
            Rno = RNO::WAIT;
            break;
        case RNO::WAIT:
            if (giant->MotionFrame() >= StartFrame)
            {
                Unit->Velocity = velocity;
                Rno = RNO::START;
            }
            break;
        case RNO::START:
            if (giant->IsMotionEnd())
            {
                PlayMotionSlot(ActParam->Motion1);
                Rno = RNO::LOOP;
            }
            break;
        case RNO::LOOP:
            if (giant->IsMotionEnd())
            {
                Rno = RNO::EXIT;
                // The act ends of itself only after both motions have finished, even if the giant
                // reached its target long before.
                EndAction();
            }
            break;
        case RNO::EXIT: break;
        }
    }

    void Final() override
    {
        CharacterActBase::Final();
        // Clearing in Final and not at the EXIT step also covers a charge that is left early, as
        // after a touch.
        Character()->ClearHeightScale();
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        // The base's answer is dropped: this act returns true for each check.
        CharacterActBase::OnAttackCheck(mine, other);
        Fsm->SetParameter("ToAttack", true);
        return true;
    }

    RNO Rno = RNO::INIT;
    Vec3 velocity;
};

/// The full metal impact: blows that hit anew with every loop of the second motion, for 80 frames a blow after the
/// first, while the giant takes half of every hit.
class Em002ActSkillFullMetalImpact : public CharacterActBase
{
    enum class RNO
    {
        INIT,
        START,
        LOOP,
        EXIT,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Unit->DamageCtrl->Reset();
        Rno = RNO::INIT;
        IsMotionEnd = false;
        Timer = 0;
        // Without a tuning record ajp keeps the values it has, at first the defaults of the
        // struct, and the motions' stride is left alone.
        if (const auto tuning = em002::Tuning(*this))
        {
            ajp = tuning->Fullmetalimpact;
            StretchStride();
        }
    }

    void Move() override
    {
        constexpr float FramesPerBlow = 80;
        CharacterActBase::Move();
        const Ref<CharacterBase> giant = Character();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::START;
            // A count below one never reaches the loop: the act finishes in its first Move.
            if (ajp.AttackSetCount < 1)
                Finish();
            break;
        case RNO::START:
            if (giant->IsMotionEnd())
            {
                Rno = RNO::LOOP;
                PlayMotionSlot(ActParam->Motion1);
                SetMotionParam(ActParam->Motion1);
                // The first motion counts as the first blow, so the loop gets the time of the
                // others: a count of 3 gives 80 * 3 - 80 = 160 frames. A count of 1 would give 0
                // and is lifted to 1, but that case finishes just below.
                Timer = std::max(1.0f, FramesPerBlow * static_cast<float>(ajp.AttackSetCount) - FramesPerBlow);
                if (ajp.AttackSetCount == 1)
                    Finish();
            }
            break;
        case RNO::LOOP:
            Timer -= DeltaTime60;
            // Time is tested before the loop's end, so when both fall in the same frame the
            // closing motion starts and no further blow is armed.
            if (Timer <= 0)
            {
                Rno = RNO::EXIT;
                PlayMotionSlot(ActParam->Motion2);
            }
            else if (giant->IsMotionLoopEnd())
            {
                // The motion goes on looping without a new PlayMotionSlot; only its collision
                // sequence is started over from 0, which is what lets the next loop hit again.
                giant->CollisionManager->SetCollisionSequence(ActParam->Motion1.CollisionSequence, 0,
                                                              CollisionManager::UID_OVERRIDE::DEFAULT);
                SetMotionParam(ActParam->Motion1);
            }
            break;
        case RNO::EXIT:
            if (giant->IsMotionEnd())
                Finish();
            break;
        case RNO::END: break;
        }
        // Finish merely raises the flag, so every way out of the switch ends the act here, in the
        // same Move. The flag stays up until the next Init, so later Moves repeat the call until
        // the state is left.
        if (IsMotionEnd)
            EndAction();
    }

    bool OnPreDamage(HitInfo& mine, HitInfo& other) override
    {
        CharacterActBase::OnPreDamage(mine, other);
        // The factor is multiplied in after the base call, so a value already there is halved and
        // not replaced: 0.8 becomes 0.4.
        Unit->DamageCtrl->EveryDamage *= 0.5f;
        return true;
    }

    void Finish()
    {
        Rno = RNO::END;
        IsMotionEnd = true;
    }

    /// The stride of the impact's walking motions, shared by every giant of this set-up from now on.
    void StretchStride() const
    {
        for (const Shared<MotionList>& list : Character()->CharacterSetup()->MotionBank)
        {
            // The conditional yields a temporary copy of the vector, empty for a null list. The
            // copied pointers still lead to the shared motion data, so the writes below reach the
            // real motions.
            for (const Shared<MotionListData>& motion : list ? list->List : std::vector<Shared<MotionListData>>{})
            {
                if (!motion || (motion->Name != "Fullmetal_s" && motion->Name != "Fullmetal_l") || !motion->DeltaPos)
                    continue;
                for (const size_t row : {0u, 2u})
                {
                    // The distance is assigned, not added, so running this at each Init does not
                    // make the stride grow. Rows that a motion lacks are passed over.
                    if (row < motion->DeltaPos->List.size() && motion->DeltaPos->List[row])
                        motion->DeltaPos->List[row]->DeltaPos.z = ajp.MoveDistance;
                }
            }
        }
    }

    RNO Rno = RNO::INIT;
    bool IsMotionEnd = false;
    float Timer = 0;
    Em002_40AdjustParam::FullMetalImpactParam ajp;
};

/// The hell impact's charge: the first motion with the state's speed, then the second.
class Em002ActSkillHellImpactMove : public CharacterActBase
{
    enum class RNO
    {
        INIT,
        WAIT_MOTION_0_END,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The first Move only advances the step, so the end of the motion is not asked for until
        // the second one.
        if (Rno == RNO::INIT)
            Rno = RNO::WAIT_MOTION_0_END;
        else if (Rno == RNO::WAIT_MOTION_0_END && Character()->IsMotionEnd())
        {
            // With no second motion named, the first one simply stays. In both cases this act does
            // not call EndAction itself, so its end must come from elsewhere.
            if (!ActParam->Motion1.Motion.MotionName.empty())
                PlayMotionSlot(ActParam->Motion1);
            Rno = RNO::END;
        }
    }

    RNO Rno = RNO::INIT;
};

/// The hell impact's blow, all of it in the state's record.
class Em002ActSkillHellImpactAttack : public CharacterActBase
{
    enum class RNO
    {
        INIT,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        Rno = RNO::END;
    }

    RNO Rno = RNO::INIT;
};

/// The giant's war cry at level `int0`: a damage-up on itself from the next turn, and a taunt for those it reaches.
class Em002ActSkillWarCryAttack : public CharacterActBase
{
    enum class RNO
    {
        INIT,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Unit->HateOrderUnit = Unit;
        level = ActParam->int0;
        isLege = ActParam->bool0;
        // Levels run from 1 to 4 and the array from 0, so level 3 reads levels[2], which is Lv3. A
        // level outside that range must not reach the index.
        if (const auto tuning = em002::Tuning(*this); tuning && level >= 1 && level <= 4)
        {
            const WarCryAdjustParam::Param* levels[] = {&tuning->Warcry.Lv1, &tuning->Warcry.Lv2, &tuning->Warcry.Lv3,
                                                        &tuning->Warcry.Lv4};
            param = *levels[level - 1];
        }
        // The cry comes last because PlayCry reads isLege, set above.
        PlayCry();
    }

    void Move() override
    {
        constexpr float PerCent = 100;
        CharacterActBase::Move();
        if (Rno != RNO::INIT)
            return;
        // The buff is reserved once, in the first Move. The rate goes from per cent to a share and
        // then into units of FRACTION, and the cast drops the remainder: 20 becomes 0.2 /
        // FRACTION. The argument after it grows with the level, so level 3 passes 4.
        if (Enemy() && param.PowerUpRate > 0)
            Unit->BuffManager->AddBuffReserve(nullptr, SkillEffectID::DAMAGE_UP_PER,
                                              static_cast<int>(param.PowerUpRate / PerCent / DamageCtrl::FRACTION),
                                              ActParam->int0 + 1, 0, BuffData::DEC_TYPE::NONE);
        Rno = RNO::END;
    }

    void PlayCry()
    {
        const auto& cries = ActParam->Motion0.Vfx;
        // Slot 1 is used when isLege is set and slot 0 otherwise. An empty or absent slot only
        // leaves out the effect; the buff in Move does not depend on it.
        const size_t entry = isLege ? 1 : 0;
        if (entry >= cries.size() || !cries[entry])
            return;
        const VfxSequence& cry = *cries[entry];
        vfx = VfxSystem::Instance()->Play(cry.VfxName, Unit->GetNode(), Unit->DeltaTimeCtrl);
        vfx->SetConstraintTarget(Unit->GetNode());
        vfx->ScaleOffset = cry.ScaleOffset;
        vfx->IgnoreParentScale = cry.IgnoreParentScale;
    }

    RNO Rno = RNO::INIT;
    int level = 0;
    bool isLege = false;
    WarCryAdjustParam::Param param; ///< Kept from the last cry when this one has no tuned level.
    VfxHandle vfx;
};

/// The cyclone: the giant spins on its spot, unmoved by blows, and drags every other unit toward it.
class Em002ActCycloneLoop : public CharacterActBase
{
    void Init() override
    {
        if (const auto tuning = em002::Tuning(*this))
        {
            ajp = tuning->Cyclone;
            // The tuned time is written before the base Init so that it is already in place when
            // that runs. It goes into the state's ActParam and not into a copy.
            ActParam->Timeout = ajp->LoopTime;
        }
        CharacterActBase::Init();
        characterPos = Unit->Position;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The spot taken in Init is restored after the base Move, which undoes any shift made up
        // to then in the frame.
        Unit->Position = characterPos;
        const float power = ajp ? ajp->VacuumPower : ActParam->float0;
        const float range = ajp ? ajp->VacuumRange : ActParam->float1;
        // Both lists are built anew each frame, so units that join or drop out during the spin are
        // taken into account.
        playerAsUnitList = Players();
        enemyList = OtherEnemies();
        Unit->VacuumUnits(playerAsUnitList, characterPos, power, range, 0, 0, false, false);
        Unit->VacuumUnits(enemyList, characterPos, power, range, 0, 0, false, false);
    }

    void Final() override
    {
        // The lists are fetched afresh here, and the forced move is ended for all characters in
        // them, whether or not they were in range. Skipping this would leave the pull's forced
        // movement without its closing call.
        for (const UnitList& units : {Players(), OtherEnemies()})
        {
            for (const Ref<UnitBase>& unit : units)
            {
                if (const Ref<CharacterBase> character = unit.As<CharacterBase>())
                    character->MoveUnitForceFinal();
            }
        }
        CharacterActBase::Final();
    }

    static UnitList Players()
    {
        UnitList players;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
            players.push_back(player);
        return players;
    }

    UnitList OtherEnemies() const
    {
        UnitList others = GameMain::Instance()->Enemies();
        // Enemies() includes the giant, which must come out of the list or it would be pulled as
        // well.
        std::erase(others, Unit);
        return others;
    }

    Vec3 characterPos;
    // Empty until a tuning record has been found; Move then falls back on float0 for the power and
    // float1 for the range.
    std::optional<Em002_40AdjustParam::CycloneParam> ajp;
    UnitList playerAsUnitList;
    UnitList enemyList;
};

// The field lists repeat the member names of the header, uneven case included, so a member renamed
// there must be renamed here too.
REFLECT(Em002, OrdinaryEnemy);
REFLECT(Em002_40AdjustParam::WarCryParam, void, FIELDS(Lv1, Lv2, Lv3, Lv4));
REFLECT(Em002_40AdjustParam::BerserkerParamTurn, void, FIELDS(AtkDamageUpRate, DefDamageUpRate));
REFLECT(Em002_40AdjustParam::BerserkerParam, void, FIELDS(Turn1, Turn2, Turn3));
REFLECT(Em002_40AdjustParam::FullMetalImpactParam, void, FIELDS(AttackSetCount, MoveDistance));
REFLECT(Em002_40AdjustParam::CycloneParam, void, FIELDS(LoopTime, VacuumRange, VacuumPower));
REFLECT(Em002_40AdjustParam, SkillAdjustParam, FIELDS(Warcry, berserker, Fullmetalimpact, Cyclone));
REFLECT(Em002ActMoveAttack, EmActStepInStrike);
REFLECT(Em002ActThinkOther, EmActThinkNearestPlayer);
REFLECT(Em002ActSkillStandbyBase, CharacterActBase);
REFLECT(Em002ActSkillDemolitionStandby, Em002ActSkillStandbyBase);
REFLECT(Em002ActSkillHellImpactStandby, Em002ActSkillStandbyBase);
REFLECT(Em002ActSkillWarCryStandby, Em002ActSkillStandbyBase);
REFLECT(Em002ActForceStun, CharacterActBase);
REFLECT(Em002ActSkillDemolitionMove, CharacterActBase);
REFLECT(Em002ActSkillFullMetalImpact, CharacterActBase);
REFLECT(Em002ActSkillHellImpactMove, CharacterActBase);
REFLECT(Em002ActSkillHellImpactAttack, CharacterActBase);
REFLECT(Em002ActSkillWarCryAttack, CharacterActBase);
REFLECT(Em002ActCycloneLoop, CharacterActBase);
