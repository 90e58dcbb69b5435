// The poison boss's announced attacks and its blows: bite, tail, roll, the poison balls, the three-way breath, the
// flame barrier with its rocks, the frenzy rock launch and the hell fire.
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em036/Em036Act.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/bomber_rock/Om0903.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/enemy/em036/ShlEm036Poisonball.h"
#include "battle/shell/enemy/hellfire/ShlHellFire.h"
#include "battle/shell/framework/ShlClip.h"
#include "core/math/MathExt.h"

namespace em036_skills
{
constexpr float BiteTurnRate = 0.1f;
constexpr float AimTurnRate = 0.05f;
constexpr float SignTurnRate = 0.2f;
constexpr float MarkSize = 2.5f;
constexpr float RingRadius = 5;
// The least an entry must carry: Em036BallAct::Init reads IntParam at 0 to 3 and relies on this
// count alone.
constexpr int BallParams = 4;

/// The ball entry of a state: its set-up, the motion frame of the first ball and its four numbers.
struct BallEntry
{
    Shared<ShlSequence> entry;
    // False for a missing entry, one without a set-up, or one with fewer than four numbers; the
    // ball act then ends without throwing.
    bool IsUsable() const { return entry && entry->ShlSetup && entry->IntParam.size() >= BallParams; }
};
} // namespace em036_skills

// Sign acts
// -------------------------------------------------------------------------------------------------------------

/// The wind-up of an announced attack, which names the attack to come.
template <Em036Situation Situation, bool TurnsToTarget = false>
class Em036SignStart : public Em036Act
{
protected:
    // The situation is set as the wind-up begins, not at its end, so it already names the coming
    // attack while the motion plays.
    void Init() override
    {
        Em036Act::Init();
        Em->SetSituation(Situation);
    }

    void Advance() override
    {
        // The first call does nothing but leave step 0, so the turning and the question about the
        // motion's end begin with the second call.
        if (Step == 0)
        {
            NextStep();
            return;
        }
        if (TurnsToTarget)
            TurnToTarget(Em->TargetUnit(), em036_skills::SignTurnRate);
        if (Step == 1 && Em->IsMotionEnd())
            Finish();
    }
};

class Em036ActSp01SignStart : public Em036SignStart<Em036Situation::SKILL1>
{
};

class Em036ActSp02SignStart : public Em036SignStart<Em036Situation::DASH_AROUND_STAGE>
{
};

class Em036ActSp02SignStartV2 : public Em036SignStart<Em036Situation::SKILL2, true>
{
};

class Em036ActSp03SignStart : public Em036SignStart<Em036Situation::POISON_BREATH, true>
{
};

class Em036ActBomberAroundSignStart : public Em036SignStart<Em036Situation::BOMBER_AROUND>
{
};

/// The frenzy's wind-up: at its end the chosen rocks show their sign; whatever happens, every rock wakes.
class Em036ActFrensyModeSignStart : public Em036SignStart<Em036Situation::FRENSY_MODE_ATK>
{
    // Replaces the base's steps, turning included. The sign is given before Finish, while this act
    // still runs; the launch in Em036ActFrensyModeAtk later rolls just the rocks that bear it.
    void Advance() override
    {
        if (Step == 0)
            NextStep();
        else if (Step == 1 && Em->IsMotionEnd())
        {
            Em->SetFrensyBomberRockSign();
            Finish();
        }
    }

    // Waking the rocks here rather than in Advance keeps it from hanging on the motion having
    // reached its end. It goes to the whole rock list, not just to the marked ones.
    void Final() override
    {
        Em036SignStart::Final();
        Em->SetFrensyBomberRockActive();
    }
};

/// Holds the sign over the players' turns, and ends as the boss's next turn begins.
class Em036SignLoop : public Em036Act
{
protected:
    // Called on every Advance of step 1, before the check for the end, so it also runs in the
    // frame in which the act finishes.
    virtual void WhileWaiting() {}

