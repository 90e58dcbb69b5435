// The light boss's dash, bite and three skills: marks with falling light or homing shots, the beam breath, and the
// barrier with its flash.
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em024/Em024Act.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "engine/scene/Node.h"

namespace em024_skills
{
/// The state's spawn entry, or none when the state lists fewer.
Shared<ShlSequence> Entry(const CharacterActBase& act, size_t index)
{
    return index < act.ActParam->Shl.size() ? act.ActParam->Shl[index] : nullptr;
}

/// The angry boss's version of a thing that has two.
const char* ByMood(const Em024& boss, const char* angry, const char* calm)
{
    return boss.IsAnger ? angry : calm;
}

// Sets the flag only where the state machine has that parameter. The sign acts turn it on for a
// stunned target; Em024ActSp01AtkLoop2 and Em024ActSp02Atk turn it off at their end, since it
// would otherwise still be set for the next skill.
void SetWithoutSign(CharacterActBase& act, bool value)
{
    if (act.Fsm && act.Fsm->IsBoolParameterExist("WithoutSign"))
        act.Fsm->SetParameter("WithoutSign", value);
}

Vec3 MouthOf(const Em024& boss)
{
    const Ref<engine::Node> mouth = boss.FindTransform("Mouth");
    return mouth ? mouth->Position() : boss.GetNode()->Position();
}

/// Every mark becomes a point where light will fall, and the marks go.
void StoreMarks(Em024& boss)
{
    // The order of the marks becomes the order in which light falls. Points are added to those
    // already in TargetPosList, each converted from display space. The positions have to be read
    // before ClearVfxTarget removes the marks.
    for (const VfxHandle& mark : boss.VfxTargetList)
    {
        if (mark)
            boss.TargetPosList.push_back(UnitUtil::FromDispPosition(mark->GetNode()->Position()));
    }
    boss.ClearVfxTarget();
}

/// One shell of the entry falls on the next stored point each time the boss's timer passes its delay.
void DropOnPoints(Em024& boss, const Shared<ShlSequence>& entry)
{
    // Counts in frames at 60 a second. With a delay of 10 and steps of 1, the eleventh frame drops
    // the first shell and each further eleventh the next. The boss's ActTimer is also used by the
    // dash and the breath, so an act has to zero it before the first call.
    boss.ActTimer += boss.DeltaTime60();
    if (boss.ActTimer <= Em024::Sp01Delay || boss.TargetPosList.empty())
        return;
    if (entry && entry->ShlSetup)
        ShlBase::CreateShl(entry->ShlSetup, boss.TargetPosList.front(), Quat::Identity, {}, &boss);
    // The point goes even when there was no shell to make, so a missing entry does not hold up the
    // list.
    boss.TargetPosList.erase(boss.TargetPosList.begin());
    boss.ActTimer = 0;
}

void StartFlight(Em024& boss, bool flying, Em024Situation situation)
{
    boss.SetFlying(flying);
    boss.SetIsInDown(false);
    boss.SetSituation(situation, true);
}
} // namespace em024_skills

using em024_skills::ByMood;
using em024_skills::Entry;

/// Flies at its target until it is close enough to bite, or its time runs out.
class Em024ActDashLoop : public Em024Act
{
    void Final() override
    {
        // Advance slows the motion; without this the boss would keep the slower speed in the acts
        // that follow.
        if (Em->MotionCtrl)
            Em->MotionCtrl->MotionSpeed = 1;
        Em024Act::Final();
    }

    void Advance() override
    {
        const Ref<UnitBase> target = Em->TargetUnit();
        if (!target)
        {
            // From step 2 on the situation is already ATTACK, and the act is left by that instead
            // of Finish.
            if (Step < 2)
                Finish();
            return;
        }
        const float distance = engine::Distance(target->Position, Em->Position);
        if (Step == 0)
        {
            Em->ActTimer = 0;
            NextStep();
        }
        else if (Step == 1)
        {
            Em->ActTimer += DeltaTimeSec;
            if (distance <= Em024::ToAtkDist)
            {
                NextStep();
                Em->SetIsInDown(false);
                Em->SetSituation(Em024Situation::ATTACK, true);
            }
            else if (Em->ActTimer > Em024::MoveTimeOut)
            {
                Finish();
            }
            else
            {
                // Falls from 1 at the start to about 0.93 at the 2.5 s time-out, since (3.5 - 2.5)
                // / 3.5 is 0.29. Motion and movement use the same factor, which keeps the two in
                // time with each other.
                const float slowing = engine::Lerp(0.9f, 1.0f, (Em024::ToAtkDist - Em->ActTimer) / Em024::ToAtkDist);
                TurnToTarget(target, Em024::MoveRotRate);
                if (Em->MotionCtrl)
                    Em->MotionCtrl->MotionSpeed = slowing;
                Em->Position += Em->Forward() * (Em024::MoveSpd * slowing * Em->DeltaTimeSec());
            }
        }
    }
};

