// The light knight's charges of thunder at the start of its turn, and the light attacks that spend it.
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em007/Em007Act.h"
#include "battle/enemy/boss/em007/Em007Moves.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace em007_thunder_acts
{
/// The name of an effect of the state's first motion, or none.
std::string MotionEffect(const CharacterActBase& act, size_t index)
{
    // An index past the list and an empty slot both give an empty name, so callers need not check
    // the motion's data first.
    const auto& effects = act.ActParam->Motion0.Vfx;
    return index < effects.size() && effects[index] ? effects[index]->VfxName : std::string{};
}

VfxHandle PlayOnJoint(const Em007& knight, const CharacterActBase& act, size_t index, const std::string& joint)
{
    // Returns null when the motion has no such effect. Callers that keep the handle test it before
    // they drop it.
    const std::string name = MotionEffect(act, index);
    return name.empty() ? nullptr : knight.PlayAttached(name, joint, Vec3::One);
}

/// The turn's charge, cut short while the thunder is broken.
class Charge : public Em007Act
{
protected:
    virtual void Charging() = 0;

    // While the thunder is broken, Charging is not reached, so the turn gives no points. On the
    // first such frame Step jumps to 3, past the steps 0 to 2 that the derived charges use, and
    // the act ends. On later frames Step is already 3, so the motion and the ending are not asked
    // for again.
    void Advance() override
    {
        if (Em->FixThunderPointZero)
        {
            if (Step < 3)
            {
                Step = 3;
                Em->SetMotion("fw", 0, -1);
                EndAction();
            }
            return;
        }
        Charging();
    }

    // Frames spent in Step 1 of the derived charge; it stands still in the other steps.
    float dispTimer = 0;
};
} // namespace em007_thunder_acts

// Gives the points at once and shows the flash 70 frames later. Em007ActChargeFw does it the other
// way round: effect first, points after 30 frames. If that one is cut short before then, it brings
// nothing.
class Em007ActCharge : public em007_thunder_acts::Charge
{
    static constexpr float FlashFrame = 70;

    void Charging() override
    {
        if (Step == 0)
        {
            NextStep();
            Em->ChangeThunderPoint(Em007PointType::TURN_ENTER);
        }
        else if (Step == 1)
        {
            dispTimer += DeltaTime60;
            if (dispTimer >= FlashFrame)
            {
                NextStep();
                em007_thunder_acts::PlayOnJoint(*Em, *this, 0, "Trans");
            }
        }
        else if (Step == 2 && Em->IsMotionEnd())
        {
            Finish();
        }
    }
};

class Em007ActChargeFw : public em007_thunder_acts::Charge
{
    static constexpr float ChargeFrame = 30;

    void Charging() override
    {
        if (Step == 0)
        {
            NextStep();
            em007_thunder_acts::PlayOnJoint(*Em, *this, 0, "Trans");
        }
        else if (Step == 1)
        {
            dispTimer += DeltaTime60;
            if (dispTimer >= ChargeFrame)
            {
                NextStep();
                Em->ChangeThunderPoint(Em007PointType::TURN_ENTER);
            }
        }
        else if (Step == 2)
        {
            // Does not wait for the motion, as Em007ActCharge does; it finishes on the frame after
            // the points are given.
            Finish();
        }
    }
};

/// Decides in one frame whether the special charge comes next.
class Em007ActChargeFork : public Em007Act
{
    void Advance() override
    {
        if (Step != 0)
            return;
        // All three must hold: the charge was asked for, the points are at 200 or fewer, and the
        // shield is in hand.
        if (Em->HasFlag(EM007LIGHT_FLAGS::SP_CHARGE) && Em->ThunderPoint <= 200 && Em->isShield)
            Em->Fsm->SetParameter("ToSpCharge", true);
        // Cleared whatever the answer, so a refused request does not wait for a later turn. With
        // the flag set and 250 points there is no special charge, and the request is gone.
        Em->ClearFlag(EM007LIGHT_FLAGS::SP_CHARGE);
        Finish();
    }
};

/// The special charge: it thaws broken thunder, and fills it once at half and once at three tenths of the knight's
/// life.
class Em007ActSpCharge : public Em007Act
{
    static constexpr float ChargeFrame = 70;

    void Init() override
    {
        Em007Act::Init();
        // Thawed on entry, well before Step 1 changes the points.
        Em->FixThunderPointZero = false;
        ActTimer = 0;
        // The fork raised this parameter to get here. It is lowered again so that the same request
        // does not lead into the special charge twice.
        Em->Fsm->SetParameter("ToSpCharge", false);
    }

    void Final() override
    {
        // Drops a request raised while this charge was running, so one special charge does not
        // call for the next.
        Em->ClearFlag(EM007LIGHT_FLAGS::SP_CHARGE);
        Em007Act::Final();
    }

