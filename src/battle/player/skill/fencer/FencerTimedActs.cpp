// The fencer's acts that add little to their motions: Tri Slash's homing lunges, and the skills that switch
// something at fixed motion frames or fork by the strength of the flick.

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/fsm/Fsm.h"

#include <cmath>

namespace fencer_timed_acts
{
constexpr float BrakeDistance = 2;
constexpr float StopDistance = 0.2f;
constexpr float HardBrake = 50;
constexpr float FullTurnDistance = 3;
// An unslashed enemy farther off than this is not taken as the next target.
constexpr float NextTargetReach = 5;
constexpr float HomingShare = 0.2f; ///< Of the homing frames, after which the lunge starts braking.
constexpr float FrictionPerMetre = 0.001f;
constexpr float SpeedPerMetre = 0.05f;
constexpr float LockOnCone = 180;

// Both limits are frames of the motion, not of elapsed time. The 44 frames between them, played at
// 0.16, last 275 frames instead of 44.
constexpr float LandBreakerSlowFrame = 54;
constexpr float LandBreakerFastFrame = 98;
constexpr float LandBreakerSlowSpeed = 0.16f;
constexpr float LandBreakerPull = 0.9f;

// The firm stand starts 17 frames before the smash ban lifts, so the two overlap.
constexpr float SwordDancerStandFrame = 80;
constexpr float SwordDancerGuardFrame = 97;
constexpr float FinalAttackStandFrames = 40;

/// Every enemy character keeps from being smashed for this frame.
void ForbidSmashes(PlayerBase& player)
{
    for (const Ref<UnitBase>& enemy : player.EnemyUnits())
    {
        // The flag holds for one frame, so the caller has to set it again on each Move for as long
        // as the ban should last.
        if (const Ref<CharacterBase> character = enemy.As<CharacterBase>())
            character->InstantFlag |= CharacterBase::CANNOT_BE_SMASHED;
    }
}
} // namespace fencer_timed_acts

/// One lunge of Tri Slash: it homes in on its target, brakes as it closes, and each hit picks the next target.
class PlActTriSlashAttack : public CharacterActBase
{
public:
    // MOVE homes in, WAIT holds the hard brake, and END lets the motion run out. A hit jumps
    // straight to END, from where the friction is no longer touched.
    enum class RNO
    {
        MOVE,
        WAIT,
        END,
    };

    void Init() override
    {
        using namespace fencer_timed_acts;
        CharacterActBase::Init();
        rno = RNO::MOVE;
        exclusionList.clear();
        targetEm = nullptr;
        const PhysicsParam& physics = ActParam->ActionPhysicsParam;
        rotSpdY = physics.SpeedY.Value;
        Unit->Friction = physics.Friction.Value;

        const Ref<PlayerBase> player = Player();
        // A target left by an earlier hit is kept if it is a character. Otherwise it is dropped
        // and a new one is sought around the direction of the flick.
        if (ActParam->bool1)
        {
            targetEm = player->TargetUnit().As<CharacterBase>();
            if (!targetEm)
            {
                player->SetTargetUnit(nullptr);
                targetEm =
                    player->GetLockOnTargetUnit(CharacterBase::LockOnType::XDistance, player->FlickDir, LockOnCone)
                        .As<CharacterBase>();
            }
        }
        float speed = physics.SpeedXZ.Value;
        float friction = physics.Friction.Value;
        // With no target the lunge goes straight ahead, at the speed and friction of the action's
        // own physics.
        Vec3 direction = player->Forward();
        if (targetEm)
        {
            direction = targetEm->Position - Unit->Position;
            if (ActParam->bool0)
            {
                // Speed and friction grow with the gap: at a distance of 10 the speed is 0.5 and
                // the friction 0.01, unless the action's own friction is higher. That friction is
                // the lower bound, so a close target never gets less.
                const float distance = direction.Length();
                friction = std::max(distance * FrictionPerMetre, physics.Friction.Value);
                speed = distance * SpeedPerMetre;
            }
        }
        Unit->Velocity = direction.Normalized() * speed;
        Unit->Friction = friction;
    }