class Em024ActDashEnd : public BossDashEndAct<Em024>
{
};

/// The bite. Below three quarters of its life, or crazy, it chains into its first skill or, once it is low, the flash.
class Em024ActAtk : public Em024Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1 && FollowMotionEnd())
        {
            // A boss that is not crazy and has more than 75% of its life stops after the bite. At
            // exactly 75% IsHpAtMost already holds, and it chains.
            if ((!Em->isCrazy && !Em->IsHpAtMost(Em024::OverloadTh)) || Em->playersAllDead())
            {
                EndAction();
            }
            else if (Em->AttackCombo == Em024AttackCombo::FLASH)
            {
                Em->SetSituation(Em024Situation::SKILL3, true);
            }
            else
            {
                Em->SetSituation(Em024Situation::SKILL1, true);
                // The chain to SKILL1 is already set, so FLASH applies to a later bite: with 28%
                // of life this one leads to SKILL1 and the next to SKILL3, unless a think has
                // chosen AttackCombo anew in between.
                if (Em->IsHpBelow(Em024::OverloadTh2))
                    Em->AttackCombo = Em024AttackCombo::FLASH;
            }
        }
    }
};

/// Rises, turning to its target.
class Em024ActSp01SignStart : public Em024Act
{
    void Init() override
    {
        Em024Act::Init();
        em024_skills::StartFlight(*Em, true, Em024Situation::SKILL1);
    }

    void Advance() override
    {
        // The target is chosen again in each frame, so the boss can swing round to a newly stunned
        // player while it rises.
        const Ref<PlayerBase> target = Em->getTargetPlayer();
        Em->SetTargetUnit(target);
        if (!target)
        {
            if (Step < 2)
                Finish();
            return;
        }
        TurnToTarget(Ref<UnitBase>(target), Em024::MoveRotRate * 1.5f, -1);
        if (Step == 0)
        {
            // A stunned target gets no warning voice, and WithoutSign passes that on to the state
            // machine. The cast sound at the motion's end plays in both cases.
            if (target->IsStun())
                em024_skills::SetWithoutSign(*this, true);
            else
                AudioSystem::Instance()->Play("em_024_vo_holy_01");
            NextStep();
        }
        else if (Step == 1 && Em->IsMotionEnd())
        {
            AudioSystem::Instance()->Play(ByMood(*Em, "cast_em_024_holy_dark_01", "cast_em_024_holy_light_01"));
            Finish();
        }
    }
};

/// Marks every player, gives up the turn, and goes on once its next one comes.
class Em024ActSp01SignLoop : public Em024Act
{
    void Init() override
    {
        Em024Act::Init();
        em024_skills::StartFlight(*Em, true, Em024Situation::SKILL1);
        // Marks that are still there from an earlier pass are kept, so entering the state again
        // does not double them.
        if (Em->VfxTargetList.empty())
        {
            const bool isFierce = Em->IsAnger || Em->IsHpAtMost(Em024::OverloadTh2);
            // The marks chase nobody in a multiplayer battle, where every device must drop the light on one point.
            Em->SetVfxTargetSp1(isFierce && !GameMain::Instance()->IsMulti);
        }
    }

    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1)
        {
            // Gives up the turn once; step 2 then waits in the air until IsReady lets the boss go
            // on.
            Em->ChangeTurnByTime();
            NextStep();
        }
        else if (Step == 2)
        {
            // With every player dead there is no strike to wait for; the act leaves through the
            // situation SKILL1_END instead of Finish.
            if (Em->playersAllDead())
            {
                Em->SetIsInDown(false);
                Em->SetSituation(Em024Situation::SKILL1_END, true);
            }
            else if (Em->IsReady())
            {
                Em->SetIsInDown(false);
                Finish();
            }
        }
    }
};