    void Advance() override
    {
        namespace Flag = EM007LIGHT_FLAGS;
        if (Step == 0)
        {
            ActTimer += Em->DeltaTime60();
            if (ActTimer >= ChargeFrame)
                NextStep();
        }
        else if (Step == 1)
        {
            NextStep();
            const float hp = static_cast<float>(Em->DamageCtrl->HP());
            const float most = static_cast<float>(Em->DamageCtrl->HPMax());
            // Each flag pays for one full charge, and one act spends at most one of them. With
            // both flags set and 280 of 1000 life left, the first branch fills the thunder and
            // clears SP_CHARGE_LV3; the next special charge at that life takes the second branch,
            // and the one after that gets the SP amount. At 400 of 1000 with the first flag spent,
            // the SP amount is given straight away.
            if (hp <= 0.5f * most && Em->HasFlag(Flag::SP_CHARGE_LV3))
            {
                Em->ClearFlag(Flag::SP_CHARGE_LV3);
                Em->ChangeThunderPoint(Em007::MaxThunderPoint, false);
            }
            else if (hp <= 0.3f * most && Em->HasFlag(Flag::SP_CHARGE_LV3_2))
            {
                Em->ClearFlag(Flag::SP_CHARGE_LV3_2);
                Em->ChangeThunderPoint(Em007::MaxThunderPoint, false);
            }
            else
            {
                Em->ChangeThunderPoint(Em007PointType::SP);
            }
        }
        else if (Step == 2 && Em->IsMotionEnd())
        {
            Finish();
        }
    }

    float ActTimer = 0;
};

/// The light strike; charged, it flashes along the blade and sends a thunder wave ahead.
class Em007ActLightAtk : public Em007Act
{
    static constexpr float WaveFrame = 13;

    void Init() override
    {
        Em007Act::Init();
        AttackSuccess = false;
        const Ref<UnitBase> target = Em->TargetUnit();
        // The aim point is pushed out a thousandfold along the line to the target: a player 4 away
        // gives a point 4000 away. It is fixed on entry, so the strike does not follow a player
        // who steps aside, and the knight's own movement in the motion hardly changes the
        // direction. Without a target it lies one unit toward the world origin.
        TargetPos = target ? Em->Position + (target->Position - Em->Position) * 1000
                           : Em->Position + (-Em->Position).Normalized();
        isWaveSent = false;
    }

    void Final() override
    {
        Em007Act::Final();
        // An uncharged strike has no blade effect, so the handle may be null here.
        if (SwordVfx)
            CharacterBase::DropVfx(SwordVfx);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
        }
        // A plain if, not an else: Step 0 falls through, and the strike's collision is set on the
        // very first frame.
        if (Step == 1)
        {
            // 100 points still give the plain strike, pool entry 0; from 101 it is the charged
            // one, entry 1. The new sequence takes over at the current frame.
            const bool isCharged = Em->ThunderPoint > 100;
            if (const auto strike = em007_moves::PooledCollision(*this, isCharged ? 1 : 0))
                Em->CollisionManager->SetCollisionSequence(strike, Em->CollisionManager->CurrentFrame);
            if (isCharged && !ActParam->CollisionSequencePool.empty())
                SwordVfx = em007_thunder_acts::PlayOnJoint(*Em, *this, 2, "R_Weapon");
            NextStep();
        }
        else if (Step == 2)
        {
            // The turn stops when the target is lost, when the strike has landed, or when the
            // knight faces the aim point.
            if (!Em->TargetUnit() || AttackSuccess || TurnToTarget(TargetPos, 0.2f))
                NextStep();
        }
        else if (Step == 3 && FollowMotionEnd())
        {
            EndAction();
        }
        // Stands outside the chain of steps, so the wave follows the motion's frame whatever the
        // step. The mark is set before the spawn entry is looked up, so there is one attempt for
        // each strike, even if the entry is missing.
        if (!isWaveSent && Em->ThunderPoint > 100 && Em->MotionFrame() >= WaveFrame)
        {
            isWaveSent = true;
            if (const auto wave = em007_moves::SpawnEntry(*this, 0))
                ShlBase::CreateShl(wave->ShlSetup, Em->Position + Em->Rotation * wave->Position, Em->Rotation, {}, Em);
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Marked before the base decides, so any contact stops the turn, whatever result is
        // returned.
        AttackSuccess = true;
        return Em007Act::OnAttack(mine, other);
    }

    bool AttackSuccess = false;
    bool isWaveSent = false;
    Vec3 TargetPos;
    VfxHandle SwordVfx;
};

