// The shield knight's everyday acts: its entry, the dash and the strike, the guard, the turn toward the players and
// the back jump that leads into a special.
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em007/Em007Act.h"
#include "battle/enemy/boss/em007/Em007Moves.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/math/MathExt.h"

// Carries the knight through its entry, dash, strike, guard, turn and back jump, with three small
// helpers for moving it and fetching sequences. Each act advances by its Step number, and either
// writes the next situation or ends and leaves the situation as it was. The situation also carries
// meaning between acts: a long dash leaves ATTACK_DASH in place so that the strike after it knows
// to slide. The timer on the knight is shared, so an act that measures time zeroes it in its first
// step; the entry counts it in frames, the dash in seconds. A negative distance moves the knight
// backward, which is how the jump uses the first helper.
void em007_moves::Step(Em007& knight, float distance)
{
    knight.Position += MathExt::GetAxisZ(knight.Rotation).Normalized() * distance;
}

// Gives null for an index past the end of the pool, so callers test the result before they start a
// sequence.
Shared<CollisionSequence> em007_moves::PooledCollision(const CharacterActBase& act, size_t index)
{
    const auto& pool = act.ActParam->CollisionSequencePool;
    return index < pool.size() ? pool[index] : nullptr;
}

// Bounds-checked like the collision lookup: an index past the end gives null.
Shared<ShlSequence> em007_moves::SpawnEntry(const CharacterActBase& act, size_t index)
{
    return index < act.ActParam->Shl.size() ? act.ActParam->Shl[index] : nullptr;
}

/// The knight's entrance: it takes up its glows and makes the shield that it may later drop.
class Em007ActInit : public Em007Act
{
    static constexpr float headDispTimer = 30; ///< Frames until the head lights up.

    void Advance() override
    {
        if (Step == 0)
        {
            Em->ActTimer = 0;
            Em->createShieldEyeVfx();
            Em->createSwordVfx();
            // A shield object that already exists is not made a second time. Light takes entry 1
            // and dark entry 0; a knight of another element gets none.
            if (!ActParam->Shl.empty() && !Em->brokenShieldShl)
            {
                if (Em->Element() == ElementID::ELEMENT::LIGHT)
                    Em->CreateShieldShl(em007_moves::SpawnEntry(*this, 1));
                else if (Em->Element() == ElementID::ELEMENT::DARK)
                    Em->CreateShieldShl(em007_moves::SpawnEntry(*this, 0));
            }
            NextStep();
        }
        else if (Step == 1)
        {
            Em->ActTimer += DeltaTime60;
            if (Em->ActTimer > headDispTimer)
            {
                Em->createHeadVfx();
                Finish();
            }
        }
    }
};

/// Runs at the target until near enough to strike; gives up after a while.
class Em007ActDashLoop : public Em007Act
{
    static constexpr float GiveUp = 5; ///< Seconds.

    // Speed and reach are fixed once, so anger that begins or ends during the run changes neither.
    // An angry knight on a short dash runs at 8 but still closes to 3; a long dash runs at 8 and
    // stops at 6.2.
    void Init() override
    {
        Em007Act::Init();
        const bool isLong = Em->NowSituation == Em007Situation::ATTACK_DASH;
        speed = Em->IsAnger || isLong ? Em007::angerspeed : Em007::movespeed;
        atkdist = isLong ? Em007::ToAtk2Dist : Em007::ToAtkDist;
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
            const bool isLong = Em->NowSituation == Em007Situation::ATTACK_DASH;
            // A missing target counts as arrival, and testing it first keeps the distance from
            // being read through an empty reference.
            if (!target || engine::Distance(Em->Position, target->Position) <= atkdist)
            {
                // Moves past the last handled step, so that further calls of Advance do nothing.
                // Only the short dash writes ATTACK; the long one just ends, as the strike still
                // has to read ATTACK_DASH.
                NextStep();
                Em->SetIsInDown(false);
                if (isLong)
                    EndAction();
                else
                    Em->SetSituation(Em007Situation::ATTACK, true);
            }
            else if (Em->ActTimer > GiveUp)
            {
                // Ends without asking for the strike. By then a short dash at speed 4 has covered
                // about 20 units.
                Finish();
            }
            else
            {
                // Turning comes before the step, so the knight moves along its new facing. The
                // turn rate is 0.15 on a short dash and 0.225 on a long one.
                TurnToTarget(target, Em007::MoveRotRate * (isLong ? 1.5f : 1.0f));
                em007_moves::Step(*Em, speed * DeltaTimeSec);
            }
        }
    }

    float speed = 0;
    float atkdist = 0;
};