    void Move() override
    {
        using namespace fencer_timed_acts;
        CharacterActBase::Move();
        const Ref<CharacterBase> fencer = Character();
        switch (rno)
        {
        case RNO::MOVE:
            if (targetEm)
            {
                TurnToTarget(Ref<UnitBase>(targetEm), rotSpdY, 0, FullTurnDistance);
                const float distance = (targetEm->Position - Unit->Position).Length();
                // The doubling repeats on each Move while the condition holds, so a friction of
                // 0.01 becomes 0.02, 0.04, 0.08. With float0 at 30 it begins past frame 6, even if
                // the target is still far away.
                if (distance < BrakeDistance || fencer->MotionFrame() > ActParam->float0 * HomingShare)
                    Unit->Friction *= 2;
                // Comes after the doubling, so the hard brake replaces the value that has built
                // up.
                if (distance < StopDistance)
                {
                    Unit->Friction = HardBrake;
                    rno = RNO::WAIT;
                }
            }
            // Also stops a lunge that has no target or does not get near it in time.
            if (fencer->MotionFrame() > ActParam->float0)
                rno = RNO::WAIT;
            break;
        case RNO::WAIT: Unit->Friction = HardBrake; break;
        case RNO::END: break;
        }
        // Checked in every state, so a lunge cut short by a hit still plays its motion out before
        // the act ends.
        if (fencer->IsMotionEnd())
        {
            rno = RNO::END;
            EndAction();
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        CharacterActBase::OnAttack(mine, other);
        rno = RNO::END;
        const Ref<CharacterBase> hit = other.Unit.As<CharacterBase>();
        // Several hits on one enemy choose a new target once; the later ones find it in the list
        // and change nothing.
        if (hit && std::ranges::count(exclusionList, hit) == 0)
        {
            targetEm = NextTarget(hit);
            // When bool1 is set, Init of the next lunge picks this up through TargetUnit. A null
            // target makes it search by the flick instead.
            Player()->SetTargetUnit(targetEm);
        }
        return true;
    }

    bool OnPostScrPush(const BgHitInfo&) override { return true; }

    RNO rno = RNO::MOVE;
    // Enemies struck during this run of the act; Init empties the list on entry.
    std::vector<Ref<CharacterBase>> exclusionList;
    Ref<CharacterBase> targetEm;
    float rotSpdY = 0;

private:
    /// The nearest living enemy not yet slashed, if it is near enough; the one just hit when none is left.
    Ref<CharacterBase> NextTarget(Ref<CharacterBase> hit)
    {
        if (std::ranges::count(exclusionList, hit) == 0)
            exclusionList.push_back(hit);
        Ref<CharacterBase> nearest;
        float nearestDistance = 0;
        // Tells "nobody is left" from "somebody is left but too far": the first keeps the enemy
        // just hit, the second gives no target.
        bool anyCandidate = false;
        for (const Ref<UnitBase>& unit : Player()->TargetableEnemyUnits())
        {
            const Ref<CharacterBase> candidate = unit.As<CharacterBase>();
            if (!candidate || candidate->IsDead || std::ranges::count(exclusionList, candidate) > 0)
                continue;
            anyCandidate = true;
            const float distance = (candidate->Position - Unit->Position).Length();
            if (!nearest || distance < nearestDistance)
            {
                nearest = candidate;
                nearestDistance = distance;
            }
        }
        if (!anyCandidate)
            return hit;
        // With unslashed enemies at 4 and 7, the one at 4 is taken. With one at 7 alone the result
        // is null, since it lies beyond 5.
        return nearestDistance <= fencer_timed_acts::NextTargetReach ? nearest : nullptr;
    }
};

/// Land Breaker: the blow hangs in the air at a sixth of its speed between two frames of the motion, and its crack
/// lies across the flick.
class PlActLandBreaker : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE1,
        SLOW,
        MOVE2,
        END,
    };

    void Move() override
    {
        using namespace fencer_timed_acts;
        CharacterActBase::Move();
        const Ref<CharacterBase> fencer = Character();
        const float frame = fencer->MotionFrame();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::MOVE1; break;
        case RNO::MOVE1:
            if (frame >= LandBreakerSlowFrame)
            {
                fencer->MotionCtrl->MotionSpeed = LandBreakerSlowSpeed;
                Rno = RNO::SLOW;
            }
            break;
        case RNO::SLOW:
            if (frame >= LandBreakerFastFrame)
            {
                fencer->MotionCtrl->MotionSpeed = 1;
                Rno = RNO::MOVE2;
            }
            break;
        case RNO::MOVE2:
            if (fencer->IsMotionEnd())
                Rno = RNO::END;
            break;
        case RNO::END: break;
        }
    }

    void Final() override
    {
        // The act may be broken off during the slow stretch, and the speed belongs to the
        // character's motion control, so it would stay at 0.16.
        Character()->MotionCtrl->MotionSpeed = 1;
        CharacterActBase::Final();
    }

    void OnCreateVfx(const VfxClipList& clips) override
    {
        using namespace fencer_timed_acts;
        CharacterActBase::OnCreateVfx(clips);
        const Vec3 flick = Player()->FlickDir;
        for (const Shared<VfxClip>& clip : clips)
        {
            if (!clip->VfxObject)
                continue;
            // The crack is recognised by the name of its node, so renaming either effect leaves it
            // where its clip put it.
            const std::string& name = clip->VfxObject->GetNode()->Name;
            if (name != "efp_swd01_26" && name != "efp_swd01lite_26")
                continue;
            Vec3 place = Unit->Position;
            // Rounding can push the dot product just past 1 or -1, where acos gives NaN; hence the
            // clamp.
            const float angle =
                engine::RadToDeg * std::acos(std::clamp(engine::Dot(Vec3::Forward, flick), -1.0f, 1.0f));
            // Folds the angle so that forward and backward flicks give 0 and a sideways one gives
            // 1; 45 and 135 degrees both give 0.5.
            const float share = (angle <= 90 ? angle : 180 - angle) / 90;
            // Slides the place along the line square to the flick until its z has shrunk by 0.9 of
            // the share. From z = 10, a flick of (1, 0, 0) with share 1 leaves z at 1; a flick
            // with equal x and z and share 0.5 adds 4.5 to x and leaves z at 5.5. A flick without
            // x would divide by zero, so it keeps the fencer's own position.
            if (flick.x != 0)
                place += Vec3{flick.z, 0, -flick.x} * (-LandBreakerPull * share * place.z) / -flick.x;
            clip->VfxObject->GetNode()->SetPosition(UnitUtil::ToDispPosition(place));
        }
    }

    RNO Rno = RNO::INIT;
};