    void Init() override
    {
        Em036Act::Init();
        turnWasPassed = false;
        ContinuousMotionPlaySet();
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->SetIsInDown(false);
            Em->ActTimer = 0;
            // The turn is given up once: NextStep keeps later calls out of this branch, and the
            // wait in step 1 counts on the turn having gone away.
            Em->ChangeTurnByTime();
            NextStep();
        }
        else if (Step == 1)
        {
            WhileWaiting();
            // The boss's turn comes back in a later frame than the one it gave its turn up in.
            if (Em->IsMyTurn && !Em->Busy() && turnWasPassed)
                Finish();
            // Remembers that the turn has been away. While IsMyTurn is still true after the
            // hand-over the flag is false and the act waits; once IsMyTurn turns false the flag is
            // set and stays; when it is true again and the boss is not busy, the act finishes.
            // Without the flag the sign could end in the first frame of step 1.
            turnWasPassed = turnWasPassed || !Em->IsMyTurn;
        }
    }

    bool turnWasPassed = false;
};

class Em036ActSp02SignLoop : public Em036SignLoop
{
    void WhileWaiting() override
    {
        // Chosen anew on each call, so the target changes as the players move, and the one held
        // when the loop ends is the choice of its last frame.
        Em->SetTargetUnit(FindNearestPlayer());
        Em->UseNeckCtrl = true;
    }
};

/// Marks every player while it waits, again whenever the marks have gone.
class Em036ActSp02SignLoopV2 : public Em036SignLoop
{
    void WhileWaiting() override
    {
        // The count keeps this from placing a new set in every frame. As long as one mark is left
        // nothing is added, so a single mark that goes early is not replaced on its own.
        if (Em->GetVfxTargetCount() == 0)
        {
            for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
                Em->SetVfxTargetSp2(player->Position, em036_skills::MarkSize);
        }
        Em->UseNeckCtrl = true;
    }
};

class Em036ActSp03SignLoop : public Em036SignLoop
{
};

class Em036ActFrensyModeSignLoop : public Em036SignLoop
{
};

class Em036ActBomberAroundSignLoop : public Em036SignLoop
{
};

// Blows
// ----------------------------------------------------------------------------------------------------------------

/// The bite: it turns to its target while it snaps.
class Em036ActAtk : public Em036Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1)
        {
            // Turning comes before the question about the motion's end, so the boss still turns in
            // the frame that ends the act.
            TurnToTarget(Em->TargetUnit(), em036_skills::BiteTurnRate);
            if (FollowMotionEnd())
                EndAction();
        }
    }
};

class Em036ActAtkTail : public BossMotionAct<Em036>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }
};

/// The roll; a wood boss rolls with the poisoned entry of its attack.
class Em036ActAtkRoll : public BossMotionAct<Em036>
{
    void OnMotionOver() override { ContinuousMotionPlaySet(); }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = BossMotionAct::OnAttack(mine, other);
        const Shared<AttackParam> attack = mine.AttackParam();
        // Swapped after the base call, so the base deals with the hit under the attack's own
        // entry, and what reads the hit afterwards finds the first entry of the pool. An attack
        // with an empty pool keeps its own. The base's answer is returned unchanged.
        if (Em->IsWood() && attack && !attack->AttackParamPool.empty())
            mine.SetAttackParam(attack->AttackParamPool.front());
        return result;
    }
};

/// The ring of poison about itself: the ring telegraph goes as it strikes.
class Em036ActPoisonAtk : public Em036Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            Em->AttackRangeSize = 0;
            NextStep();
        }
        else if (Step < 3)
        {
            // Steps 1 and 2 pass one per call, so the motion's end is first asked about on the
            // fourth call.
            NextStep();
        }
        else if (Step == 3 && Em->IsMotionEnd())
        {
            Finish();
        }
    }
};

// Poison balls
// ---------------------------------------------------------------------------------------------------------

/// The common part of the ball skills: the entry check, and the wait for the motion's end once the balls are out.
class Em036BallAct : public Em036Act
{
protected:
    // MOVE calls Throw in every frame, WAIT holds until the motion ends and then sets the
    // continuing motion, and END asks for the act's end on the next call. Nothing in this class
    // leads from MOVE to WAIT: a derived Throw must set WAIT itself once its last ball is out, or
    // the act stays in MOVE.
    enum class RNO
    {
        MOVE,
        WAIT,
        END,
    };

