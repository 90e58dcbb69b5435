// The warrior's strikes whose movement follows windows of their motion rather than the flick.

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"

namespace motion_timed_strikes
{
// These acts steer their user by writing velocity and friction at set points of the motion. Most
// of them keep a small state machine that `Init` resets and `Move` advances, by motion frame or,
// in the looping strike, by motion end and a timer. The hit callbacks add what depends on the
// victim: spins, a different attack, or a stop. The acts share no state with each other, and an
// act can be cut short, so what it has started and still holds is released in `Final`.
constexpr float LungeFirstFrame = 45;
constexpr float LungeLastFrame = 55;
constexpr float LungeFriction = 0.002f;
constexpr float StrikeFriction = 0.125f;

/// The lunge shared with Blood Sucker: forward at the flick's strength inside the window, braking outside it.
void Lunge(CharacterActBase& act)
{
    CharacterBase& character = *act.Character();
    // Braking is the default and is overridden inside the window, so each call decides anew and
    // needs no memory of the last one. Both ends count: frames 45 and 55 still lunge.
    character.Friction = StrikeFriction;
    if (const float frame = character.MotionFrame(); frame >= LungeFirstFrame && frame <= LungeLastFrame)
    {
        // Written on every call inside the window, so the lunge follows a change of facing, and a
        // velocity cleared by something else comes back on the next call. A flick level of 0 gives
        // no movement.
        character.Velocity =
            character.Forward() * act.ActParam->ActionPhysicsParam.SpeedXZ.Value * act.Player()->FlickLevel;
        character.Friction = LungeFriction;
    }
}
} // namespace motion_timed_strikes

/// Cross Revolver's lunge: every character it hits spins for `float0` frames by `int0` degrees, with an effect; the
/// act ends once its motion has ended and every spin is over.
class PlActCrossRevolverFirstAttack : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        vfx.clear();
        vfx_timer.clear();
        // The same time drives the victim's spin and the effect's timer, so the two run for the
        // same number of frames.
        vfx_time = ActParam->float0;
        angle = ActParam->int0;
    }

    // The timers run down before the end is tested, so the act can end in the very call in which
    // the last spin runs out.
    void Move() override
    {
        CharacterActBase::Move();
        motion_timed_strikes::Lunge(*this);
        bool isOpen = false;
        // Closed entries stay in both vectors with an empty handle, because erasing from one alone
        // would shift the pairing. With a timer of 2 and a step of 1, the second call brings it to
        // 0 and stops the effect.
        for (size_t entry = 0; entry < vfx.size(); ++entry)
        {
            if (vfx_timer[entry] > 0)
                vfx_timer[entry] -= DeltaTime60;
            // A spin that has run out is closed, whether its effect was stopped now or earlier.
            if (vfx_timer[entry] <= 0)
                std::exchange(vfx[entry], nullptr)->Stop();
            else
                isOpen = true;
        }
        // With nothing hit there is no open spin, and the end of the motion alone ends the act.
        if (Character()->IsMotionEnd() && !isOpen)
            EndAction();
        for (const Ref<UnitBase>& enemy : Unit->EnemyUnits())
        {
            // Every enemy, struck or not, is shown exactly at its logical position on each call.
            if (enemy)
                enemy->DispPosition = enemy->Position;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // The spin is given whatever the base answers, and the base's answer is returned
        // unchanged.
        const bool result = CharacterActBase::OnAttack(mine, other);
        if (const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>())
        {
            // The effect hangs under the user's node but runs on the victim's clock and is
            // constrained to the victim's node.
            VfxHandle spin =
                VfxSystem::Instance()->Play("efp_crossrevolver_00", Unit->GetNode(), struck->DeltaTimeCtrl);
            spin->SetConstraintTarget(struck->GetNode());
            vfx.push_back(spin);
            // Pushed together with the handle to keep the indices matched. A character hit twice
            // gets two entries, and the act waits for both.
            vfx_timer.push_back(vfx_time);
            struck->SetSpinUnit(static_cast<float>(angle), vfx_time);
        }
        return result;
    }

    void Final() override
    {
        // The act can be left before the timers have run out, so the effects still playing are
        // stopped here.
        for (VfxHandle& spin : vfx)
            std::exchange(spin, nullptr)->Stop();
        CharacterActBase::Final();
    }

    std::vector<VfxHandle> vfx;
    // Entry n counts down the frames left for entry n of `vfx`.
    std::vector<float> vfx_timer;
    float vfx_time = 0;
    int angle = 0;
};

