// The boosted smashes of the jobs that do more than swing on the spot: the fencer's dash, the knight's charge, the
// warrior's leap and the archer's shot.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/SmashCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

#include <algorithm>

namespace job_smash_acts
{
/// Frames of homing before the knight's charge runs straight on.
constexpr float HomingFrames = 10;
/// Frames of the knight's finishing motion after which its dash effects go.
constexpr float FinishVfxFrames = 30;
/// The warrior sets off at this frame of its leap.
constexpr float LeapFrame = 9;
/// The warrior brakes within this distance of where its target stood.
constexpr float BrakeDistance = 3;
// Share of the speed lost per frame for each unit of depth inside BrakeDistance.
constexpr float BrakeRate = 0.1f;
// Braking by a share alone would never reach zero, so below this speed the velocity is set to it.
constexpr float StopSpeed = 0.01f;
constexpr float LockOnRange = 40;

/// Where a unit will be on the next frame.
Vec3 NextPosition(const UnitBase& unit)
{
    // Velocity counts as distance per frame: a unit at x = 4 with a velocity of 0.5 is expected at
    // 4.5.
    return unit.Position + unit.Velocity;
}
} // namespace job_smash_acts

/// A straight dash along the bat direction. Each enemy that it strikes is let go of any drag that holds it, and so are
/// those never struck once the dash ends.
class PlActSmash0711 : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        PlayerBase& player = *Player();
        // The list is taken once. An enemy that joins during the dash is not on it, so Final does
        // not release it, though it can still enter HitList when struck.
        EmList = GameMain::Instance()->Enemies();
        HitList.clear();
        // Normalized, so that the length of SmashDir has no effect on the speed. The velocity is
        // set here once, and no step of this act steers it.
        moveDir = player.SmashDir.Normalized();
        player.Velocity = moveDir * getActSpeedXZ();
        player.SmokeOn = false;
        Timer = 0;
        // A new controller on each entry leaves nothing over from an earlier run. From here on the
        // act passes its own step, hits, hit results and end on to it, and the other smashes that
        // hold a SmashCtrl do the same.
        _Smash = {};
        _Smash.Player = Player();
        _Smash.InitSmash();
    }

    void Move() override
    {
        CharacterActBase::Move();
        Timer += Unit->DeltaTime60();
        _Smash.MoveSmash();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        CharacterActBase::OnAttackCheck(mine, other);
        // The erase succeeds on the first strike alone: an enemy struck three times is released
        // once and, by the check below, listed once.
        if (std::erase(EmList, other.Unit) > 0)
        {
            if (const auto struck = other.Unit.As<CharacterBase>())
                struck->MoveUnitForceFinal();
        }
        if (std::ranges::find(HitList, other.Unit) == HitList.end())
            HitList.push_back(other.Unit);
        _Smash.OnAttackSmash(mine, other);
        return true;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = CharacterActBase::OnAttackResult(mine, other);
        _Smash.OnAttackResultSmash(mine, other);
        return result;
    }

    void Final() override
    {
        // The member is emptied before the loop starts, so a release that leads back here finds
        // nobody left to release.
        for (const Ref<UnitBase>& unit : std::exchange(EmList, {}))
        {
            if (const auto held = unit.As<CharacterBase>())
                held->MoveUnitForceFinal();
        }
        CharacterActBase::Final();
        _Smash.FinalSmash();
    }

    Vec3 moveDir;
    UnitList EmList;  ///< The enemies not yet struck.
    UnitList HitList; ///< Those struck, each once.
    float Timer = 0;

private:
    SmashCtrl _Smash;
};
REFLECT(PlActSmash0711, CharacterActBase);

/// A charge that homes on the target for its first frames, then runs on until it strikes it, meets the wall or times
/// out, and ends with a finishing motion.
class PlActSmash0721 : public PlActMoveBase
{
public:
    // INIT uses up one step, START homes, MOVE runs straight on, and FINISH stands still under the
    // last motion. MotionNum advances on its own beside this, so the second motion can begin while
    // the charge is still homing.
    enum class RNO
    {
        INIT,
        START,
        MOVE,
        FINISH,
        END,
    };

    void Init() override
    {
        PlActMoveBase::Init();
        Rno = RNO::INIT;
        Timer = 0;
        Unit->Velocity = Vec3::Zero;
        MotionNum = 0;
        isHit = false;
        VfxList.clear();
        // Just a valid handle is kept, so the loops over VfxList need no check.
        if (const VfxHandle dash = Character()->PlayFollowingVfx("efp_dash_00"))
            VfxList.push_back(dash);
        _Smash = {};
        _Smash.Player = Player();
        _Smash.InitSmash();
    }