    void Init() override
    {
        Em036Act::Init();
        ball = {ActParam->Shl.empty() ? nullptr : ActParam->Shl[0]};
        // An unusable entry goes straight to END, so the first Advance ends the act. The numbers
        // below then keep their old values, which are not read, because Throw is called from MOVE
        // alone.
        rno = ball.IsUsable() ? RNO::MOVE : RNO::END;
        if (!ball.IsUsable())
            return;
        // In order: the frames between balls, how many balls, the first angle in degrees, and the
        // distance from the middle. With a Delay of 40 and the numbers 10, 6, 30 and 5, the balls
        // come due after frames 40, 50, 60 and so on, at 30, 90, 150 and on to 330 degrees, 5 away
        // from the middle.
        const std::vector<int>& numbers = ball.entry->IntParam;
        startframe = checkframe = static_cast<int>(ball.entry->Delay);
        intervalframe = numbers[0];
        // At least one, because addangle divides by it.
        setnum = std::max(1, numbers[1]);
        startangle = angle = numbers[2];
        length = {0, 0, static_cast<float>(numbers[3])};
        // A whole-number division: 6 balls stand 60 degrees apart, but 7 get steps of 51, and the
        // gap between the last and the first is 54.
        addangle = 360 / setnum;
        count = 0;
    }

    void Advance() override
    {
        switch (rno)
        {
        case RNO::MOVE: Throw(); break;
        case RNO::WAIT:
            if (Em->IsMotionEnd())
            {
                rno = RNO::END;
                ContinuousMotionPlaySet();
            }
            break;
        case RNO::END: EndAction(); break;
        }
    }

    virtual void Throw() = 0;

    // Strictly later: with checkframe at 40, a ball is not yet due at frame 40 itself.
    bool IsDue() const { return Em->MotionFrame() > static_cast<float>(checkframe); }

    // The ring skills pass false for isDirect, while the skills that aim at given points pass
    // true.
    Ref<ShlEm036Poisonball> BallTo(Vec3 landing, bool isDirect) const
    {
        return Em->setPoisonBall(ball.entry->ShlSetup, landing, isDirect);
    }

    // To be called after a throw: Around reads the angle as it stands, so stepping first would
    // leave out the starting angle.
    void Advanced()
    {
        ++count;
        checkframe += intervalframe;
        angle += addangle;
    }

    // The angle is applied first and the boss's rotation over it, so angle 0 points the way the
    // boss faces, even when the middle is its target's place.
    Vec3 Around(Vec3 middle) const
    {
        return middle + Em->Rotation * (Quat::AngleAxis(static_cast<float>(angle), Vec3::Up) * length);
    }

    em036_skills::BallEntry ball;
    RNO rno = RNO::MOVE;
    int startframe = 0;
    int intervalframe = 0;
    int setnum = 0;
    int startangle = 0;
    int angle = 0;
    int addangle = 0;
    int count = 0;
    int checkframe = 0;
    Vec3 length{};
};

/// A ring of balls about itself, one at a time.
class Em036ActSp01Atk : public Em036BallAct
{
    // At most one ball a call. When the motion jumps over several due frames, the late balls
    // follow one per call, and the ring still comes out whole.
    void Throw() override
    {
        if (!IsDue())
            return;
        BallTo(Around(Em->Position), false);
        Advanced();
        if (count >= setnum)
            rno = RNO::WAIT;
    }
};

/// A ring of balls about its target, all at once.
class Em036ActSp02Atk : public Em036BallAct
{
    void Init() override
    {
        Em036BallAct::Init();
        Em->AttackRangeSize = 0;
    }

