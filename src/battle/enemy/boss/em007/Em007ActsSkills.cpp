// The knight's three specials, each announced a turn ahead: the sword throw, the shield throw that rebounds round the
// walls, and the light knight's thunder circle in the middle of the arena.
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em007/Em007Act.h"
#include "battle/enemy/boss/em007/Em007Moves.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"

namespace em007_skills
{
using Situation = Em007Situation;

/// The start of an announced special: the knight stands up, names the special and, for some, takes its target.
class SignStart : public Em007Act
{
protected:
    // Called from a derived Init after the base one. With targetsFarthest false the knight keeps
    // the target it already has.
    void Begin(Situation situation, bool targetsFarthest)
    {
        Em->SetIsInDown(false);
        Em->SetSituation(situation, true);
        if (targetsFarthest)
            Em->SetTargetUnit(FindFarthestPlayer());
    }
};

/// The wait of an announced special: lays the marks, hands the turn over and keeps the marks until its next turn.
class SignLoop : public Em007Act
{
protected:
    // Called in the first step and again whenever the marks have run out, so an override must bear
    // being called several times in one wait.
    virtual void Mark() = 0;

    void Advance() override
    {
        if (Step == 0)
        {
            Mark();
            NextStep();
        }
        else if (Step == 1)
        {
            // The step moves on before the turn is handed over, so the handover happens once and
            // the act is already in its waiting step when the turn changes.
            NextStep();
            Em->ChangeTurnByTime();
        }
        else if (Step == 2)
        {
            // Marks that have gone during the wait are laid again, so the warning stays up until
            // the knight is ready to act.
            if (Em->GetVfxTargetNum() == 0)
                Mark();
            if (Em->IsReady())
                NextStep();
        }
        else if (Step == 3)
        {
            Finish();
        }
    }
};

// A wind-up with no work of its own: nothing here advances Step, and the end of the motion is what
// finishes it. The derived acts add the situation of their special.
class AtkStart : public Em007Act
{
protected:
    void Advance() override
    {
        if (Step == 0 && Em->IsMotionEnd())
            Finish();
    }
};
} // namespace em007_skills

class Em007ActSp01SignStart : public em007_skills::SignStart
{
    void Init() override
    {
        SignStart::Init();
        Begin(Em007Situation::SKILL1, true);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            const Ref<UnitBase> target = Em->TargetUnit();
            // With no target the turn counts as done, so losing the player cannot hold the knight
            // in this step. The null test must stay first, as TurnToTarget is given the target.
            if (!target || TurnToTarget(target, Em007::MoveRotRate))
                NextStep();
        }
        else if (Step == 1 && Em->IsMotionEnd())
        {
            Finish();
        }
    }
};

// Repeats the situation of the start but picks no target, so the farthest player chosen there
// stays the one aimed at.
class Em007ActSp01SignLoop : public em007_skills::SignLoop
{
    void Init() override
    {
        SignLoop::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em007Situation::SKILL1, true);
    }

    void Mark() override { Em->SetVfxTargetSp1(); }
};

class Em007ActSp01AtkStart : public em007_skills::AtkStart
{
    void Init() override
    {
        AtkStart::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em007Situation::SKILL1, true);
    }
};

/// The sword flies; the sword itself ends this act as it comes back.
class Em007ActSp01AtkLoop : public Em007Act
{
    void Init() override
    {
        Em007Act::Init();
        // Counted down by DeltaTime60, so Sp01LoopTime is in frames. When it runs out the act
        // finishes by itself, whether or not the sword has ended it earlier.
        Em->AttackTimer = Em->Sp01LoopTime;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            // The sword in the hand is hidden in the same step that sends the flying one from
            // R_Weapon, so the two are not seen together. Em007ActSp01AtkEnd shows it again.
            Em->DispSword(false);
            if (!ActParam->Shl.empty())
                Em->SetShlSp01(ActParam->Shl[0], "R_Weapon");
            NextStep();
        }
        else if (Step == 1)
        {
            Em->AttackTimer -= DeltaTime60;
            if (Em->AttackTimer <= 0)
                NextStep();
        }
        else if (Step == 2)
        {
            Finish();
        }
    }
};