    void Move() override
    {
        PlActMoveBase::Move();
        _Smash.MoveSmash();
        // Once the opening motion is over, the charge motion takes its place. Without one the
        // action ends at once, and the switch below then finds END and does nothing.
        if (MotionNum == 0 && CheckMotionEnd())
        {
            if (!PlayMotion(ActParam->Motion1, 1))
            {
                EndAction();
                Rno = RNO::END;
            }
        }

        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::START;
            Timer = 0;
            break;
        case RNO::START: Home(); break;
        case RNO::MOVE: RunOn(); break;
        case RNO::FINISH: Finish(); break;
        case RNO::END: break;
        }
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        // MotionNum is 2 once the finishing motion runs, so repeated pushes against the wall do
        // not restart it. If the record names no finishing motion, the wall does not end the
        // charge here, and a hit or the time-out has to.
        if (MotionNum <= 1 && !ActParam->Motion2.Motion.MotionName.empty())
        {
            Unit->Velocity = Vec3::Zero;
            PlayMotion(ActParam->Motion2, 2);
            Rno = RNO::FINISH;
        }
        return PlActMoveBase::OnPostScrPush(wall);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActMoveBase::OnAttack(mine, other);
        _Smash.OnAttackSmash(mine, other);
        return result;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActMoveBase::OnAttackResult(mine, other);
        _Smash.OnAttackResultSmash(mine, other);
        // Striking other enemies does not stop the charge; it takes an accepted result on the
        // smash target itself.
        if (result && other.Unit && other.Unit == Player()->SmashTarget)
            isHit = true;
        return result;
    }

    void Final() override
    {
        PlActMoveBase::Final();
        _Smash.FinalSmash();
        // Catches the effects of a charge that is left early. After a full finish the list is
        // already empty.
        for (VfxHandle& vfx : VfxList)
            CharacterBase::DropVfxAtOnce(vfx);
        VfxList.clear();
    }

    RNO Rno = RNO::INIT;
    float Timer = 0;
    int MotionNum = 0; ///< The last of the three motions started.
    std::vector<VfxHandle> VfxList;
    bool isHit = false; ///< The charge has struck its target.

private:
    bool PlayMotion(const ActionParam::MotionParam& slot, int number)
    {
        // The number changes just when the motion has started, so MotionNum does not name one that
        // failed to play.
        if (!PlayMotionSlot(slot))
            return false;
        SetMotionParam(slot);
        MotionNum = number;
        return true;
    }

    void Home()
    {
        PlayerBase& player = *Player();
        // The aim is renewed on each homing step, at where the target will be a frame later. The
        // velocity is rebuilt from the new facing, so the charge curves after a moving target at
        // constant speed.
        if (player.SmashTarget)
        {
            player.FaceTo(job_smash_acts::NextPosition(*player.SmashTarget) - player.Position);
            player.Velocity = player.Forward() * getActSpeedXZ();
        }
        Timer += Unit->DeltaTime60();
        // At one frame per step, the tenth step ends the homing; a hit ends it sooner. The hit
        // flag stays set, so RunOn goes to the finish on the next step.
        if (Timer >= job_smash_acts::HomingFrames || isHit)
        {
            if (isHit)
                Unit->Velocity = Vec3::Zero;
            Rno = RNO::MOVE;
            // Restarted so that the time-out covers the straight run alone, without the homing
            // frames.
            Timer = 0;
        }
    }

    void RunOn()
    {
        Timer += Unit->DeltaTime60();
        // The hit is tested before the time-out. Between the two the velocity that homing left
        // behind is not touched, which keeps the run straight.
        if (isHit)
        {
            Unit->Velocity = Vec3::Zero;
            Timer = 0;
            StartFinish();
        }
        else if (Timer >= ActParam->Timeout)
        {
            Timer = 0;
            StartFinish();
        }
    }

    void StartFinish()
    {
        // A record without a finishing motion has no FINISH phase: the charge stops and the action
        // ends right here.
        if (PlayMotion(ActParam->Motion2, 2))
        {
            Rno = RNO::FINISH;
            return;
        }
        Unit->Velocity = Vec3::Zero;
        EndAction();
        Rno = RNO::END;
    }

    void Finish()
    {
        Timer += DeltaTime60;
        Unit->Velocity = Vec3::Zero;
        // The effects fade by time, not with the motion. If the motion ends before frame 30, they
        // are left for Final to drop.
        if (Timer >= job_smash_acts::FinishVfxFrames)
        {
            for (VfxHandle& vfx : VfxList)
                CharacterBase::DropVfx(vfx);
            // Emptying the list keeps the later steps of this phase from dropping the same effects
            // again.
            VfxList.clear();
        }
        if (CheckMotionEnd())
        {
            EndAction();
            Rno = RNO::END;
        }
    }

    SmashCtrl _Smash;
};
REFLECT(PlActSmash0721, PlActMoveBase);