// The way out of the skill without a strike: the marks are cleared and not stored, so no light
// falls on them.
class Em024ActSp01SignEnd : public Em024Act
{
    void Init() override
    {
        Em024Act::Init();
        Em->SetFlying(false);
    }

    void Advance() override
    {
        if (Step == 0 && (Em->IsMotionEnd() || Em->IsMotionLoopEnd()))
        {
            Em->ClearVfxTarget();
            Finish();
        }
    }
};

/// Turns to its target on its own rule before the homing shots.
class Em024ActSp01Rotate : public Em024Act
{
    static constexpr float Offset = -3;   ///< Degrees.
    static constexpr float Tolerance = 3; ///< Degrees.
    static constexpr float RateFactor = 1.2f;

    void Init() override
    {
        Em024Act::Init();
        Em->SetFlying(false);
        Em->SetIsInDown(false);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            const Ref<UnitBase> target = Em->TargetUnit();
            if (!target)
                return Finish();
            const Vec3 toTarget = target->Position - Em->Position;
            // atan2 with x before z gives the heading measured from the z axis. A target at equal
            // positive x and z lies at 45 degrees, so the boss aims for 42 and stops turning
            // anywhere from 39 to 45.
            const float bearing = engine::RadToDeg * std::atan2(toTarget.x, toTarget.z) + Offset;
            const Quat wanted = Quat::Euler(0, bearing, 0);
            if (engine::Angle(Em->Rotation, wanted) <= Tolerance)
            {
                NextStep();
                return;
            }
            // At 60 frames a second each frame covers 3% of the angle that is left (0.025 times
            // 1.2), so 90 degrees shrink to about 87.3. The turn slows as it closes and would not
            // reach the aim exactly, which is why Tolerance is needed.
            Em->Rotation = engine::Slerp(Em->Rotation, wanted, Em->DeltaTime60() * Em024::MoveRotRate * RateFactor);
            Em->DispRotation = Em->Rotation;
        }
        else if (Step == 1)
        {
            Finish();
        }
    }
};

/// Rises to strike; the marks become the points where light will fall, and the beam gathers at its mouth.
class Em024ActSp01AtkStart : public Em024Act
{
    static constexpr float BeamTime = 0.5f;

    void Init() override
    {
        Em024Act::Init();
        em024_skills::StartFlight(*Em, true, Em024Situation::SKILL1ATK);
        Em->AttackTimer = 0;
        SideStep = 0;
        vfx = nullptr;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            // Has to come before Em024ActSp01AtkLoop, whose Init clears the marks; after that
            // there would be no positions left to read.
            em024_skills::StoreMarks(*Em);
            NextStep();
        }
        else if (Step == 1)
        {
            // Ends a breath that may still be running, so that no more of its shells leave during
            // the rise.
            Em->SetBreathEfc(nullptr);
            if (Em->IsMotionEnd())
            {
                NextStep();
                Em->AttackTimer = 0;
                Em->DefRot = Em->Rotation;
                EndAction();
            }
        }
        // SideStep runs beside Step: the beam appears after half a second, and from then on this
        // act moves it to the mouth in each frame, because the effect was played at a fixed
        // position.
        if (SideStep == 0)
        {
            Em->AttackTimer += DeltaTimeSec;
            if (Em->AttackTimer > BeamTime)
            {
                vfx = VfxSystem::Instance()->Play(ByMood(*Em, "efp_dragonbeam_11", "efp_dragonbeam_01"),
                                                  em024_skills::MouthOf(*Em));
                SideStep = 1;
            }
        }
        if (SideStep == 1 && vfx)
            vfx->GetNode()->SetPosition(em024_skills::MouthOf(*Em));
    }

    int SideStep = 0;
    VfxHandle vfx;
};

/// Light falls on the stored points one after another.
class Em024ActSp01AtkLoop : public Em024Act
{
    void Init() override
    {
        Em024Act::Init();
        // DropOnPoints counts on this timer, so what the dash or the breath left in it has to go
        // first.
        Em->ActTimer = 0;
        Em->ClearVfxTarget();
        em024_skills::StartFlight(*Em, true, Em024Situation::SKILL1ATK);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            if (ActParam->Shl.size() >= 2)
                em024_skills::DropOnPoints(*Em, Entry(*this, Em->IsAnger ? 1 : 0));
            // An empty list passes at once. Step 1 then holds the act until no other unit is busy.
            NextStepIf(Em->TargetPosList.empty());
        }
        else if (Step == 1 && !IsAnotherUnitBusy())
        {
            Em->TargetPosList.clear();
            Finish();
        }
    }
};