class Em007ActSp01AtkEnd : public Em007Act
{
    void Final() override
    {
        // A special that ends with no thunder left asks for the special charge. Em007ActChargeFork
        // reads this flag and clears it. At 0 points the flag is set; at 1 it is not.
        if (Em->ThunderPoint == 0)
            Em->SetFlag(EM007LIGHT_FLAGS::SP_CHARGE);
        Em007Act::Final();
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->DispSword(true);
            NextStep();
        }
        else if (Step == 1 && Em->IsMotionEnd())
        {
            Finish();
        }
    }
};

/// Turns to the shield throw's target, when it stands far off the knight's facing.
class Em007ActSp02Rotate : public Em007Act
{
    static constexpr float TurnRate = 0.07f;
    static constexpr float LeastAngle = 10;

    void Init() override
    {
        Em007Act::Init();
        Em->SetSituation(Em007Situation::IDLE, true);
        const Ref<UnitBase> target = Em->TargetUnit();
        // Decided once, on entry. A target 8 to either side is within LeastAngle and needs no
        // turn; one at 25 does. If the target moves later, the decision stands.
        rot = target && std::abs(Em->YawTo(target->Position - Em->Position)) > LeastAngle;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            Em->ActTimer = 0;
            NextStep();
        }
        else if (Step == 1)
        {
            Em->ActTimer += DeltaTimeSec;
            const Ref<UnitBase> target = Em->TargetUnit();
            // Passes at once when no turn is needed or the target is lost; otherwise it holds
            // until the turn is complete. SKILL2 is set here, and the situation stays IDLE while
            // the knight is still turning.
            if (!rot || !target || TurnToTarget(target, TurnRate))
            {
                Em->SetSituation(Em007Situation::SKILL2, true);
                Finish();
            }
        }
    }

    bool rot = false;
};

/// Aims the shield so that it leaves the hand toward the target.
class Em007ActSp02SignStart : public Em007Act
{
    void Init() override
    {
        Em007Act::Init();
        // The launch direction lies about 1.4 degrees off forward, toward +x (0.105 across for
        // 4.332 ahead). This rotation carries it onto forward, so applying it to the direction of
        // the target gives a facing turned 1.4 degrees the other way. With that facing the launch
        // direction points at the target itself.
        const Quat toLaunch = Quat::FromTo({0.105f, 0, 4.332f}, Vec3::Forward);
        const Ref<UnitBase> target = Em->TargetUnit();
        // Without a target the shield is aimed at the world origin.
        const Vec3 toward = target ? (target->Position - Em->Position).Normalized() : (-Em->Position).Normalized();
        TargetPos = Em->Position + toLaunch * toward;
        // The sign of y tells on which side the aim point lies. Facing +z with the aim point
        // toward +x, y is negative and Advance passes 10; toward -x it is positive and Advance
        // passes -10. It is taken once, so the side cannot flip while the knight turns.
        Cross2 = engine::Cross(TargetPos - Em->Position, MathExt::GetAxisZ(Em->Rotation));
        Em->SetIsInDown(false);
        Em->SetSituation(Em007Situation::SKILL2, true);
        // Cleared before each throw, so that a value left by an earlier one does not carry over.
        Em->sp02Flag = false;
    }

    void Advance() override
    {
        if (Step == 0)
        {
            if (TurnToTarget(TargetPos, 0.1f, Cross2.y > 0 ? -10.0f : 10.0f))
                NextStep();
        }
        else if (Step == 1 && Em->IsMotionEnd())
        {
            Finish();
        }
    }

    Vec3 TargetPos;
    Vec3 Cross2;
};

