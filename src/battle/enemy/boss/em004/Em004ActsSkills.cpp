// The ice dragon's attacks: its bite, tail, ring, fire cycle, ice and the dark dragon's prisons.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/enemy/boss/em004/Em004Act.h"
#include "battle/framework/UnitUtil.h"
#include "battle/shell/enemy/em004/ShlDarkPrison.h"
#include "battle/shell/enemy/em004/ShlEm004TailRock.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

namespace em004_skills
{
// TurnToTarget receives these as the turn rate. The tail's 0.055 is about half the bite's 0.1, so
// the tail attack swings round more slowly.
constexpr float AimRate = 0.1f;
constexpr float TailAimRate = 0.055f;
constexpr float BiteEndFrame = 30;
constexpr float TailRockFrame = 35;
constexpr float LowLife = 0.5f;
constexpr float PrisonReach = 5;
constexpr int PrisonCount = 4;

/// A flame left on whom a burning part of the dragon struck.
void FireShell(Ref<Em004> em, const ActionParam& param, HitInfo& mine, HitInfo& other)
{
    // Both tests guard the line below: an empty Shl list has no first entry, and a hit without a
    // unit has no position. The attack swap after it happens whether or not a flame was made.
    if (!param.Shl.empty() && other.Unit)
        ShlBase::CreateShl(param.Shl[0]->ShlSetup, other.Unit->Position, Quat::Identity, {}, em);
    Em004::UseAttackFromPool(mine, 0);
}

/// The last attacker, or the nearest player when there is none, for a dragon that has no target yet.
void AimIfAimless(Em004& em, const CharacterActBase& act)
{
    // A target chosen by an earlier act is kept; the search runs only when there is none.
    if (!em.TargetUnit())
        em.SetTargetUnit(em004_act::LastAttackerOrNearest(em, act));
}
} // namespace em004_skills

/// The bite.
class Em004ActAtk : public BossAct<Em004>
{
    // Step 0 settles the target, step 1 turns towards it, and step 2 waits for the motion to end.
    // A target that is already set is not chosen again.
    void Advance() override
    {
        using namespace em004_skills;
        if (Step == 0)
        {
            if (!Em->TargetUnit())
                ChooseTarget();
            NextStep();
            return;
        }
        if (Step == 1)
        {
            // The facing locks at frame 30. At frame 29 the step stays and the dragon keeps
            // turning; on the first call at 30 or later the step moves on, the turn below runs one
            // last time, and step 2 no longer aims.
            NextStepIf(Em->MotionFrame() >= BiteEndFrame);
            TurnToTarget(Em->TargetUnit(), AimRate);
        }
        else if (Step == 2 && Em->IsMotionEnd())
        {
            // Leaving step 2 first means the ending runs once, because no branch matches the step
            // after it.
            NextStep();
            ContinuousMotionPlaySet();
            if (Em->IsEventQuestNormal() && Em->IsSurroundedPlayers)
                Fsm->ShiftState("sign_s");
            EndAction();
        }
    }