/// Six homing shots from its mouth, to alternate sides ever farther back.
class Em024ActSp01AtkLoop2 : public Em024Act
{
    struct Shot
    {
        float Angle;
        float After; ///< Seconds.
    };
    // Step n fires Shots[n - 1], at most one in a frame, and step 7 finishes. The timer starts at
    // 0, so the -1 lets the first shot go in the first frame after the start, and the last leaves
    // after 0.75 s. An angle beyond 90 degrees points behind the boss: 110 is just past its side,
    // 150 nearly straight back.
    static constexpr std::array<Shot, 6> Shots{
        {{110, -1}, {-110, 0.15f}, {130, 0.3f}, {-130, 0.45f}, {150, 0.6f}, {-150, 0.75f}}};

    void Init() override
    {
        Em024Act::Init();
        em024_skills::StartFlight(*Em, true, Em024Situation::SKILL1ATK);
        // Chosen once at the start, so all six shots are of one kind even if the anger ends in
        // between.
        ssq = Entry(*this, Em->IsAnger ? 1 : 0);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->AttackTimer = 0;
            VfxSystem::Instance()->Play(ByMood(*Em, "efp_dragonbeam_11", "efp_dragonbeam_01"),
                                        em024_skills::MouthOf(*Em));
            NextStep();
        }
        else if (Step <= static_cast<int>(Shots.size()))
        {
            Em->AttackTimer += Em->DeltaTimeSec();
            const Shot& shot = Shots[Step - 1];
            if (Em->AttackTimer > shot.After)
            {
                Em->CreateHomingShl(shot.Angle, ssq);
                NextStep();
            }
        }
        else if (Step == static_cast<int>(Shots.size()) + 1)
        {
            em024_skills::SetWithoutSign(*this, false);
            Finish();
        }
    }

    Shared<ShlSequence> ssq;
};

class Em024ActSp01AtkEnd : public Em024Act
{
    void Advance() override
    {
        Em->SetFlying(false);
        if (Step == 0 && Em->IsMotionEnd())
        {
            Em->ClearVfxTarget();
            Finish();
        }
    }
};

/// Rears up toward its target before the beam breath.
class Em024ActSp02SignStart : public Em024Act
{
    void Init() override
    {
        Em024Act::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em024Situation::SKILL2, true);
    }

    void Advance() override
    {
        const Ref<PlayerBase> target = Em->getTargetPlayer();
        Em->SetTargetUnit(target);
        if (!target)
        {
            if (Step < 2)
                Finish();
            return;
        }
        if (Step == 0)
        {
            if (target->IsStun())
                em024_skills::SetWithoutSign(*this, true);
            else
                AudioSystem::Instance()->Play("em_024_vo_breath_01");
            NextStep();
        }
        else if (Step == 1)
        {
            TurnToTarget(Ref<UnitBase>(target), Em024::MoveRotRate);
            if (Em->IsMotionEnd())
            {
                AudioSystem::Instance()->Play(ByMood(*Em, "cast_em_024_breath_dark_01", "cast_em_024_breath_light_01"));
                ContinuousMotionPlaySet();
                Finish();
            }
        }
    }
};

/// Shows the strip that the beam will sweep, and gives up the turn.
class Em024ActSp02SignLoop : public Em024Act
{
    void Init() override
    {
        Em024Act::Init();
        Em->SetFlying(false);
        Em->SetIsInDown(false);
        Em->SetSituation(Em024Situation::SKILL2, true);
    }

    void Advance() override
    {
        // Aims again in each frame, also while waiting. Em024ActSp02Move reads TargetUnit without
        // choosing one itself, so it depends on a target set earlier.
        Em->SetTargetUnit(Em->getTargetPlayer());
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1)
        {
            Em->ChangeTurnByTime();
            NextStep();
        }
        else if (Step == 2)
        {
            // Shown only after the turn is given up, and only while no mark exists; without the
            // count a new strip would be added in each frame.
            if (Em->GetVfxTargetNum() == 0)
                Em->SetVfxTargetSp2();
            if (Em->IsReady())
                Finish();
        }
    }
};