class Em007ActSp02SignLoop : public em007_skills::SignLoop
{
    void Init() override
    {
        SignLoop::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em007Situation::SKILL2, true);
    }

    void Mark() override { Em->SetVfxTargetSp2(); }
};

class Em007ActSp02AtkStart : public em007_skills::AtkStart
{
    void Init() override
    {
        AtkStart::Init();
        Em->SetIsInDown(false);
        Em->SetSituation(Em007Situation::SKILL2, true);
    }
};

/// The shield is out. This act waits for it: the shield ends it as it comes home.
class Em007ActSp02AtkLoop : public Em007Act
{
    // Counted from the moment the act starts. Once it has passed, Step is 2.
    static constexpr float LeastWait = 80; ///< Frames.

    void Init() override
    {
        Em007Act::Init();
        Em->AttackTimer = LeastWait;
    }

    // Step 2 has no branch here, so unlike the sword's loop this act does not finish by itself.
    // Reaching Step 2 only shows that LeastWait has passed.
    void Advance() override
    {
        if (Step == 0)
        {
            // Hidden as the thrown shield leaves L_Weapon; Em007ActSp02AtkEnd shows it again.
            Em->DispShield(false);
            if (!ActParam->Shl.empty())
                Em->SetShlSp02(ActParam->Shl[0], "L_Weapon");
            NextStep();
        }
        else if (Step == 1)
        {
            Em->AttackTimer -= DeltaTime60;
            if (Em->AttackTimer <= 0)
                NextStep();
        }
    }
};

class Em007ActSp02AtkEnd : public Em007Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            Em->DispShield(true);
            // The eye effect is made anew once the shield is back in the hand.
            Em->createShieldEyeVfx();
            NextStep();
        }
        else if (Step == 1 && Em->IsMotionEnd())
        {
            Finish();
        }
    }
};

class Em007ActSp03SignStart : public em007_skills::SignStart
{
    void Init() override
    {
        SignStart::Init();
        Begin(Em007Situation::SKILL3, true);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1)
        {
            // Turns a little on each frame of this step, the last one included. The end of the
            // motion closes the act, not the end of the turn.
            Em->TurnToFront(0.1f, 0);
            if (Em->IsMotionEnd())
                Finish();
        }
    }
};

// Unlike the other two waits this one does not build on SignLoop: the circle is marked once, in
// Init, and is not laid again while the knight waits.
class Em007ActSp03SignLoop : public Em007Act
{
    void Init() override
    {
        Em007Act::Init();
        // 200 points still give the small circle of 7, and 201 the wide one of 8. Em007ActSp03Atk
        // tests the same limit twice, for its collision and for its effect; change all three
        // together, or the mark will not match the blast.
        CircleSize = Em->ThunderPoint <= 200 ? 7.0f : 8.0f;
        Em->SetIsInDown(false);
        Em->SetSituation(Em007Situation::SKILL3, true);
        Em->SetVfxTargetSp3(CircleSize);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1)
        {
            NextStep();
            Em->ChangeTurnByTime();
        }
        else if (Step == 2 && Em->IsReady())
        {
            NextStep();
        }
        else if (Step == 3)
        {
            Finish();
        }
    }

    float CircleSize = 7;
};

/// Walks to the middle of the arena before the discharge.
class Em007ActSp03Move : public Em007Act
{
    static constexpr float Arrival = 0.5f;
    static constexpr float GiveUp = 7; ///< Seconds.

    void Init() override
    {
        Em007Act::Init();
        speed = Em007::movespeed;
        // The spot is given in display coordinates, so it must be converted before it can be
        // compared with Em->Position.
        TargetPos = UnitUtil::FromDispPosition({0, 0, 2});
    }