/// Cross Revolver's follow-up: a boss's weak point takes the pool's second attack, a back the first.
class PlActCrossRevolverSecondAttack : public CharacterActBase
{
public:
    // The attack is exchanged before the base call, so that the base works with the chosen one.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>();
        const Shared<AttackParam> attack = mine.AttackParam();
        if (struck && attack)
        {
            // A weak primitive counts only on a boss-sized character; on others the hit is judged
            // by its direction alone.
            const bool onWeakPoint = struck->IsBossSize() && other.CollisionPrimitive &&
                                     other.CollisionPrimitive->SrcCollisionPrimitive.Weak;
            // A weak point with fewer than two pool entries keeps the original attack. It does not
            // fall back to the back attack, even when struck from behind.
            if (onWeakPoint && attack->AttackParamPool.size() > 1)
                mine.SetAttackParam(attack->AttackParamPool[1]);
            else if (!onWeakPoint && !attack->AttackParamPool.empty() && struck->DamageCtrl->IsBackAttack(other, mine))
                mine.SetAttackParam(attack->AttackParamPool[0]);
        }
        return CharacterActBase::OnAttack(mine, other);
    }
};

/// Full Swing: a lunge from motion frame 45 to 65, at the flick's strength unless the flick is assisted.
class PlActFullSwing : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        LOOP,
        EXIT,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Unit->DamageCtrl->Reset();
        Vfx = nullptr;
        VfxFlag = false;
        Speed = 0;
        Dir = Vec3::Zero;
    }

    void Move() override
    {
        CharacterActBase::Move();
        const float frame = Character()->MotionFrame();
        // A change of state is acted on in the next call: the call that sees frame 45 only moves
        // to START, and the one after it sets the velocity.
        switch (Rno)
        {
        case RNO::INIT:
            if (frame >= LungeFrame)
                Rno = RNO::START;
            break;
        case RNO::START: {
            Rno = RNO::LOOP;
            const Ref<PlayerBase> player = Player();
            // An assisted flick counts as level 1, so the lunge then goes at the plain parameter
            // speed.
            Speed = ActParam->ActionPhysicsParam.SpeedXZ.Value * (player->IsFlickAssist() ? 1 : player->FlickLevel);
            Dir = Character()->Forward();
            // The height is dropped without rescaling, so a tilted facing gives a somewhat slower
            // lunge. Direction and speed are fixed here once and do not follow later turns.
            Dir.y = 0;
            Unit->Velocity = Dir * Speed;
            break;
        }
        case RNO::LOOP:
            // Tested before the exit, so a jump from frame 49 to 65 still plays the swing before
            // the act ends.
            if (frame >= SwingFrame && !VfxFlag)
                PlaySwing();
            if (frame >= ExitFrame)
            {
                Rno = RNO::EXIT;
                Unit->Velocity = Vec3::Zero;
                EndAction();
            }
            break;
        case RNO::EXIT: break;
        }
    }

    void Final() override
    {
        CharacterActBase::Final();
        EndAction();
    }

    RNO Rno = RNO::INIT;
    float Speed = 0;
    Vec3 Dir;
    VfxHandle Vfx;
    bool VfxFlag = false;

private:
    static constexpr float LungeFrame = 45;
    static constexpr float SwingFrame = 50;
    static constexpr float ExitFrame = 65;

    void PlaySwing()
    {
        // Set before the checks, so a missing effect is not looked for again on each call.
        VfxFlag = true;
        // The swing is the second entry of the slot; without it the lunge goes on with no effect
        // from here.
        const auto& effects = ActParam->Motion0.Vfx;
        if (effects.size() < 2 || !effects[1])
            return;
        Vfx = VfxSystem::Instance()->Play(effects[1]->VfxName, Unit->GetNode(), Unit->DeltaTimeCtrl);
        Vfx->SetConstraintTarget(Unit->FindTransform("Root"));
        Vfx->IgnoreParentRotation = true;
        Vfx->IgnoreParentScale = true;
        // The parent's rotation is ignored, so the unit's facing is given as an offset instead,
        // without its pitch.
        Vec3 facing = UnitUtil::ToDispRotation(Unit->Rotation, 1).EulerAngles();
        facing.x = 0;
        Vfx->RotationOffset = Quat::Euler(facing);
    }
};