/// Flies round to face its target before the beam.
class Em024ActSp02Move : public Em024Act
{
    void Init() override
    {
        Em024Act::Init();
        Em->SetFlying(false);
        Em->SetIsInDown(false);
        Em->SetSituation(Em024Situation::SKILL2, true);
    }

    void Advance() override
    {
        if (Step != 0)
            return;
        const Ref<UnitBase> target = Em->TargetUnit();
        // With ROTATION, DashMove reports true once the boss faces the target; the 0.1 for arrival
        // plays no part, and the boss moves forward while it turns. A lost target ends the act
        // too.
        if (!target || Em->DashMove(target->Position, Em024::MoveSpd, Em024MoveCheckType::ROTATION, 0.1f))
            Finish();
    }
};

/// The beam breath: the beam shows at its mouth, then shells stream out as the recoil pushes it back.
class Em024ActSp02Atk : public Em024Act
{
    // The beam shows just after frame 27, about three frames before the first shells may leave.
    static constexpr float BreathFrame = 30;
    static constexpr float BeamFrame = 27;

    void Init() override
    {
        Em024Act::Init();
        vfxTimer = 0;
        // This act's own count of frames. The gaps between shells are timed by the boss's ActTimer
        // in MoveBreath, which is a different field and must be left alone here.
        ActTimer = 0;
        SideStep = 0;
        vfx = nullptr;
        Em->SetIsInDown(false);
        Em->SetSituation(Em024Situation::SKILL2, true);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->ClearVfxTarget();
            ActTimer = 0;
            NextStep();
        }
        else if (Step == 1)
        {
            ActTimer += Em->DeltaTime60();
            if (!Em->IsMotionEnd())
            {
                if (ActParam->Shl.size() >= 2 && ActTimer > BreathFrame)
                {
                    // Called in each frame to renew the 0.3 s that a breath lasts. A change of
                    // mood switches the entry, which also restarts the rhythm of the shells.
                    Em->SetBreathEfc(Entry(*this, Em->IsAnger ? 1 : 0));
                    Em->Position -= Em->Forward().Normalized() * Em024::MoveBackSpd;
                }
            }
            else
            {
                End();
            }
        }
        Beam();
    }

    // Runs once, since NextStep takes the act to a step where Advance only moves the beam. The
    // null entry stops the breath at once; otherwise it would run on for up to 0.3 s.
    void End()
    {
        NextStep();
        Em->SetBreathEfc(nullptr);
        Em->ClearVfxTarget();
        em024_skills::SetWithoutSign(*this, false);
        if (!Em->isCrazy)
        {
            ContinuousMotionPlaySet();
            return EndAction();
        }
        // A crazy boss chains on instead of ending its turn. ATTACK leads to the bite, and with
        // FLASH set the bite leads to SKILL3, so that combo goes this way even with nobody near.
        if (!FindPlayers(180, 0, 3.5f, 0).empty() || Em->AttackCombo == Em024AttackCombo::FLASH)
        {
            Em->SetSituation(Em024Situation::ATTACK, true);
        }
        else if (Em->playersAllDead())
        {
            ContinuousMotionPlaySet();
            EndAction();
        }
        else
        {
            Em->SetSituation(Em024Situation::SKILL1, true);
        }
    }

    void Beam()
    {
        if (SideStep == 0)
        {
            vfxTimer += Em->DeltaTime60();
            if (vfxTimer > BeamFrame)
            {
                vfx = VfxSystem::Instance()->Play(ByMood(*Em, "efp_dragonbeam_10", "efp_dragonbeam_00"), Em->GetNode(),
                                                  Em->DeltaTimeCtrl);
                SideStep = 1;
            }
        }
        else if (vfx)
        {
            vfx->GetNode()->SetPosition(em024_skills::MouthOf(*Em));
            vfx->GetNode()->SetRotation(Em->GetNode()->Rotation());
        }
    }

    float vfxTimer = 0;
    float ActTimer = 0;
    int SideStep = 0;
    VfxHandle vfx;
};