    void Throw() override
    {
        // It goes on turning until the throw; WAIT then stops the turning, since Throw is no
        // longer called.
        TurnToTarget(Em->TargetUnit(), em036_skills::AimTurnRate);
        if (!IsDue())
            return;
        const Ref<UnitBase> target = Em->TargetUnit();
        // Read at the moment of the throw, so the ring closes on where the target stands then.
        // Without a target it closes on the arena's origin.
        const Vec3 middle = target ? target->Position : Vec3::Zero;
        // The whole ring leaves in this one call, so the interval of the entry has no effect here.
        while (count < setnum)
        {
            BallTo(Around(middle), false);
            Advanced();
        }
        rno = RNO::WAIT;
    }
};

/// Balls on one of its preset patterns over the arena.
class Em036ActSp01AtkV2 : public Em036BallAct
{
    void Init() override
    {
        Em036BallAct::Init();
        // The pattern decides how many balls fall and where. Of the entry's numbers this act uses
        // the delay and the interval, not the count, the angle or the distance, yet the entry must
        // still pass the check in the base's Init.
        posList = Em->GetPoisonPositionList();
    }

    void Throw() override
    {
        if (posList.empty())
        {
            rno = RNO::WAIT;
            return;
        }
        if (!IsDue())
            return;
        BallTo(posList[static_cast<size_t>(count)], true);
        ++count;
        checkframe += intervalframe;
        // Leaving MOVE with the last place used keeps the index above within the list on the next
        // call.
        if (static_cast<size_t>(count) >= posList.size())
            rno = RNO::WAIT;
    }

    std::vector<Vec3> posList;
};

/// A ball at each player, which can strike only that player, and four more at random.
class Em036ActSp02AtkV2 : public Em036BallAct
{
    void Init() override
    {
        Em036BallAct::Init();
        Em->AttackRangeSize = 0;
    }

    void Throw() override
    {
        if (!IsDue())
            return;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            // A ball that was not made, or has no CollisionManager, is passed over, and the other
            // players still get theirs.
            const Ref<ShlEm036Poisonball> shot = BallTo(player->Position, true);
            if (shot && shot->CollisionManager)
                shot->CollisionManager->ExclusiveList.push_back(player);
        }
        // Both checks are off, so these places are spaced from the boss and from one another, not
        // from players or gimmicks. Their balls get no entry in ExclusiveList.
        for (const Vec3& point : Em->CreateRandomPosision(4, 2.0f, 1.5f, false, false, false))
            BallTo(point, true);
        rno = RNO::WAIT;
    }

    void Final() override
    {
        Em036BallAct::Final();
        // The marks are cleared as the act is closed, not at the throw, so they stay while the
        // balls are on their way and the motion runs out.
        Em->ClearVfxTarget();
    }
};

// The breath --------------------------------------------------------------------------------------------------------

/// Breathes poison three ways, ahead and thirty degrees to either side, as far as the wall; it ends the berserk mode.
class Em036ActSp03Atk : public Em036Act
{
    enum class RNO
    {
        BREATH,
        SHL,
        WAIT,
        END,
    };

    void Init() override
    {
        Em036Act::Init();
        rno = RNO::BREATH;
        vfxList.clear();
        shl_seq = ActParam->Shl.empty() ? nullptr : ActParam->Shl[0];
        const float ahead = shl_seq ? shl_seq->Position.z : 0;
        // The step ahead is made in display space and converted back, so startPos is a battle
        // position again. Without an entry the step is zero and it is the boss's own place.
        startPos = UnitUtil::FromDispPosition(UnitUtil::ToDispPosition(Em->Position) +
                                              UnitUtil::ToDispRotation(Em->Rotation, 1) * Vec3{0, 0, ahead});
        scaleZ = 1;
        BgHitInfo wall;
        constexpr float SweepRadius = 1;
        constexpr float SweepLength = 99;
        // The sweep starts at the boss, but the length is taken from startPos at height zero,
        // where the effect begins. Dividing by float3 turns it into a scale: a wall 12 away with a
        // float3 of 8 gives 1.5. A float3 of zero or less, or a sweep that meets no wall, leaves
        // the scale at 1.
        if (ActParam->float3 > 0 &&
            BgCollision::Instance()->IsHit(Em->Position, Em->Position + MathExt::GetAxisZ(Em->Rotation) * SweepLength,
                                           SweepRadius, wall))
            scaleZ = (wall.HitPos - Vec3{startPos.x, 0, startPos.z}).Length() / ActParam->float3;
    }