    // Called by the bite only when it has no target. The nearest player is set first as a
    // fallback, so a lookup that finds nobody still leaves a target. Counter anger then prefers
    // the last attacked player, and ordinary anger outside event quests the one found by the life
    // search.
    void ChooseTarget()
    {
        Em->SetTargetUnit(em004_act::Nearest(*this));
        if (Em->AngerCondition->IsAngerByCounter())
        {
            if (const Ref<UnitBase> last = Em->GetLastAttackedPlayer())
                Em->SetTargetUnit(last);
        }
        else if (Em->IsAnger && !Em->IsEventQuest())
        {
            if (const Ref<PlayerBase> weakest = Em->FindLowestPercentLifePlayer(em004_skills::LowLife))
                Em->SetTargetUnit(weakest);
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // The base result is kept and returned unchanged; the element and the flame are extras
        // that do not alter whether the hit counted. The element is set from the hit before
        // FireShell swaps the attack.
        const bool result = BossAct::OnAttack(mine, other);
        Em->SetElementValueByAttribute(mine);
        // The bite burns only while the fire sits in the mouth. Em004ActFireCry moves it on, so
        // the same bite may leave no flame after the next roar.
        if (Em->IsFire() && Em->IsMouthFire())
            em004_skills::FireShell(Em, *ActParam, mine, other);
        return result;
    }
};

/// The blow at the end of the dash attack.
class Em004_MA_ActAtk : public BossAct<Em004>
{
    void Advance() override
    {
        if (Step == 0)
        {
            // Unlike the bite, the fallback here is the player recorded as last attacker, not the
            // nearest one, and it may be null.
            if (!Em->TargetUnit())
                Em->SetTargetUnit(Em->GetLastAttackedPlayer());
            NextStep();
            return;
        }
        if (Step != 1)
            return;
        TurnToTarget(Em->TargetUnit(), em004_skills::AimRate);
        if (Em->IsMotionEnd())
        {
            NextStep();
            ContinuousMotionPlaySet();
            const Ref<UnitBase> target = Em->TargetUnit();
            // A missing target counts like a dead one. OnAngerEnd also runs AllInitialize, which
            // forgets the first and last attackers, so this comes before the action ends.
            if (!target || target->IsDead)
                Em->OnAngerEnd();
            EndAction();
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = BossAct::OnAttack(mine, other);
        Em->SetElementValueByAttribute(mine);
        return result;
    }
};

/// The tail attack: it turns its back to the target and lashes; in a hard event quest it flings rocks.
class Em004ActSp01Atk : public BossAct<Em004>
{
    // This act runs on its own phase instead of Step. END has no branch in Advance, so a finished
    // act does nothing more on later calls.
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        BossAct::Init();
        rno = RNO::INIT;
        // Mirrors the target through the dragon, so that facing the mirrored point puts the tail
        // towards the target. With the dragon at x = 10 and the target at x = 14, the point is 10
        // - (14 - 10) = 6. It is worked out once, so a target that moves afterwards is not
        // followed.
        if (const Ref<UnitBase> target = Em->TargetUnit())
            targetpos = Em->Position - (target->Position - Em->Position);
    }

    void Advance() override
    {
        // The first call only re-arms the rock throw, so a repeated act can fling again; turning
        // and throwing start on the next call.
        if (rno == RNO::INIT)
        {
            SpawnedTailRock = false;
            rno = RNO::MOVE;
            return;
        }
        if (rno != RNO::MOVE)
            return;
        if (Em->IsEventQuestHard())
        {
            // The cast drops the fraction: 34.9 gives 34 and waits, 35.0 throws. The test is >=
            // because a long frame may jump past 35, and the flag stops a second throw on the
            // frames after it.
            if (static_cast<int>(Em->MotionFrame()) >= em004_skills::TailRockFrame && !SpawnedTailRock)
            {
                SpawnTailRocks();
                SpawnedTailRock = true;
            }
        }
        else if (Em->TargetUnit())
        {
            TurnToTarget(targetpos, em004_skills::TailAimRate);
        }
        if (!Em->IsMotionEnd())
            return;
        // Set before the ending work so that the code below runs once per attack.
        rno = RNO::END;
        ContinuousMotionPlaySet();
        // Exactly one of the two happens: either the state is shifted by hand, or the action ends
        // and the flow picks what follows.
        if (Em->IsEventQuestNormal() && Em->IsSurroundedPlayers)
            Fsm->ShiftState("sign_s");
        else
            EndAction();
    }