/// Blaze Rush: a first blow, a slow rush, a charge standing still and a finishing leap, by motion frame.
class PlActBlazeRushAttack : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        FIRSTATTACK,
        RUSH,
        CHARGE,
        FINISH,
        END,
    };

    // These are the last frames of each phase, tested with "greater than": frame 40 still belongs
    // to the first blow.
    static constexpr float FRAME_END_FIRSTATTACK = 40;
    static constexpr float FRAME_END_RUSH = 100;
    static constexpr float FRAME_END_CHARGE = 140;
    static constexpr float FRAME_END_FINISH = 145;
    static constexpr float SPEED_FIRSTATTACK = 0;
    static constexpr float SPEED_RUSH = 0.01f;
    static constexpr float SPEED_FINISH = 0.5f;

    void Init() override
    {
        CharacterActBase::Init();
        m_RNo = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        const float frame = Character()->MotionFrame();
        // One phase at most is passed in a call, so a jump from frame 39 to 101 goes through RUSH
        // before it reaches CHARGE in the next call.
        switch (m_RNo)
        {
        case RNO::INIT: Step(SPEED_FIRSTATTACK, RNO::FIRSTATTACK); break;
        case RNO::FIRSTATTACK:
            if (frame > FRAME_END_FIRSTATTACK)
                Step(SPEED_RUSH, RNO::RUSH);
            break;
        case RNO::RUSH:
            if (frame > FRAME_END_RUSH)
                Step(0, RNO::CHARGE);
            break;
        case RNO::CHARGE:
            if (frame > FRAME_END_CHARGE)
                Step(SPEED_FINISH, RNO::FINISH);
            break;
        case RNO::FINISH:
            if (frame > FRAME_END_FINISH)
                Step(0, RNO::END);
            break;
        case RNO::END: break;
        }
    }

    RNO m_RNo = RNO::INIT;

private:
    // The velocity is written once, as a phase begins, from the facing at that moment; turning
    // during the phase does not bend the path.
    void Step(float speed, RNO next)
    {
        Unit->Velocity = Character()->Forward() * speed;
        m_RNo = next;
    }
};

/// Full Metal Impact: a strike that loops for `float3` frames, striking afresh each loop, while the user takes half
/// damage.
class PlActFullMetalImpact : public CharacterActBase
{
public:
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
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        // Spends one call, so that the end of the motion is first tested in the call after.
        case RNO::INIT: Rno = RNO::START; break;
        case RNO::START:
            if (Character()->IsMotionEnd())
            {
                Rno = RNO::LOOP;
                PlayMotionSlot(ActParam->Motion1);
                SetMotionParam(ActParam->Motion1);
                // At least one frame of looping is kept, even if the parameter is 0 or negative.
                Timer = std::max(ActParam->float3, 1.0f);
            }
            break;
        case RNO::LOOP:
            Timer -= DeltaTime60;
            // The timer is tested before the loop end, so when both fall in one call the finishing
            // blow starts and no further loop is armed.
            if (Timer <= 0)
            {
                Rno = RNO::EXIT;
                // The finishing blow brings its own swing and sound, as each loop does.
                PlayMotionSlot(ActParam->Motion2);
                SetMotionParam(ActParam->Motion2);
            }
            else if (Character()->IsMotionLoopEnd())
            {
                // Only the collision sequence and the motion parameters are renewed, from frame 0;
                // the looping motion itself is not restarted.
                Unit->CollisionManager->SetCollisionSequence(ActParam->Motion1.CollisionSequence, 0);
                SetMotionParam(ActParam->Motion1);
            }
            break;
        case RNO::EXIT:
            if (Character()->IsMotionEnd())
            {
                Rno = RNO::END;
                IsMotionEnd = true;
            }
            break;
        case RNO::END: EndAction(); break;
        }
    }

    bool OnPreDamage(HitInfo& mine, HitInfo& other) override
    {
        const bool result = CharacterActBase::OnPreDamage(mine, other);
        // Multiplied after the base call, so a factor already there is kept: 0.8 becomes 0.4.
        Unit->DamageCtrl->EveryDamage *= DamageTaken;
        return result;
    }

    RNO Rno = RNO::INIT;
    bool IsMotionEnd = false;
    float Timer = 0;

private:
    static constexpr float DamageTaken = 0.5f;
};

/// A strike whose hits stop its user's slide.
class PlActTekken : public CharacterActBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = CharacterActBase::OnAttack(mine, other);
        // Set on every hit, even when the base returns false.
        Unit->Friction = 1;
        return result;
    }
};

REFLECT(PlActCrossRevolverFirstAttack, CharacterActBase, FIELDS(vfx_timer));
REFLECT(PlActCrossRevolverSecondAttack, CharacterActBase);
REFLECT(PlActFullSwing, CharacterActBase);
REFLECT(PlActBlazeRushAttack, CharacterActBase);
REFLECT(PlActFullMetalImpact, CharacterActBase);
REFLECT(PlActTekken, CharacterActBase);