    // Each call passes one state at most, so the effects, the shells and the stop keep this order
    // even when one long frame runs past several of the times.
    void Advance() override
    {
        const float frame = Em->MotionFrame();
        switch (rno)
        {
        case RNO::BREATH:
            if (frame >= ActParam->float0)
            {
                rno = RNO::SHL;
                PlayBreaths();
            }
            break;
        case RNO::SHL:
            if (frame >= ActParam->float1)
            {
                rno = RNO::WAIT;
                if (shl_seq && shl_seq->ShlSetup)
                {
                    for (const float turn : angles)
                        ShlBase::CreateShl(shl_seq->ShlSetup, Em->Position + Em->Rotation * shl_seq->Position,
                                           Em->Rotation * Quat::AngleAxis(turn, Vec3::Up), {}, Em);
                }
            }
            break;
        case RNO::WAIT:
            if (frame >= ActParam->float2)
            {
                rno = RNO::END;
                // The berserk mode ends together with the breath's effects, while the motion may
                // still be running.
                Em->StopBerserkMode();
                StopBreaths();
            }
            break;
        case RNO::END:
            if (Em->IsMotionEnd())
                EndAction();
            break;
        }
    }

    void PlayBreaths()
    {
        const std::vector<Shared<VfxSequence>>& sequences = ActParam->Motion0.Vfx;
        if (sequences.empty() || !sequences.front())
            return;
        const float height = shl_seq ? shl_seq->Position.y : 0;
        for (const float turn : angles)
        {
            const Quat direction = Em->Rotation * Quat::AngleAxis(turn, Vec3::Up);
            // The half added to scaleZ carries the effect past the measured length: 1.5 is played
            // at 2. The length was measured straight ahead and serves all three directions.
            const VfxHandle vfx = VfxSystem::Instance()->Play(
                sequences.front()->VfxName, UnitUtil::ToDispPosition(startPos) + Vec3{0, height, 0},
                UnitUtil::ToDispRotation(direction, 1), {1.5f, 1, scaleZ + 0.5f}, Em->DeltaTimeCtrl);
            if (vfx)
                vfxList.push_back(vfx);
        }
    }

    void StopBreaths()
    {
        // The list is emptied before the effects are stopped, so a second call finds nothing left
        // to stop.
        for (const VfxHandle& vfx : std::exchange(vfxList, {}))
        {
            if (vfx)
                vfx->Stop();
        }
    }

    RNO rno = RNO::BREATH;
    Shared<ShlSequence> shl_seq;
    Vec3 startPos{};
    float scaleZ = 1;
    std::vector<VfxHandle> vfxList;
    std::array<float, 3> angles{0, 30, -30};
};

// Fire --------------------------------------------------------------------------------------------------------------

/// The flame barrier rises, and the rocks it wants on the arena come out one by one.
class Em036ActFlameBarrier : public Em036BarrierRockAct
{
    bool MakeRocks() override
    {
        const Em036AdjustParam::FireParamSet fire = Em->FireParam();
        // The ring is laid whole, whatever index is. The random way asks for the difference: with
        // SetRocksNum at 6 and index at 4 it makes two rocks, and with a difference of zero or
        // less none, as CreateBomberRockRandom returns at once.
        if (ActParam->bool0)
            Em->CreateBomberRockAround(fire.SetRocksNumAround, em036_skills::RingRadius);
        else
            Em->CreateBomberRockRandom(fire.SetRocksNum - index, static_cast<int>(Om0903::MODE::NORMAL));
        // Compares the number of rocks after the call with index, so it is false when the two are
        // equal and nothing was added.
        return Em->GetBomberRockNum() != index;
    }
};

/// Launches the marked rocks of its frenzy, and waits until every rock has come to rest.
class Em036ActFrensyModeAtk : public Em036Act
{
    enum class RNO
    {
        INIT,
        MOVE,
        ATTACK,
        WAIT,
        SIGN,
        END,
    };

    void Init() override
    {
        Em036Act::Init();
        rno = RNO::INIT;
        Timer = 0;
    }