    void Advance() override
    {
        // Measured before this frame's step, so an arrival is noticed on the frame after the step
        // that brought the knight close enough.
        const float distance = engine::Distance(Em->Position, TargetPos);
        if (Step == 0)
        {
            Em->ActTimer = 0;
            NextStep();
        }
        else if (Step == 1)
        {
            Em->ActTimer += DeltaTimeSec;
            if (distance <= Arrival)
            {
                Em->SetIsInDown(false);
                Finish();
            }
            else if (Em->ActTimer > GiveUp)
            {
                // After seven seconds the act finishes from wherever the knight stands, so a
                // blocked path cannot hold up the special.
                Finish();
            }
            else
            {
                TurnToTarget(TargetPos, Em007::MoveRotRate * 1.5f);
                // The step is capped at the distance left. With 0.6 to go and a step of 0.8 the
                // knight moves 0.6, and does not overshoot the spot and turn back.
                em007_moves::Step(*Em, std::min(speed * DeltaTimeSec, distance));
            }
        }
    }

    float speed = 0;
    Vec3 TargetPos;
};

/// The thunder circle goes off around the knight.
class Em007ActSp03Atk : public Em007Act
{
    static constexpr float BurstFrame = 60;

    void Init() override
    {
        Em007Act::Init();
        ActTimer = 0;
    }

    void Final() override
    {
        if (Em->ThunderPoint == 0)
            Em->SetFlag(EM007LIGHT_FLAGS::SP_CHARGE);
        Em007Act::Final();
    }

    void Advance() override
    {
        // This is the act's own timer, not Em->ActTimer. It runs from the first Advance through
        // every step, so BurstFrame is measured from the start of the act.
        ActTimer += Em->DeltaTime60();
        if (Step == 0)
        {
            NextStep();
        }
        else if (Step == 1)
        {
            // Above 200 points the pooled collision replaces the running one. It is given the
            // current frame, so it takes up where the motion stands and does not begin again from
            // zero. At 200 or fewer the running sequence stays.
            if (Em->ThunderPoint > 200)
            {
                if (const auto wider = em007_moves::PooledCollision(*this, 0))
                    Em->CollisionManager->SetCollisionSequence(wider, Em->CollisionManager->CurrentFrame);
            }
            NextStep();
        }
        else if (Step == 2 && ActTimer >= BurstFrame)
        {
            // Drawn at 2.3 up to 200 points and at 3.0 above. The points are read at the burst
            // itself, not remembered from the sign.
            const float scale = Em->ThunderPoint <= 200 ? 2.3f : 3.0f;
            // Play may return no effect. The step moves on all the same, so the act still ends
            // with its motion.
            if (const VfxHandle circle = VfxSystem::Instance()->Play("efp_em007thundercircle_00", Em->GetNode()))
            {
                circle->PositionOffset = {0, 0, 3};
                circle->IgnoreParentScale = true;
                circle->ScaleOffset = Vec3::One * scale;
            }
            NextStep();
        }
        else if (Step == 3 && Em->IsMotionEnd())
        {
            Finish();
        }
    }

    // In frames, not seconds.
    float ActTimer = 0;
};

REFLECT(Em007ActSp01SignStart, CharacterActBase);
REFLECT(Em007ActSp01SignLoop, CharacterActBase);
REFLECT(Em007ActSp01AtkStart, CharacterActBase);
REFLECT(Em007ActSp01AtkLoop, CharacterActBase);
REFLECT(Em007ActSp01AtkEnd, CharacterActBase);
REFLECT(Em007ActSp02Rotate, CharacterActBase);
REFLECT(Em007ActSp02SignStart, CharacterActBase);
REFLECT(Em007ActSp02SignLoop, CharacterActBase);
REFLECT(Em007ActSp02AtkStart, CharacterActBase);
REFLECT(Em007ActSp02AtkLoop, CharacterActBase);
REFLECT(Em007ActSp02AtkEnd, CharacterActBase);
REFLECT(Em007ActSp03SignStart, CharacterActBase);
REFLECT(Em007ActSp03SignLoop, CharacterActBase);
REFLECT(Em007ActSp03Move, CharacterActBase);
REFLECT(Em007ActSp03Atk, CharacterActBase);
