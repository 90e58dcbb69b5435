// Trick Accel: the thief dashes, springs off the first enemy or wall it meets and leaps from enemy to enemy, marking
// each one it cuts with a shell that spins it; after the last leap it curves back to where it started, and the
// marks go off.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/act/move/TurnBack.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/thief/ShlTrickAxel.h"
#include "core/audio/AudioSystem.h"
#include "core/math/MathExt.h"

#include <algorithm>
#include <limits>

// Runs the whole skill as a state machine that Move steps through once per call: dash (INIT,
// START, LOOP), leap (ATTACK_INIT, ATTACK), then either another dash or the flight home (AFTER)
// and its closing motion (FINISH). The collision callbacks do not change the state; they raise
// flags and fill lists that Move and its helpers read later. Enemies struck during a leap receive
// marker shells, which stay in ShlList until Final triggers them. Final also empties the lists and
// undoes the changes to the ignore list and turn mode, so it has to run however the action ends.
class PlActTrickAxel : public PlActMoveBase
{
public:
    enum class RNO
    {
        // Entered again after every leap but the last, so it begins each dash and not just the
        // action; what must happen once per use belongs in Init().
        INIT,
        START,
        LOOP,
        ATTACK_INIT,
        ATTACK,
        AFTER,
        FINISH,
    };

    static constexpr float DashSpeed = 0.7f;
    static constexpr float DashFriction = 0.01f;
    static constexpr float LeapHandOverFrame = 50; ///< The leap motion must outlast it.
    static constexpr float ReturnEndFrame = 45;
    static constexpr float TurnAwayAngle = 60;
    static constexpr float SearchRadius = 20;
    static constexpr float ChainAngleCos = 0.17364822f; ///< 80 degrees.
    static constexpr float LockOnAngle = 90;
    static constexpr float BendRate = 0.03f;
    static constexpr float WallProbeRadius = 0.7f;
    static constexpr float RestingSpeed = 0.2f;
    static constexpr int MostWallSlides = 2;
    static constexpr float SpinTurns = 1080;

    RNO Rno = RNO::INIT;
    TurnBack Turns; ///< Kept across uses, so that successive turn-aways alternate.
    int looptimeout = 0;
    // Leaps still to come; StartLeap takes one off as each leap begins.
    int Count = 0;
    bool IsAttackHit = false;
    bool IsHitScr = false;
    ::UnitList UnitList;
    ::UnitList HitList;
    ::UnitList GuardedList;
    // The last character touched, from which FindNextEnemy measures; it is carried from one dash
    // to the next and forgotten only in Init.
    Ref<UnitBase> LastHitUnit;
    Vec3 LastHitDir;
    // Markers laid so far in this use, kept so that OnGuarded can flag them and Final can set them
    // off together.
    std::vector<Ref<ShlTrickAxel>> ShlList;
    VfxHandle Vfx;
    Vec3 KeepPosition;
    // True from the launch home until the first wall slide or the end of the flight; FlyHome lets
    // a slow flight skip the wall probe only while it holds.
    bool last = false;
    float keepvelocity = 0;
    // Wall slides made on the flight home, counted over the whole use.
    int checknum = 0;

    void Init() override
    {
        PlActMoveBase::Init();
        Rno = RNO::INIT;
        last = false;
        checknum = 0;
        // Taken once, before the first dash, so the flight home aims at the spot where the action
        // began and not at the start of the latest dash.
        KeepPosition = Unit->Position;
        Unit->DamageCtrl->Reset();
        Unit->CollisionManager->IgnoreList.clear();
        const Ref<PlayerBase> thief = Player();
        thief->FlickLevel = 1;
        // A working copy for this use: Mark removes each enemy it handles, which keeps
        // FindNextEnemy from choosing it again. HitList, GuardedList and ShlList are not reset
        // here, because Final leaves them empty.
        UnitList = thief->TargetableEnemyUnits();
        Count = ActParam->int0;
        LastHitUnit = nullptr;
        if (const Ref<UnitBase> first =
                Character()->GetLockOnTargetUnit(CharacterBase::LockOnType::XDistance, thief->FlickDir, LockOnAngle))
            thief->FlickDir = (first->Position - Unit->Position).Normalized();
        PlayMotionSlot(ActParam->Motion0);
    }