/// The light dash: the knight runs at its target, and, charged, leaves thunder falling to either side behind it.
class Em007ActLightDashLoop : public Em007Act
{
    static constexpr float GiveUp = 5;      ///< Seconds.
    static constexpr float LeastRun = 0.2f; ///< Seconds.
    static constexpr float TrailBehind = 3.5f;
    static constexpr float TrailAngle = 70;

    void Init() override
    {
        Em007Act::Init();
        ThunderTimer = 0;
        speed = Em007::angerspeed;
        atkdist = 5;
        // Set on entry for the whole dash. Up to 200 points thunder falls every 20 frames, above
        // that every 10.
        ThunderInterval = Em->ThunderPoint <= 200 ? 20.0f : 10.0f;
        side = 0;
    }

    void Final() override
    {
        Em007Act::Final();
        if (swordVfx)
            CharacterBase::DropVfx(swordVfx);
    }

    void Advance() override
    {
        const Ref<UnitBase> target = Em->TargetUnit();
        if (Step == 0)
        {
            Em->ActTimer = 0;
            if (Em->ThunderPoint > 100)
                swordVfx = em007_thunder_acts::PlayOnJoint(*Em, *this, 1, "R_Weapon");
            NextStep();
        }
        else if (Step == 1)
        {
            Em->ActTimer += DeltaTimeSec;
            // A player already within reach does not end the dash until it has lasted more than
            // LeastRun. A lost target ends it at once, and must be tested first, since the
            // distance reads its position.
            if (!target || (engine::Distance(Em->Position, target->Position) <= atkdist && Em->ActTimer > LeastRun))
            {
                Em->SetIsInDown(false);
                Finish();
            }
            else if (Em->ActTimer > GiveUp)
            {
                Finish();
            }
            else
            {
                TurnToTarget(target, Em007::MoveRotRate * 1.5f);
                em007_moves::Step(*Em, speed * DeltaTimeSec);
            }
        }
        // Called after the steps on every frame, including the one on which the dash finishes.
        LeaveThunder();
    }

    void LeaveThunder()
    {
        if (Em->ThunderPoint <= 100)
            return;
        ThunderTimer += DeltaTime60;
        if (ThunderTimer < ThunderInterval)
            return;
        // Set to zero rather than reduced by the interval, so any excess is lost. With an interval
        // of 10 and frames worth 4 each, thunder falls at 12, every third frame.
        ThunderTimer = 0;
        const Quat aside = Quat::AngleAxis(side == 0 ? TrailAngle : -TrailAngle, Vec3::Up);
        // Worked out in display space and converted back for the spawn. At 70 degrees and a length
        // of 3.5 the thunder lands about 1.2 behind the knight and 3.3 to the side; changing the
        // sign of the angle swaps the side each time.
        const Vec3 shown = UnitUtil::ToDispPosition(Em->Position) - aside * Em->Forward() * TrailBehind;
        side = 1 - side;
        if (const auto thunder = em007_moves::SpawnEntry(*this, 0))
            ShlBase::CreateShl(thunder->ShlSetup, UnitUtil::FromDispPosition(shown), Quat::Identity, {}, Em);
    }

    float speed = 0;
    float atkdist = 0;
    float ThunderTimer = 0;
    float ThunderInterval = 20;
    int side = 0;
    VfxHandle swordVfx;
};

/// The strike at the end of the light dash; uncharged, its blows are the plain ones.
class Em007ActLightDashAtk : public Em007Act
{
    void Final() override
    {
        Em007Act::Final();
        if (SwordVfx)
            CharacterBase::DropVfx(SwordVfx);
    }

    void Advance() override
    {
        if (Step == 0)
        {
            NextStep();
            if (Em->ThunderPoint > 100)
                SwordVfx = em007_thunder_acts::PlayOnJoint(*Em, *this, 1, "R_Weapon");
        }
        else if (Step == 1 && FollowMotionEnd())
        {
            EndAction();
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // The base sees the hit with its original parameters; the swap below comes after it.
        const bool result = Em007Act::OnAttack(mine, other);
        // The points are read at each hit, so thunder lost in mid-strike makes the later blows
        // plain. With an empty pool the original parameters stay.
        if (Em->ThunderPoint <= 100 && mine.AttackParam() && !mine.AttackParam()->AttackParamPool.empty())
            mine.SetAttackParam(mine.AttackParam()->AttackParamPool[0]);
        return result;
    }

    VfxHandle SwordVfx;
};

REFLECT(Em007ActCharge, CharacterActBase);
REFLECT(Em007ActChargeFw, CharacterActBase);
REFLECT(Em007ActChargeFork, CharacterActBase);
REFLECT(Em007ActSpCharge, CharacterActBase);
REFLECT(Em007ActLightAtk, CharacterActBase);
REFLECT(Em007ActLightDashLoop, CharacterActBase);
REFLECT(Em007ActLightDashAtk, CharacterActBase);