/// The sword strike; after a long dash the knight slides on into it.
class Em007ActAtk : public Em007Act
{
    static constexpr float SlideFrames = 45;

    void Init() override
    {
        Em007Act::Init();
        ActTimer = 0;
        AttackSuccess = false;
        // The strike's reach lies slightly to the side, at -0.44 across and 6.2 ahead, about 4
        // degrees off the centre line. Turning the aim by that angle brings this point, not the
        // knight's middle, onto the target. The factor 1000 puts the aim point far away, so
        // sliding hardly changes its direction.
        const Quat toReach = Quat::FromTo({-0.44f, 0, 6.2f}, Vec3::Forward);
        if (const Ref<UnitBase> target = Em->TargetUnit())
            TargetPos = Em->Position + toReach * (target->Position - Em->Position) * 1000;
        else
            TargetPos = Em->Position + toReach * (-Em->Position).Normalized();
        // The sign of y tells on which side the aim lies: facing +Z with the aim toward +X gives a
        // negative y, and so +10 in the turn below. It is taken once, so the sign cannot flip
        // while the knight turns.
        Cross2 = engine::Cross(TargetPos - Em->Position, MathExt::GetAxisZ(Em->Rotation));
    }

    void Advance() override
    {
        ActTimer += DeltaTime60;
        // The slide depends on time and situation, not on Step, so it goes on while the knight
        // turns and after.
        if (ActTimer <= SlideFrames && Em->NowSituation == Em007Situation::ATTACK_DASH)
            em007_moves::Step(*Em, Em007::movespeed * DeltaTimeSec);
        if (Step == 0)
        {
            // Without a target, or once a blow has landed, the turn is cut short and the act only
            // waits for its motion to end.
            const bool isTurning = Em->TargetUnit() && !AttackSuccess;
            if (!isTurning || TurnToTarget(TargetPos, 0.2f, Cross2.y > 0 ? -10.0f : 10.0f))
                NextStep();
        }
        else if (Step == 1 && FollowMotionEnd())
        {
            EndAction();
        }
    }

    // Only notes the hit, which stops the turning, and leaves the outcome to the base class.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        AttackSuccess = true;
        return Em007Act::OnAttack(mine, other);
    }

    float ActTimer = 0;
    bool AttackSuccess = false;
    Vec3 Cross2;
    Vec3 TargetPos;
};

/// A guarded blow: the knight stands firm, and a charged light knight answers with thunder.
class Em007ActGuard : public Em007Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            VfxSystem::Instance()->Play("efp_bossbackward_00", Em->GetNode());
            NextStep();
        }
        else if (Step == 1)
        {
            // A knight counts as light by its element or by the way it appeared. The answer needs
            // more than 100 points: 100 gives none, 101 does. It starts at the collision manager's
            // current frame, and just once, as the step moves on either way.
            const bool isLight =
                Em->Element() == ElementID::ELEMENT::LIGHT || Em->AppearType == WaveUnitAppearType::Em007Light;
            if (isLight && Em->ThunderPoint > 100)
            {
                if (const auto thunder = em007_moves::PooledCollision(*this, 0))
                    Em->CollisionManager->SetCollisionSequence(thunder, Em->CollisionManager->CurrentFrame);
            }
            NextStep();
        }
        else if (Step == 2 && FollowMotionEnd())
        {
            EndAction();
        }
    }
};

/// Turns to face the most players at once before the knight's next think.
class Em007ActRotate : public Em007Act
{
    static constexpr float GroupAngle = 50;