    void SpawnTailRocks()
    {
        // All the rocks start from this one point; only their rotations differ.
        const Vec3 position = UnitUtil::FromDispPosition(Em->Position);
        for (const Shared<ShlSequence>& entry : ActParam->Shl)
        {
            // Adds the entry's own angle to the dragon's, then half a turn so that the rock leaves
            // from behind. A dragon at yaw 30 with an entry at yaw 20 gives 30 + 20 + 180 = 230.
            const Vec3 euler = Em->Rotation.EulerAngles() + entry->Rotation + Vec3{0, 180, 0};
            const Ref<ShlEm004TailRock> rock =
                ShlBase::CreateShl(entry->ShlSetup, position, Quat::Euler(euler), {}, Em, nullptr, Em)
                    .As<ShlEm004TailRock>();
            // An entry that yields no tail rock is passed over and uses up no kind.
            if (!rock)
                continue;
            // The count before adding picks the kind, so with three kinds the rocks get 0, 1, 2, 0
            // and so on. Init does not clear the list, so a later throw by the same act carries on
            // from there. The length is a divisor and must not be zero.
            rock->RockType = static_cast<int>(tailrocks.size()) % rock->GetTailRockTypeLength();
            tailrocks.push_back(rock);
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = BossAct::OnAttack(mine, other);
        Em->SetElementValueByAttribute(mine);
        if (Em->IsFire() && Em->IsTailFire())
            em004_skills::FireShell(Em, *ActParam, mine, other);
        return result;
    }

public:
    RNO rno = RNO::INIT;
    bool SpawnedTailRock = false;
    std::vector<Ref<ShlEm004TailRock>> tailrocks; ///< Every rock this act has flung, so that the kinds go round.
    Vec3 targetpos{};
};

/// The wind-up of the ring attack, and of the event quest's double attack.
class Em004ActSp02SignStart : public BossAct<Em004>
{
    void Init() override
    {
        BossAct::Init();
        if (!Em->IsEventQuest())
            Em->SetSituation(Em004Situation::SKILL2, true);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1 && Em->IsMotionEnd())
        {
            // The ring sound belongs to the sp02_s state only; when this act serves another state
            // it ends silently. Setting ExpandRingStateName to anything else also mutes it.
            if (Em->State() == Em004State::sp02_s && ExpandRingStateName == "sp02_s")
                AudioSystem::Instance()->Play(Em004::ringSEName);
            Finish();
        }
    }

    std::string ExpandRingStateName = "sp02_s";
};

/// Holds the ring over the players' turns, and strikes on the dragon's next turn.
class Em004ActSp02SignLoop : public BossAct<Em004>
{
    void Init() override
    {
        BossAct::Init();
        if (!Em->IsEventQuest())
            Em->SetSituation(Em004Situation::SKILL2, true);
        ContinuousMotionPlaySet();
        // Only the ring hold shows a reach. Other holds that use this act set it to zero, which
        // also clears a value left by an earlier act.
        Em->AttackRangeSize = IsRingState() ? Em004::AtkRangeRingSize : 0;
    }

    bool IsRingState() const { return Em->State() == Em004State::sp02_l; }

    // Step 0 restarts the timer and asks for the turn change; step 1 then polls on every call
    // until the dragon's turn comes or an event quest dragon may counter early.
    void Advance() override
    {
        if (Step == 0)
        {
            Em->ActTimer = 0;
            Em->ChangeTurnByTime();
            NextStep();
        }
        else if (Step == 1)
        {
            // Repeated on each call of the hold, so the target keeps up with whoever attacked last
            // while the players act.
            Em->SetTargetUnit(em004_act::LastAttackerOrNearest(*Em, *this));
            Em->UseNeckCtrl = true;
            if (Em->IsMyTurn)
            {
                NextStep();
                // The situation is set before EndAction, so it is already in place when the flow
                // leaves this state.
                if (Em->IsEventQuest() && !Em->AngerCondition->IsAngerByCounter())
                    Em->SetSituation(Em004Situation::TACKLE_AROUND_STAGE, true);
                EndAction();
            }
            else if (Em->IsEventQuest() && !Em->IsAnger && Em->AngerCondition->CanCounter())
            {
                // A calm event quest dragon need not wait for its turn: once CanCounter holds, the
                // parameter is raised first and the action then ended. Moving the step on keeps
                // this from firing again.
                Fsm->SetParameter("ToCounter", true);
                EndAction();
                NextStep();
            }
        }
        // Stands outside the step chain, so it is tested on every call, even after the hold has
        // ended. OnWeak raises IsDamagedWeakAnger when a weak hit lands during anger, and that is
        // what breaks the ring here.
        if (Em->IsEventQuestHard() && Em->IsDamagedWeakAnger && !Em->AngerCondition->IsFirstAngerByCounter() &&
            IsRingState())
            Em->Fsm->ShiftState("DamageEnd");
    }
};

/// The ring attack.
class Em004ActSp02Atk : public BossAct<Em004>
{
    void Init() override
    {
        BossAct::Init();
        // Takes back the ring reach that the hold had set.
        Em->AttackRangeSize = 0;
        Em->IsBindVoiceTurn = true;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            // The hold normally leaves a target behind; this covers entering the attack without
            // one.
            em004_skills::AimIfAimless(*Em, *this);
            NextStep();
        }
        else if (Step == 1 && FollowMotionEnd())
        {
            EndAction();
        }
    }