/// Sword Dancer: nothing can be smashed while the dance lasts, and the fencer stands firm for its end.
class PlActSwordDancer : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Unit->DamageCtrl->Reset();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        using namespace fencer_timed_acts;
        CharacterActBase::Move();
        const float frame = Character()->MotionFrame();
        if (Rno == RNO::INIT)
            Rno = RNO::MOVE;
        else if (Rno == RNO::MOVE && frame >= SwordDancerStandFrame)
        {
            // The passive filter stays on until Final resets it; going to END makes the change
            // happen once.
            Unit->CollisionManager->ChangePushFilterPassive();
            Rno = RNO::END;
        }
        // Stands apart from the state checks because the ban runs on to frame 97, after the state
        // has already reached END.
        if (frame <= SwordDancerGuardFrame)
            ForbidSmashes(*Player());
    }

    void Final() override
    {
        // Without this the passive push filter would outlast the act, also when the dance is
        // broken off after frame 80.
        Unit->CollisionManager->ResetPushFilterPassive();
        CharacterActBase::Final();
    }

    RNO Rno = RNO::INIT;
};

/// Maximum Blade: a strong flick takes the high branch of the flow.
class PlActMaximumBladeFork : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The first Move writes the parameter and a later one ends the act, so the answer is in
        // place before the flow moves on.
        if (Rno == RNO::INIT)
        {
            const Shared<PlayerAdjustParam> tuning = PlayerBase::PlayerAdjustParam();
            // A flick exactly at InputLevel2 counts as strong. Without tuning data the parameter
            // is false, whatever the flick.
            Fsm->SetParameter("ToHigh", tuning && Player()->FlickLevel >= tuning->InputLevel2);
            Rno = RNO::MOVE;
            return;
        }
        EndAction();
    }

    RNO Rno = RNO::INIT;
};