    void Move() override
    {
        PlActMoveBase::Move();
        switch (Rno)
        {
        case RNO::INIT: StartDash(); break;
        case RNO::START:
            Rno = MoveStart() == MOVE_RESULT::EXIT ? RNO::ATTACK_INIT : RNO::LOOP;
            // A contact made during the very first step overrides the choice above, so a thief
            // that starts against an enemy or a wall leaps without passing through LOOP.
            if (IsAttackHit || IsHitScr)
                Rno = RNO::ATTACK_INIT;
            break;
        case RNO::LOOP: {
            const bool ended = MoveLoop() == MOVE_RESULT::EXIT;
            PlayMotionSlot(ActParam->Motion1);
            // The limit counts calls, not time, and is tested before the increment: with int1 at
            // 10, the first ten calls see 0 to 9 and the eleventh sees 10 and leaves.
            if (ended || IsAttackHit || IsHitScr || looptimeout >= ActParam->int1)
                Rno = RNO::ATTACK_INIT;
            ++looptimeout;
            break;
        }
        case RNO::ATTACK_INIT: StartLeap(); break;
        case RNO::ATTACK: Leap(); break;
        case RNO::AFTER: FlyHome(); break;
        case RNO::FINISH:
            if (CheckMotionEnd())
                EndAction();
            break;
        }
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        PlActMoveBase::OnAttackCheck(mine, other);
        if (other.Unit.As<CharacterBase>())
        {
            // The direction must be worked out before LastHitUnit is replaced, since it runs from
            // the previous character to this one. The first contact has no previous character and
            // uses the thief's facing.
            LastHitDir = LastHitUnit ? (other.Unit->Position - LastHitUnit->Position).Normalized()
                                     : SorvaneLibrary::MathExt::GetAxisZ(Unit->Rotation);
            LastHitUnit = other.Unit;
            IsAttackHit = true;
        }
        return true;
    }

    // Lets a blow through in two cases: an enemy's first strike during a leap, or a stage object,
    // both only if the base class agrees. An enemy met in the dash is therefore not struck, yet
    // OnAttackCheck still makes the contact start the leap.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        bool answer = PlActMoveBase::OnAttack(mine, other);
        const Ref<UnitBase> target = other.Unit;
        if (!target)
            return false;
        const ::UnitList enemies = Unit->EnemyUnits();
        const bool isEnemy = std::ranges::find(enemies, target) != enemies.end();
        if (isEnemy && Rno == RNO::ATTACK)
        {
            // HitList lasts for the whole use, so an enemy struck in one leap is refused in all
            // later ones. It is entered even if the base class refused the blow, and is then
            // neither marked nor chosen as a next target.
            if (std::ranges::find(HitList, target) != HitList.end())
                answer = false;
            else
                HitList.push_back(target);
        }
        if (answer && isEnemy && Rno == RNO::ATTACK)
        {
            Mark(target);
            return true;
        }
        return answer && target.As<OmBase>();
    }

    bool OnGuarded(HitInfo& mine, HitInfo& other) override
    {
        const Ref<UnitBase> guard = mine.Unit;
        if (guard && std::ranges::find(GuardedList, guard) == GuardedList.end())
            GuardedList.push_back(guard);
        // All markers are compared with the whole list, not just with the newest entry, so a
        // marker laid after its unit was recorded is still flagged at the next guard.
        for (const Ref<ShlTrickAxel>& marker : ShlList)
        {
            if (marker && std::ranges::find(GuardedList, marker->AttachUnit) != GuardedList.end())
                marker->IsGuarded = true;
        }
        return PlActMoveBase::OnGuarded(mine, other);
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        PlActMoveBase::OnPostScrPush(wall);
        // Ends the dash just as an enemy contact does. A push during a leap raises it too, but
        // StartDash clears it before the next dash reads it.
        IsHitScr = true;
        return true;
    }

    void Final() override
    {
        PlActMoveBase::Final();
        // The markers must be triggered before the list is cleared, as the list is this action's
        // only hold on them. Empty references are skipped, since a shell may be gone by now.
        for (const Ref<ShlTrickAxel>& marker : ShlList)
        {
            if (marker)
                marker->Trigger();
        }
        ShlList.clear();
        UnitList.clear();
        HitList.clear();
        GuardedList.clear();
        Unit->CollisionManager->IgnoreList.clear();
        // Leap switches the turn mode for the flight home; without this it would outlive the
        // action.
        Character()->TurnMode = ActParam->TurnTo;
        StopVfx();
    }

    /// The nearest living enemy that may still be chosen, from the last one struck; `check_angle` keeps to those
    /// ahead along the chain, `check_distance` to those within the search radius.
    Ref<UnitBase> FindNextEnemy(bool check_angle, bool check_distance)
    {
        Vec3 origin = Unit->Position;
        if (LastHitUnit)
            origin = LastHitUnit->Position;
        else
            LastHitDir = SorvaneLibrary::MathExt::GetAxisZ(Unit->Rotation);
        Ref<UnitBase> best;
        float bestDistance = check_distance ? SearchRadius : std::numeric_limits<float>::max();
        for (const Ref<UnitBase>& unit : UnitList)
        {
            if (!unit || unit->IsDead)
                continue;
            // Compares cosines, so a smaller value means a wider angle: an enemy 60 degrees off
            // the chain gives 0.5 and stays, one at 90 degrees gives 0 and is passed over.
            if (check_angle && engine::Dot((unit->Position - origin).Normalized(), LastHitDir) < ChainAngleCos)
                continue;
            const float distance = (unit->Position - origin).Length();
            // The comparison is strict: an enemy exactly at the search radius is left out, and of
            // two equally near the earlier in the list wins.
            if (distance < bestDistance && std::ranges::find(HitList, unit) == HitList.end())
            {
                best = unit;
                bestDistance = distance;
            }
        }
        return best;
    }

    /// Turns the flick away from where it came, by `angle` degrees, alternating sides; the first turn takes the side
    /// with more room.
    void TurnDir(float angle)
    {
        const Ref<PlayerBase> thief = Player();
        thief->FlickDir = Turns.Next(thief->Position, thief->FlickDir, angle, Unit);
    }