    void Final() override
    {
        BossAct::Final();
        // Anger::Init records a provoker only while this is empty, so it must be cleared for the
        // next counter to note a new one.
        Em->firstAttackedPlayer = nullptr;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = BossAct::OnAttack(mine, other);
        // Applies in every event quest, not just the hard one.
        if (Em->IsEventQuest())
            Em004::UseAttackFromPool(mine, Em004::HardAttackParamIndex);
        return result;
    }
};

/// Whether the burning part moves on this turn.
class Em004ActFireCheckTurn : public BossAct<Em004>
{
    void Advance() override
    {
        if (Step != 0)
            return;
        NextStep();
        // With a fire burning, a turn count of 0 or 1 aborts and leaves the count running; at 2 or
        // more the count restarts and the action ends normally. A dragon without fire skips the
        // wait.
        if (Em->TurnCount() <= 1 && !Em->IsNoFire())
        {
            AbortAction();
            return;
        }
        Em->ResetTurnCount();
        EndAction();
    }
};

/// A roar that moves the fire on: mouth to feet, feet to tail, tail to mouth.
class Em004ActFireCry : public BossAct<Em004>
{
    void Advance() override
    {
        if (Step == 0)
        {
            // The branches exclude each other, so one roar moves the fire by one place. Separate
            // tests would see the fire just lit and carry it further in the same call.
            if (Em->IsMouthFire())
            {
                Em->StopMouthFire();
                Em->SetFootFire();
            }
            else if (Em->IsFootFire())
            {
                Em->StopFootFire();
                Em->SetTailFire();
            }
            else
            {
                // Also reached when nothing burns, so an unlit dragon starts its cycle at the
                // mouth.
                Em->StopTailFire();
                Em->SetMouthFire();
            }
            NextStep();
        }
        else if (Step == 1 && FollowMotionEnd())
        {
            EndAction();
        }
    }
};

/// Sends a water or wood dragon to its element's own move.
class Em004ActChoiceElement : public BossAct<Em004>
{
    void Advance() override
    {
        if (Step != 0)
            return;
        NextStep();
        // A dead target ends the anger before the element's move is chosen.
        if (const Ref<UnitBase> target = Em->TargetUnit(); target && target->IsDead)
            Em->OnAngerEnd();
        // Other elements match neither test and keep the situation they had.
        if (Em->IsWater())
            Em->SetSituation(Em004Situation::WATER, true);
        else if (Em->isWood())
            Em->SetSituation(Em004Situation::WOOD, true);
        EndAction();
    }
};

/// Puts the whole ice armour on again.
class Em004_02ActWearingIce : public BossAct<Em004>
{
    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1)
        {
            // Ice that is still playing, or the bigchef state, prevents a new armour; the act
            // finishes either way.
            if (!Em->IsBigchef() && !Em->IceManager_.IsAnyPlaying())
                Em->IceManager_.SpawnIceAllOver();
            Finish();
        }
    }
};

/// The dark dragon charges its tail.
class Em004ActDarkSignStart : public BossAct<Em004>
{
    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1 && Em->IsMotionEnd())
        {
            // The charge appears once the wind-up motion is over and stays until the roll calls
            // ClearTailVfx.
            Em->SetTailVfx();
            Finish();
        }
    }
};

/// Holds the charged tail over the players' turns; then rolls, or runs first when nobody is near.
class Em004ActDarkSignLoop : public BossSignLoop<Em004>
{
    void OnFirstStep() override { Em->ActTimer = 0; }

    void Advance() override
    {
        if (Step == 0)
        {
            OnFirstStep();
            Em->ChangeTurnByTime();
            NextStep();
        }
        else if (Step == 1 && Em->IsMyTurn)
        {
            // Counts the players found within a reach of 5: one or more leads straight to the
            // roll, none to the run first. The target is the nearest player in both cases, even
            // one out of reach.
            const size_t near = FindPlayers(180, 0, em004_skills::PrisonReach, 0).size();
            Em->SetTargetUnit(em004_act::Nearest(*this));
            Em->SetSituation(near >= 1 ? Em004Situation::PRISON_ROLL : Em004Situation::PRISON_ROLL_MOVE, true);
            Finish();
        }
    }
};