/// Raises the barrier, and shows the shadows and the ring the first time.
class Em024ActSp03SignStart : public Em024Act
{
    void Init() override
    {
        Em024Act::Init();
        Em->SetIsInDown(false);
        // Has to be set before the barrier goes up: Em024::Move breaks the barrier of an angry
        // boss in a situation other than SKILL3.
        Em->SetSituation(Em024Situation::SKILL3, true);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            // Em024::Init sets the count to 0, so the effects load with the first flash after it
            // and not again.
            if (++Em->shadowAtkCount == 1)
                Em->LoadShadowVfx();
            Em->SetBarrier(true);
            NextStep();
        }
        else if (Step == 1)
        {
            Em->SetTargetUnit(Em->getTargetPlayer());
            NextStep();
        }
        else if (Step == 2 && FollowMotionEnd())
        {
            EndAction();
        }
    }
};

/// Holds the barrier through the players' turns; a crazy boss also marks where they stand.
class Em024ActSp03SignLoop : public Em024Act
{
    void Init() override
    {
        Em024Act::Init();
        Em->SetFlying(false);
        Em->SetIsInDown(false);
        Em->SetSituation(Em024Situation::SKILL3, true);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            // The marks stay where they are put, because false leaves out the chase. The count
            // keeps a second set from being added to marks that are still there.
            if (Em->isCrazy && Em->GetVfxTargetNum() == 0)
                Em->SetVfxTargetSp1(false);
            Em->SetTargetUnit(Em->getTargetPlayer());
            NextStep();
        }
        else if (Step == 1)
        {
            Em->ChangeTurnByTime();
            NextStep();
        }
        else if (Step == 2)
        {
            NextStepIf(Em->IsReady());
        }
        else if (Step == 3)
        {
            Finish();
        }
    }
};

/// The flash: it reaches whoever inside the ring looks at the boss. A crazy boss drops light on the marks too.
class Em024ActSp03Atk : public Em024Act
{
    static constexpr float FlashOffset = 18;

    void Init() override
    {
        Em024Act::Init();
        vfxSkill03Front = nullptr;
        Em->SetIsInDown(false);
        Em->SetSituation(Em024Situation::SKILL3, true);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->ActTimer = 0;
            vfxSkill03Front = VfxSystem::Instance()->Play("efp_em024_07", UnitUtil::ToDispPosition(Em->Position));
            if (vfxSkill03Front)
            {
                vfxSkill03Front->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
                vfxSkill03Front->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
                vfxSkill03Front->BillboardOffset = FlashOffset;
            }
            em024_skills::StoreMarks(*Em);
            NextStep();
        }
        else if (Step == 1)
        {
            if (Em->isCrazy && !ActParam->Shl.empty())
                em024_skills::DropOnPoints(*Em, Entry(*this, 0));
            if (FollowMotionEnd())
            {
                // The flash uses up the anger: it is ended here, at the motion's end, before the
                // action itself is ended.
                if (Em->IsAnger)
                    Em->OnAngerEnd();
                EndAction();
            }
        }
    }

    VfxHandle vfxSkill03Front;
};

// An act class added above needs its own line here to be known to reflection. The base given is
// CharacterActBase, not the boss template in between.
REFLECT(Em024ActDashLoop, CharacterActBase);
REFLECT(Em024ActDashEnd, CharacterActBase);
REFLECT(Em024ActAtk, CharacterActBase);
REFLECT(Em024ActSp01SignStart, CharacterActBase);
REFLECT(Em024ActSp01SignLoop, CharacterActBase);
REFLECT(Em024ActSp01SignEnd, CharacterActBase);
REFLECT(Em024ActSp01Rotate, CharacterActBase);
REFLECT(Em024ActSp01AtkStart, CharacterActBase);
REFLECT(Em024ActSp01AtkLoop, CharacterActBase);
REFLECT(Em024ActSp01AtkLoop2, CharacterActBase);
REFLECT(Em024ActSp01AtkEnd, CharacterActBase);
REFLECT(Em024ActSp02SignStart, CharacterActBase);
REFLECT(Em024ActSp02SignLoop, CharacterActBase);
REFLECT(Em024ActSp02Move, CharacterActBase);
REFLECT(Em024ActSp02Atk, CharacterActBase);
REFLECT(Em024ActSp03SignStart, CharacterActBase);
REFLECT(Em024ActSp03SignLoop, CharacterActBase);
REFLECT(Em024ActSp03Atk, CharacterActBase);