    void Init() override
    {
        Em007Act::Init();
        if (Em->AppearType == WaveUnitAppearType::Em007NoRotate)
            ContinuousMotionPlaySet();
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
            // A knight that must not rotate passes at once, without calling LookManyPlayers, which
            // would turn it. For others that call is repeated each frame, as it turns only one
            // step at a time.
            if (Em->AppearType == WaveUnitAppearType::Em007NoRotate || Em->LookManyPlayers(*this, GroupAngle))
            {
                Em->SetSituation(Em007Situation::IDLE, true);
                Finish();
            }
        }
    }
};

// The take-off does not move the knight; it waits for the motion to end, and the travel belongs to
// the loop.
class Em007ActJumpStart : public Em007Act
{
    void Advance() override
    {
        if (Step == 0)
            NextStep();
        else if (Step == 1 && FollowMotionEnd())
            EndAction();
    }
};

class Em007ActJumpLoop : public Em007Act
{
    void Advance() override
    {
        if (Step == 0)
        {
            Em->ActTimer = 0;
            NextStep();
        }
        else if (Step == 1)
        {
            // Moves backward along the facing at 9 units a second, so half a second of the loop
            // covers 4.5 units.
            em007_moves::Step(*Em, -Em007::jumpspeed * DeltaTimeSec);
            if (FollowMotionEnd())
                EndAction();
        }
    }
};

/// Lands from the back jump and goes on into the shield throw when it was planned and the shield is at hand, else
/// into the sword throw.
class Em007ActJumpEnd : public Em007Act
{
protected:
    // Called every frame until the landing motion ends, with a slight backward drift of 0.09 units
    // a second. The caller works out toShield beforehand, so clearing sp02Flag here cannot change
    // the choice; it keeps the plan from reaching a later jump.
    void Land(bool toShield)
    {
        em007_moves::Step(*Em, -Em007::jumpspeed * 0.01f * DeltaTimeSec);
        if (!Em->IsMotionEnd())
            return;
        NextStep();
        Em->SetSituation(toShield ? Em007Situation::SKILL2 : Em007Situation::SKILL1, true);
        Em->sp02Flag = false;
        EndAction();
    }

private:
    void Advance() override
    {
        if (Step == 0)
        {
            Em->ActTimer = 0;
            NextStep();
        }
        else if (Step == 1)
        {
            // Both are read at the landing, so a knight that lost its shield during the jump
            // throws the sword instead.
            Land(Em->isShield && Em->sp02Flag);
        }
    }
};

/// The light knight lands with thunder about it, and always throws its sword.
class Em007ActLightJumpEnd : public Em007ActJumpEnd
{
    void Advance() override
    {
        if (Step == 0)
        {
            Em->ActTimer = 0;
            NextStep();
        }
        else if (Step == 1)
        {
            if (!ActParam->CollisionSequencePool.empty() && Em->ThunderPoint > 100)
            {
                // Entry 0 serves 101 to 200 points and entry 1 anything above. If the pool has
                // only one entry, the lookup gives null at the higher level and no thunder starts.
                if (const auto thunder = em007_moves::PooledCollision(*this, Em->ThunderPoint <= 200 ? 0 : 1))
                    Em->CollisionManager->SetCollisionSequence(thunder, Em->CollisionManager->CurrentFrame,
                                                               CollisionManager::UID_OVERRIDE::FORCE_KEEP);
            }
            NextStep();
        }
        else if (Step == 2)
        {
            Land(false);
        }
    }
};

REFLECT(Em007ActInit, CharacterActBase);
REFLECT(Em007ActDashLoop, CharacterActBase);
REFLECT(Em007ActAtk, CharacterActBase);
REFLECT(Em007ActGuard, CharacterActBase);
REFLECT(Em007ActRotate, CharacterActBase);
REFLECT(Em007ActJumpStart, CharacterActBase);
REFLECT(Em007ActJumpLoop, CharacterActBase);
REFLECT(Em007ActJumpEnd, CharacterActBase);
REFLECT(Em007ActLightJumpEnd, CharacterActBase);