/// A leap to where the target stood when it set off, braking as it comes near; its attack check raises "ToAttack".
class PlActSmash0731 : public PlActMoveBase
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        LOOP,
        EXIT,
    };

    void Init() override
    {
        PlActMoveBase::Init();
        Rno = RNO::INIT;
        PlayerBase& player = *Player();
        player.DamageCtrl->Reset();
        player.SmokeOn = false;
        player.SetLockOnTargetUnit(job_smash_acts::LockOnRange);
        _Smash = {};
        _Smash.Player = Player();
        _Smash.InitSmash();
    }

    void Move() override
    {
        PlActMoveBase::Move();
        _Smash.MoveSmash();
        switch (Rno)
        {
        case RNO::INIT:
            // Takes away any speed carried into the act, so that the character stands until its
            // leap frame.
            Unit->Velocity = Vec3::Zero;
            Rno = RNO::WAIT;
            break;
        case RNO::WAIT: SetOff(); break;
        case RNO::LOOP: Approach(); break;
        case RNO::EXIT: break;
        }
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        PlActMoveBase::OnAttackCheck(mine, other);
        // The attack check can come without a state machine to tell; it is accepted either way.
        if (Fsm)
            Fsm->SetParameter("ToAttack", true);
        return true;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActMoveBase::OnAttack(mine, other);
        _Smash.OnAttackSmash(mine, other);
        return result;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActMoveBase::OnAttackResult(mine, other);
        _Smash.OnAttackResultSmash(mine, other);
        return result;
    }

    void Final() override
    {
        PlActMoveBase::Final();
        _Smash.FinalSmash();
    }

    RNO Rno = RNO::INIT;
    Vec3 targetpos;
    float Timer = 0;

private:
    void SetOff()
    {
        PlayerBase& player = *Player();
        // Compares with less-than, so a motion that skips from frame 8 to 10 still sets off.
        if (player.MotionFrame() < job_smash_acts::LeapFrame)
            return;
        // The place is stored once and Approach keeps to it, so a target that moves away is not
        // followed. Without a target, the leap goes along SmashDir.
        if (player.SmashTarget)
            targetpos = player.SmashTarget->Position;
        else
            targetpos = player.Position + player.SmashDir;
        player.FaceTo(targetpos - player.Position);
        player.Velocity = player.Forward() * getActSpeedXZ();
        Timer = 0;
        Rno = RNO::LOOP;
    }

    void Approach()
    {
        using namespace job_smash_acts;
        PlayerBase& player = *Player();
        const float dist = engine::Distance(player.Position, targetpos);
        if (dist <= BrakeDistance)
        {
            // The brake bites harder the nearer the place is. At distance 1 and one frame per
            // step, (3 - 1) * 0.1 takes off 0.2 of the speed, so 0.5 becomes 0.4; at distance 3 it
            // takes off nothing.
            if (player.Velocity.Length() >= StopSpeed)
                player.Velocity -= player.Velocity * ((BrakeDistance - dist) * BrakeRate * DeltaTime60);
            else
                player.Velocity = Vec3::Zero;
        }
        Timer += Unit->DeltaTime60();
        // Coming to rest does not end the act; of its own steps, just the time-out does.
        if (Timer >= ActParam->Timeout)
        {
            Rno = RNO::EXIT;
            EndAction();
        }
    }

    SmashCtrl _Smash;
};
REFLECT(PlActSmash0731, PlActMoveBase);

/// Looses the first shell of its timeline at where the target will be; the arrow runs the smash itself.
class PlActSmash0761 : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        SHOT,
        WAIT,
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
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::SHOT; break;
        case RNO::SHOT:
            // The phase moves on before the shot, so there is one try, on the second step, whether
            // or not a shell was found.
            Rno = RNO::END;
            Shoot();
            break;
        case RNO::WAIT:
        case RNO::END: break;
        }
    }

    RNO Rno = RNO::INIT;

private:
    void Shoot()
    {
        // The test for an empty list has to come first, as front() on an empty list is undefined.
        // With no first shell, nothing is loosed.
        if (ActParam->Shl.empty() || !ActParam->Shl.front())
            return;
        const ShlSequence& arrow = *ActParam->Shl.front();
        const PlayerBase& player = *Player();
        // The offset is added along the world's axes and does not turn with the player.
        const Vec3 position = player.Position + arrow.Position;
        const Vec3 aim =
            player.SmashTarget ? job_smash_acts::NextPosition(*player.SmashTarget) : player.Position + player.SmashDir;
        // The direction is taken from where the shell appears, not from the player, so a shell
        // that starts off to the side still points at the aim.
        const Quat rotation = SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, Vec3::Up, aim - position);
        ShlBase::CreateShl(arrow.ShlSetup, position, rotation, {}, Unit);
    }
};
REFLECT(PlActSmash0761, CharacterActBase);