    void Advance() override
    {
        switch (rno)
        {
        case RNO::INIT:
            rno = RNO::ATTACK;
            Timer = 0;
            break;
        case RNO::ATTACK:
            // The launch follows this timer and not the motion's frame, unlike the breath above.
            Timer += DeltaTime60;
            if (Timer >= ActParam->float0)
            {
                rno = RNO::WAIT;
                Em->SetFrensyBomberRockAttack();
            }
            break;
        case RNO::WAIT:
            if (Em->IsMotionEnd())
            {
                rno = RNO::END;
                Timer = 0;
                ContinuousMotionPlaySet();
            }
            break;
        case RNO::END:
            // The motion can be over while rocks still roll. With no rocks at all this is true at
            // once.
            if (!Em->IsBomberRockBusy())
                EndAction();
            break;
        case RNO::MOVE:
        case RNO::SIGN: break;
        }
    }

    RNO rno = RNO::INIT;
    float Timer = 0;
};

/// Raises the wall of hell fire, and waits until it has swept the arena.
class Em036ActHellFire : public CharacterActBase
{
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        rno = RNO::INIT;
        shlHellFire = nullptr;
    }

    // This act stands on CharacterActBase directly, so it works in Move and gets the boss through
    // Character() instead of Em.
    void Move() override
    {
        CharacterActBase::Move();
        const Ref<CharacterBase> boss = Character();
        switch (rno)
        {
        case RNO::INIT: rno = RNO::MOVE; break;
        case RNO::MOVE:
            if (boss->IsMotionEnd())
            {
                ContinuousMotionPlaySet();
                rno = RNO::WAIT;
            }
            break;
        case RNO::WAIT:
            // Asked only after the motion has ended, so the wave has the whole motion to appear
            // in. If none was caught by then, the act ends instead of waiting for one.
            if (!shlHellFire || !shlHellFire->Busy())
                rno = RNO::END;
            break;
        case RNO::END: EndAction(); break;
        }
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        for (const Shared<ShlClip>& clip : clips)
        {
            // Empty clips and shells of another kind give null here and are passed over; of
            // several waves the last is the one waited for.
            if (const Ref<ShlHellFire> wave = clip ? clip->ShlBase.As<ShlHellFire>() : nullptr)
                shlHellFire = wave;
        }
    }

    RNO rno = RNO::INIT;
    Ref<ShlHellFire> shlHellFire;
};

REFLECT(Em036ActSp01SignStart, CharacterActBase);
REFLECT(Em036ActSp02SignStart, CharacterActBase);
REFLECT(Em036ActSp02SignStartV2, CharacterActBase);
REFLECT(Em036ActSp03SignStart, CharacterActBase);
REFLECT(Em036ActBomberAroundSignStart, CharacterActBase);
REFLECT(Em036ActFrensyModeSignStart, CharacterActBase);
REFLECT(Em036ActSp02SignLoop, CharacterActBase);
REFLECT(Em036ActSp02SignLoopV2, CharacterActBase);
REFLECT(Em036ActSp03SignLoop, CharacterActBase);
REFLECT(Em036ActFrensyModeSignLoop, CharacterActBase);
REFLECT(Em036ActBomberAroundSignLoop, CharacterActBase);
REFLECT(Em036ActAtk, CharacterActBase);
REFLECT(Em036ActAtkTail, CharacterActBase);
REFLECT(Em036ActAtkRoll, CharacterActBase);
REFLECT(Em036ActPoisonAtk, CharacterActBase);
REFLECT(Em036ActSp01Atk, CharacterActBase);
REFLECT(Em036ActSp02Atk, CharacterActBase);
REFLECT(Em036ActSp01AtkV2, CharacterActBase);
REFLECT(Em036ActSp02AtkV2, CharacterActBase);
REFLECT(Em036ActSp03Atk, CharacterActBase);
REFLECT(Em036ActFlameBarrier, CharacterActBase);
REFLECT(Em036ActFrensyModeAtk, CharacterActBase);
REFLECT(Em036ActHellFire, CharacterActBase);