/// The roll that drops a prison on each player it hits, four at most.
class Em004ActDarkPrisonAtkRoll : public BossAct<Em004>
{
    void Init() override
    {
        BossAct::Init();
        // Drops the handles of an earlier roll before reserving new ones. An empty Shl list
        // reserves nothing, and a prison that fails to appear is left out, so the list may hold
        // fewer than four.
        ReservePrisonList.clear();
        for (int index = 0; index < em004_skills::PrisonCount && !ActParam->Shl.empty(); ++index)
        {
            if (const Ref<ShlDarkPrison> prison =
                    ShlBase::CreateShl(ActParam->Shl[0]->ShlSetup, {}, Quat::Identity, {}, Em).As<ShlDarkPrison>())
                ReservePrisonList.push_back(prison);
        }
        prisonNum = 0;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1 && Em->IsMotionEnd())
        {
            Em->ClearTailVfx();
            ContinuousMotionPlaySet();
            Finish();
        }
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = BossAct::OnAttackResult(mine, other);
        const Ref<PlayerBase> player = other.Unit.As<PlayerBase>();
        // A prison is spent only when the hit counted, struck a player not yet held, and one is
        // left in reserve. Hitting somebody already in a prison therefore costs nothing.
        if (!result || ReservePrisonList.empty() || !player || Em->CaughtInPrison(player) ||
            prisonNum >= static_cast<int>(ReservePrisonList.size()))
            return result;
        const Ref<ShlDarkPrison> prison = ReservePrisonList[prisonNum];
        // A reserved prison may have vanished since Init. The number moves on regardless, so the
        // next hit takes the next prison.
        if (prison)
        {
            prison->Position = player->Position + ShlDarkPrison::BubbleOfsY;
            prison->Catch(player);
        }
        ++prisonNum;
        return result;
    }

    void Final() override
    {
        BossAct::Final();
        // Runs when the act closes, to deal with reserved prisons that caught nobody.
        Em->DeleteNoCatchFromPrisonList();
    }

    std::vector<Ref<ShlDarkPrison>> ReservePrisonList;
    // Index of the next unspent prison in ReservePrisonList.
    int prisonNum = 0;
};

/// Every held player is punished with a blow of its whole life.
class Em004ActDarkPunishment : public BossAct<Em004>
{
    void Init() override
    {
        BossAct::Init();
        Em->AttackRangeSize = 0;
        Em->IsBindVoiceTurn = true;
        Timer = 0;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            em004_skills::AimIfAimless(*Em, *this);
            NextStep();
        }
        else if (Step == 1)
        {
            // float0 is the delay before the punishment, in the units of DeltaTime60. If each call
            // adds 1, a delay of 30 ends on the 30th call.
            Timer += Em->DeltaTime60();
            if (Timer >= ActParam->float0)
            {
                // The step moves on before the blow, so the punishment is dealt once.
                NextStep();
                Em->ToPunishCoughtPrisons();
            }
        }
        else if (Step == 2 && FollowMotionEnd())
        {
            EndAction();
        }
    }

    float Timer = 0;
};

REFLECT(Em004ActAtk, CharacterActBase);
REFLECT(Em004_MA_ActAtk, CharacterActBase);
REFLECT(Em004ActSp01Atk, CharacterActBase);
REFLECT(Em004ActSp02SignStart, CharacterActBase);
REFLECT(Em004ActSp02SignLoop, CharacterActBase);
REFLECT(Em004ActSp02Atk, CharacterActBase);
REFLECT(Em004ActFireCheckTurn, CharacterActBase);
REFLECT(Em004ActFireCry, CharacterActBase);
REFLECT(Em004ActChoiceElement, CharacterActBase);
REFLECT(Em004_02ActWearingIce, CharacterActBase);
REFLECT(Em004ActDarkSignStart, CharacterActBase);
REFLECT(Em004ActDarkSignLoop, CharacterActBase);
REFLECT(Em004ActDarkPrisonAtkRoll, CharacterActBase);
REFLECT(Em004ActDarkPunishment, CharacterActBase);