private:
    void StartDash()
    {
        Rno = RNO::START;
        MoveInit();
        looptimeout = 0;
        // Contacts made during the previous leap have left these raised; if they stayed so, the
        // new dash would turn into a leap at its first step.
        IsAttackHit = IsHitScr = false;
        // Every dash runs at the same pace, whatever the flick.
        Unit->Friction = DashFriction;
        // Only the direction of the velocity is kept, so this has to follow MoveInit.
        Unit->Velocity = Unit->Velocity.Normalized() * DashSpeed;
        // Ends the effect of the previous leap before StartLeap puts a new one in the same handle.
        StopVfx();
    }

    void StartLeap()
    {
        Rno = RNO::ATTACK;
        PlayMotionSlot(ActParam->Motion2);
        if (const Ref<engine::Node> root = Unit->FindTransform("Root"))
        {
            Vfx = VfxSystem::Instance()->Play("efp_trickaxel_01", Unit->GetNode(), Unit->DeltaTimeCtrl);
            if (Vfx)
            {
                const Shared<::CharacterModelSetup> model = Character()->CharacterModelSetup();
                const float scale = model ? model->BuffScale : 1;
                Vfx->SetConstraintTarget(root);
                Vfx->ScaleOffset = {scale, scale, scale};
                Vfx->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::NONE);
                Vfx->BillboardType = VfxObject::BILLBOARD_TYPE::WORLD;
                if (model)
                    Vfx->PositionOffset = model->HeadAttachOffsetLarge;
                Vfx->SetTransform(Unit->DispPosition, Quat::Identity, Vec3{scale, scale, scale});
            }
        }
        Unit->Friction = ActParam->float0;
        Unit->Velocity = Unit->Velocity.Normalized() * ActParam->float1;
        // With int0 at 3 the count reads 2, 1 and 0 during the three leaps, and at 0 Leap sends
        // the thief home. A start value of zero or less still gives one leap.
        --Count;
        AudioSystem::Instance()->Play("cast_skill_7011_trickaccel_jump_01");
    }

    void Leap()
    {
        const float frame = Character()->MotionFrame();
        if (Count >= 1)
        {
            if (frame <= LeapHandOverFrame)
                return;
            Rno = RNO::INIT;
            // Enemies marked in this leap can be touched again from here on. They can end the next
            // dash and start a leap, but HitList keeps them from being struck twice.
            Unit->CollisionManager->IgnoreList.clear();
            const Ref<PlayerBase> thief = Player();
            // The search is centred on the last character touched, while the flick is aimed from
            // the thief's own position.
            if (const Ref<UnitBase> next = FindNextEnemy(false, true))
                thief->FlickDir = (next->Position - Unit->Position).Normalized();
            else
                TurnDir(TurnAwayAngle);
            return;
        }
        if (frame < LeapHandOverFrame)
            return;
        Rno = RNO::AFTER;
        PlayMotionSlot(ActParam->Motion3);
        Character()->TurnMode = ActionParam::TURN_MODE::INV_VELOCITY;
        Unit->Friction = ActParam->float2;
        // Launched turned away from the straight line home and bent back towards it.
        const Vec3 home = KeepPosition - Unit->Position;
        const Vec3 towards = home.Normalized();
        const Vec3 side = engine::Cross(home, Vec3::Up).Normalized();
        // Both vectors have length one and stand at right angles, so the launch is 45 degrees off
        // the way home. With home at (0, 0, 10), side is (-1, 0, 0) and the launch direction is
        // (1, 0, 1) normalized.
        Unit->Velocity = (towards - side).Normalized() * ActParam->float3;
        // At right angles to the launch: in the same example it points along (-1, 0, 1), which
        // cancels the sideways drift and adds speed towards home. Its size is 0.03 of the launch
        // speed.
        Unit->Acceleration = engine::Cross(towards - side, Vec3::Up).Normalized() * (ActParam->float3 * BendRate);
        last = true;
        AudioSystem::Instance()->Play("cast_skill_7011_trickaccel_return_01");
    }

    void FlyHome()
    {
        keepvelocity = Unit->Velocity.Length();
        if (!(keepvelocity <= RestingSpeed && last))
            SlideAlongWall();
        // The motion's frame ends the flight, not arrival at KeepPosition, so the tuned speeds
        // decide how near the thief comes.
        if (Character()->MotionFrame() >= ReturnEndFrame)
        {
            Unit->Velocity = Unit->Acceleration = Vec3::Zero;
            Unit->Friction = 0;
            last = false;
            Rno = RNO::FINISH;
        }
    }

    /// Keeps the flight home inside the arena: it slides along a wall it meets, twice at most.
    void SlideAlongWall()
    {
        BgHitInfo wall;
        // Probes the path of one step at the present velocity. Slides are allowed while checknum
        // is 0 or 1; at 2 the velocity is left alone.
        if (!BgCollision::Instance()->IsHit(Unit->Position, Unit->Position + Unit->Velocity, WallProbeRadius, wall,
                                            Unit) ||
            checknum > MostWallSlides - 1)
            return;
        const Vec3 normal = wall.HitNormal.Normalized();
        const float along = engine::Dot(Unit->Velocity, normal);
        if (along == 1 || along == -1)
        {
            Unit->Velocity = (KeepPosition - Unit->Position).Normalized() * keepvelocity;
            Unit->Acceleration = Vec3::Zero;
            return;
        }
        ++checknum;
        // Removes the part of the velocity that runs into the wall, then restores the speed: (0.6,
        // 0, -0.8) against normal (0, 0, 1) has along -0.8, leaves (0.6, 0, 0) and becomes (1, 0,
        // 0) at speed 1.
        const Vec3 slide = Unit->Velocity - normal * along;
        Unit->Velocity = slide.Normalized() * keepvelocity;
        // Replaces the bend towards home with a push almost straight off the wall, leaning
        // slightly along the slide.
        Unit->Acceleration = (normal + Unit->Velocity.Normalized() * 0.05f).Normalized() * (keepvelocity * BendRate);
        last = false;
    }

    /// Marks an enemy struck for the first time in a leap: the thief passes through it and it spins.
    void Mark(const Ref<UnitBase>& target)
    {
        std::erase(UnitList, target);
        Unit->CollisionManager->IgnoreList.push_back(target);
        // The enemy is already off the candidate list and ignored by collision at this point, so
        // an action without a shell still passes through it and strikes it once.
        if (ActParam->Shl.empty() || !ActParam->Shl.front())
            return;
        const Ref<ShlTrickAxel> marker =
            ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, Vec3::Zero, Quat::Identity, {}, Unit, nullptr, target)
                .As<ShlTrickAxel>();
        if (!marker)
            return;
        marker->IsTriggered = marker->IsGuarded = marker->NoStan = false;
        ShlList.push_back(marker);
        const Ref<CharacterBase> victim = target.As<CharacterBase>();
        if (!victim)
            return;
        const Vec3 facing = SorvaneLibrary::MathExt::GetAxisZ(victim->Rotation);
        const Vec3 at = victim->Position;
        const float angle = engine::Angle(facing, at);
        victim->SetSpinUnit(engine::Cross(facing, at).y >= 0 ? SpinTurns + angle : SpinTurns - angle,
                            static_cast<float>(ActParam->int2));
        // Asked only after the spin has been requested; the marker stays on a victim that cannot
        // spin, but carries NoStan.
        if (!victim->CanSpin())
            marker->NoStan = true;
    }

    void StopVfx()
    {
        if (Vfx)
            std::exchange(Vfx, nullptr)->Stop();
    }
};

REFLECT(PlActTrickAxel, PlActMoveBase);