/// Final Attack's first loop, which starts the flurry from a clean blow.
class PlActFinalAttackLoop1 : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Unit->DamageCtrl->Reset();
    }
};

/// Final Attack's second loop: after a while the fencer stands firm against pushes.
class PlActFinalAttackLoop2 : public CharacterActBase
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::MOVE;
        timer = 0;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The wait follows elapsed frames, not the motion's frame, so a motion that starts over
        // does not set it back.
        timer += DeltaTime60;
        if (Rno == RNO::MOVE && timer >= fencer_timed_acts::FinalAttackStandFrames)
        {
            Unit->CollisionManager->ChangePushFilterPassive();
            Rno = RNO::END;
        }
    }

    void Final() override
    {
        // Undoes the change made in Move; it runs whether or not the 40 frames were reached.
        Unit->CollisionManager->ResetPushFilterPassive();
        CharacterActBase::Final();
    }

    RNO Rno = RNO::MOVE;
    float timer = 0;
};

/// Enchant Hell Blaze: what its black flame reaches unguarded catches fire that will not go out.
class PlActSkill1024Attack : public CharacterActBase
{
public:
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        CharacterActBase::OnAttackResult(mine, other);
        // Targets that guard or are not characters are passed over, though the base handling has
        // already run for them.
        if (const Ref<CharacterBase> hit = other.Unit.As<CharacterBase>(); hit && !other.DoGuard())
            hit->ToKokuen();
        return true;
    }
};

REFLECT(PlActTriSlashAttack, CharacterActBase);
REFLECT(PlActLandBreaker, CharacterActBase);
REFLECT(PlActSwordDancer, CharacterActBase);
REFLECT(PlActMaximumBladeFork, CharacterActBase);
REFLECT(PlActFinalAttackLoop1, CharacterActBase);
REFLECT(PlActFinalAttackLoop2, CharacterActBase);
/// Acid Down's cast: the spell's three motions, the pool poured during the last; the act ends with it.
class PlActSkill1028Attack : public PlActSpellBase
{
public:
    enum class RNO
    {
        INITIALIZE,
        WAIT_FOR_MOTION1,
        WAIT_FOR_MOTION2,
        WAIT_TO_BE_KILLED,
    };

    void Init() override
    {
        PlActSpellBase::Init();
        m_RNo = RNO::INITIALIZE;
    }

    void Move() override
    {
        PlActSpellBase::Move();
        // Read after the base Move, so m_RNo matches the phase the spell is in now: MOVE_L gives
        // WAIT_FOR_MOTION2, while MOVE_E and END share WAIT_TO_BE_KILLED.
        switch (BaseRno)
        {
        case BASE_RNO::INIT:
        case BASE_RNO::MOVE_S: m_RNo = RNO::WAIT_FOR_MOTION1; break;
        case BASE_RNO::MOVE_L: m_RNo = RNO::WAIT_FOR_MOTION2; break;
        case BASE_RNO::MOVE_E:
        case BASE_RNO::END: m_RNo = RNO::WAIT_TO_BE_KILLED; break;
        }
        // The end hangs on the base's flag, not on m_RNo, which already reads WAIT_TO_BE_KILLED
        // while the last motion is still playing.
        if (IsMotionEnd)
            EndAction();
    }

    RNO m_RNo = RNO::INITIALIZE;
};

REFLECT(PlActSkill1024Attack, CharacterActBase);
REFLECT(PlActSkill1028Attack, PlActSpellBase);
