// The helmet crab's attacks: its dash, the punch and the body presses, the roll that it shows a turn ahead, the head
// strike at the middle of the arena, and the call of its minions onto their marks.
#include "battle/character/HitInfo.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/RollActs.h"
#include "battle/enemy/boss/em046/Em046Act.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em046/ShlEm046Minion.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/wave/WaveManager.h"
#include "core/audio/AudioSystem.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/math/MathExt.h"
#include "masterdata/enums/ElementID.h"

namespace em046_attack
{
using RATE = CharacterBase::ATK_DAMAGE_RATE;
constexpr float PunchTurnFrames = 30;
constexpr float PunchTurnRate = 0.1f;
constexpr float ProbeRadius = 1.5f;
// The roll's timer grows by DeltaTime60, which counts sixtieths of a second, so 120 lets a roll
// that meets no wall last two seconds.
constexpr float RollFrames = 120;
// The dot product of two unit vectors is above this when the angle between them is under about 60
// degrees.
constexpr float HeadOn = 0.49999997f;
constexpr float CallShellFrame = 30;

} // namespace em046_attack

// The dash ---------------------------------------------------------------------------------------------------------

bool Em046ActDashLoop::CheckNeedToDash(Em046& boss)
{
    // The distances are the ones that Init hands to the loop, so a crab that needs no dash already
    // stands within its stop distance. Facing is not asked: a crab 1.0 from its target but turned
    // away punches without a dash, since the punch does its own turning. Without a target unit
    // there is nothing to run at, and the answer is no.
    if (boss.DashType == Em046DashType::TARGET_POS)
        return engine::Distance(boss.Position, boss.TargetPos) >= StopDistanceForTargetPos;
    const Ref<UnitBase> target = boss.TargetUnit();
    return target && engine::Distance(boss.Position, target->Position) >= StopDistance;
}

void Em046ActDashLoop::Init()
{
    Em046Act::Init();
    // Anger is read once here, so a dash keeps its speed even if the anger starts or ends on the
    // way.
    speed = Em->IsAnger ? Em046::AngerSpeed : Em046::MoveSpeed;
    const bool toPoint = Em->DashType == Em046DashType::TARGET_POS;
    stop_distance = toPoint ? StopDistanceForTargetPos : StopDistance;
    // No angle between two directions exceeds 180 degrees, so the 360 for a point always passes
    // and distance alone ends that dash.
    stop_angle = toPoint ? StopAngleForTargetPos : StopAngle;
}

Vec3 Em046ActDashLoop::AimPoint() const
{
    if (Em->DashType == Em046DashType::TARGET_POS)
        return Em->TargetPos;
    const Ref<UnitBase> target = Em->TargetUnit();
    // A target lost on the way leaves the crab aiming at its own place, which makes the distance
    // zero instead of reading an empty reference.
    return target ? target->Position : Em->Position;
}

void Em046ActDashLoop::Advance()
{
    const Vec3 aim = AimPoint();
    const float distance = engine::Distance(Em->Position, aim);
    if (Step == 0)
    {
        // ActTimer belongs to the crab and outlives the act, so it has to be cleared here. It
        // counts seconds in this dash but sixtieths in the start-up wait. The first step runs
        // straight on into the second, so the crab moves in the same frame.
        Em->ActTimer = 0;
        NextStep();
    }
    if (Step != 1)
        return;
    Em->ActTimer += DeltaTimeSec;
    Vec3 toAim = aim - Em->Position;
    // Only the heading counts for the angle, so a difference in height cannot keep the crab from
    // facing its aim.
    toAim.y = 0;
    // Both tests must pass: a crab 1.0 from its target unit but 90 degrees off goes on turning and
    // moving until it is within 30 degrees.
    if (distance < stop_distance && engine::Angle(toAim, Em->Forward()) < stop_angle)
    {
        Finish();
        return;
    }
    if (Em->ActTimer >= DashTimeout)
    {
        // Leaving step 1 before the abort makes any later Advance return early, so the abort is
        // asked for once.
        NextStep();
        AbortAction();
        return;
    }
    // The turn comes before the move, and the move follows the facing rather than the aim, so the
    // path bends round towards the aim.
    TurnToTarget(aim, Em046::MoveRotRate);
    float step = speed * DeltaTimeSec;
    // A point can be overrun in a long frame: at speed 8, a tenth of a second would carry the crab
    // 0.8, but with 0.6 left it moves 0.6.
    if (Em->DashType == Em046DashType::TARGET_POS)
        step = std::min(step, distance);
    Em->Position += Em->Forward() * step;
}

// The punch and the presses -----------------------------------------------------------------------------------------

/// Turns to its target while it winds up, then punches; its target takes the punch's harder form.
class Em046ActAtkPunch : public Em046Act
{
    void Init() override
    {
        Em046Act::Init();
        if (!Em->TargetUnit())
            Em->SetTargetUnit(FindNearestPlayer());
    }

    void Advance() override
    {
        // Returning here also keeps the end of the motion from being looked at before the turning
        // frames are over.
        if (Em->MotionFrame() < em046_attack::PunchTurnFrames)
        {
            if (const Ref<UnitBase> target = Em->TargetUnit())
                TurnToTarget(target, em046_attack::PunchTurnRate);
            return;
        }
        if (Step == 0 && FollowMotionEnd())
            EndAction();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // The pool is chosen before the base handles the hit, so that this hit is already counted
        // with it. Players caught beside the target keep the pool that the hit came with.
        if (other.Unit && other.Unit == Em->TargetUnit())
            mine.UseAttackPool(0);
        return Em046Act::OnAttack(mine, other);
    }
};

/// Jumps and lands on the nearest player, a little short of where it stood.
class Em046ActAtkBodyPress : public Em046Act
{
public:
    static constexpr float FlyingBodypressMargin = 1.0f;

private:
    void Init() override
    {
        Em046Act::Init();
        Em->SetHeightScale();
        // Whichever action led here, the crab records the jumping press from now on. The field is
        // written directly, without SetActionType.
        Em->EmActionType = Em046ActionType::FLYING_BODYPRESS;
        Em->SetTargetUnit(FindNearestPlayer());
        const Ref<UnitBase> target = Em->TargetUnit();
        if (!target)
            return;
        Vec3 toTarget = target->Position - Em->Position;
        Em->FaceTo({toTarget.x, 0, toTarget.z});
        const float frames = Em->MotionCtrl ? Em->MotionCtrl->MotionLength : 0;
        // Without a motion length there is nothing to spread the jump over, and the division below
        // would fail, so the crab presses where it stands.
        if (frames <= 0)
            return;
        // The reach is shared out over the motion's frames: a target 6 away and a motion of 50
        // frames give (6 - 1) / 50 = 0.1 a frame. A target nearer than the margin gives zero, not
        // a jump backwards.
        const float reach = std::max(toTarget.Length() - FlyingBodypressMargin, 0.0f);
        Em->Velocity += toTarget.Normalized() * (reach / frames);
    }

    void Advance() override
    {
        if (Step == 0 && Em->IsMotionEnd())
            Finish();
    }

    void Final() override
    {
        Em046Act::Final();
        // Pairs with SetHeightScale in Init, which runs even when no target is found.
        Em->ClearHeightScale();
    }
};

// The roll ----------------------------------------------------------------------------------------------------------

/// The roll's wind-up, aimed at the farthest player.
class Em046ActAtkRollingSignStart : public RollSignStartAct<Em046>
{
    void ChooseTarget() override { Em->SetTargetUnit(FindFarthestPlayer()); }
};

/// Shows the roll's arrow and gives up the turn; the roll comes when the crab's turn comes again. Pushed or hit
/// meanwhile, it shows the arrow again once it is still.
class Em046ActAtkRollingSignLoop : public RollSignLoopAct<Em046>
{
};

/// The roll: it speeds up along its facing, strikes harder head-on and against a wall, and grinds against the wall it
/// meets until its time there is up.
class Em046ActAtkRollingAtkLoop : public RollAtkLoopAct<Em046>
{
private:
    void Advance() override
    {
        // Time counts in every state, and OnScrPush sets it back to zero at the wall, so the grind
        // gets its own full time whatever the roll had used.
        Timer += DeltaTime60;
        switch (Rno)
        {
        case RNO::INIT:
            // The direction is taken once and levelled, so turning the crab later does not steer
            // the roll.
            Dir = MathExt::GetAxisZ(Em->Rotation);
            Dir.y = 0;
            Speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
            Em->Velocity = Vec3::Zero;
            Rno = RNO::MOVE;
            break;
        case RNO::MOVE: Roll(); break;
        case RNO::HIT: Grind(); break;
        case RNO::END: break;
        }
    }

    void Roll()
    {
        using namespace em046_attack;
        // Speed builds up from frame to frame and the velocity is written anew from it: starting
        // at 10 with an acceleration of 5, the crab rolls at 15 after a second.
        Speed += ActParam->ActionPhysicsParam.Acceleration.Value * DeltaTimeSec;
        Em->Velocity = Dir * Speed;
        // Looks for a wall up to float1 ahead. The flag stays set once a wall is found, and the
        // probe is then skipped for the rest of the roll.
        if (!WallAttack0)
        {
            BgHitInfo hit;
            if (BgCollision::Instance()->IsHit(Em->Position, Em->Position + Dir * ActParam->float1, ProbeRadius, hit))
                WallAttack0 = true;
        }
        if (Timer >= RollFrames)
        {
            AudioSystem::Instance()->Stop("sc_crabroll_1");
            AudioSystem::Instance()->Play("sc_crabroll_2");
            EndRoll();
        }
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        const bool handled = RollAtkLoopAct::OnScrPush(wall);
        // Only the first push of a roll changes the state; later ones, while grinding, get the
        // base's answer.
        if (Rno != RNO::MOVE)
            return handled;
        StopSpin();
        bool result = false;
        // The wall's normal is compared with the reverse of the roll. A wall met straight on gives
        // 1 and one slanted by 45 degrees gives 0.71, so both stop the crab; at 70 degrees it is
        // 0.34, a glancing touch that keeps the velocity and returns false. Either way the crab
        // goes on to grind.
        if (engine::Dot(wall.HitNormal.Normalized(), -Dir.Normalized()) > em046_attack::HeadOn)
        {
            Em->Velocity = Vec3::Zero;
            result = handled;
        }
        Timer = 0;
        Rno = RNO::HIT;
        return result;
    }

    void Final() override
    {
        RollAtkLoopAct::Final();
        ReleaseRoll(Em->UnitParam->Element == ElementID::ELEMENT::WATER);
    }
};

// The head strike ---------------------------------------------------------------------------------------------------

/// The head strike's wind-up.
class Em046ActAtomicHeadSignStart : public BossMotionAct<Em046>
{
};

/// Shows the head strike's reach on the ground and gives up the turn; the strike comes on the crab's next turn.
class Em046ActAtomicHeadSignLoop : public Em046Act
{
public:
    float dispTimer = 0;

private:
    void Init() override
    {
        Em046Act::Init();
        Em->SetIsInDown(false);
        Em->VfxTarget.SetRange(Em->AdjustParam->AtomicHead.SignRadius);
    }

    void Advance() override
    {
        // One step is taken a frame, and the turn is handed over in a step of its own so that it
        // happens once. The act then stays alive through the wait, with the reach still shown,
        // until the crab is ready again.
        switch (Step)
        {
        case 0: NextStep(); break;
        case 1:
            Em->ChangeTurnByTime();
            NextStep();
            break;
        case 2: NextStepIf(Em->IsReady()); break;
        case 3:
            Em->VfxTarget.SetRange(0);
            Finish();
            break;
        default: break;
        }
    }
};

/// The head strike: the nearer a player stands, the harder it lands; the crab then lies stunned a turn.
class Em046ActAtomicHead : public Em046Act
{
    void Init() override
    {
        Em046Act::Init();
        Em->SetHeightScale();
    }

    void Advance() override
    {
        if (Step == 0 && FollowMotionEnd())
            EndAction();
    }

    // The rate is that of each player's own distance, so it is set before the hit's damage is counted.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit)
            Em->SetAtkDamageRate(em046_attack::RATE::SKILL, Em->AdjustParam->AtomicHead.GetDamageRate(
                                                                engine::Distance(Em->Position, other.Unit->Position)));
        return Em046Act::OnAttack(mine, other);
    }

    void Final() override
    {
        Em046Act::Final();
        // The rate stays on the crab after each hit, so it must go back to 1 or the last player's
        // distance would weigh on later attacks.
        Em->SetAtkDamageRate(em046_attack::RATE::SKILL, 1);
        Em->ClearHeightScale();
        Em->SetIsInDown(true);
        // The get-up check uses this up: it finds 1, lowers it to 0 and aborts, which keeps the
        // crab down, and the next check finds 0 and lets it rise.
        Em->DownCount = 1;
    }
};

// The minions -------------------------------------------------------------------------------------------------------

/// Faces the front, lays a mark on each empty or fallen minion's slot, and makes each minion there once its mark asks.
class Em046ActCallMinions : public Em046Act
{
public:
    std::vector<Ref<ShlEm046Minion>> MinionShlList;
    bool IsPlayFootwork = false;

private:
    void Init() override
    {
        Em046Act::Init();
        MinionShlList.clear();
        IsPlayFootwork = false;
        Em->FaceTo(Vec3::Forward);
        // The shown rotation is set along with the real one, so the crab snaps to the front. The
        // marks are laid with this rotation, and the minions take it from them.
        Em->DispRotation = Em->Rotation;
    }

    void Advance() override
    {
        switch (Step)
        {
        case 0: NextStep(); break;
        case 1:
            if (Em->MotionFrame() >= em046_attack::CallShellFrame)
            {
                LayShells();
                NextStep();
            }
            break;
        case 2: Summon(); break;
        default: break;
        }
    }

    void LayShells()
    {
        const Em046AdjustParam::CallMinionParam& call = Em->AdjustParam->CallMinion;
        // The defaults hold unless the table has a row for this crab's id, which replaces both the
        // bundle and the enemy id.
        std::string bundle = call.DefaultMinionEnemyAssetBundle;
        int enemyId = call.DefaultMinionEnemyId;
        if (const auto* row = call.GetMinionsTableEntity(Em->enemy_id))
        {
            bundle = row->MinionEnemyAssetBundle;
            enemyId = row->MinionEnemyId;
        }
        const size_t slots = call.MinionAppearPositionList.size();
        // The list only grows, so living minions keep their slots; new slots start empty and count
        // as missing.
        if (Em->Minions.size() < slots)
            Em->Minions.resize(slots);
        const auto arena = BgCollision::Instance()->BgCollisionAsset;
        // Places are fractions of half the arena: with a size of 20 by 20, a place of (0.5, -0.5)
        // becomes x 5, z -5. Without an arena every mark falls on the origin.
        const Vec2 half = arena ? arena->SquareSize / 2 : Vec2{};
        for (size_t i = 0; i < slots; ++i)
        {
            const Ref<EnemyBase>& minion = Em->Minions[i];
            if (minion && !minion->IsDead)
                continue;
            const Vec2 place = call.MinionAppearPositionList[i];
            const Ref<ShlEm046Minion> shell =
                Spawn<ShlEm046Minion>({place.x * half.x, 0, place.y * half.y}, Em->Rotation);
            if (!shell)
                continue;
            // The index leads the minion back to its slot in CreateMinion, since MinionShlList
            // skips living minions and its order does not match the slots.
            shell->Index = static_cast<int>(i);
            shell->AssetBundleName = bundle;
            shell->EnemyId = enemyId;
            MinionShlList.push_back(shell);
        }
    }

    void Summon()
    {
        if (Em->IsMotionEnd() && !IsPlayFootwork)
        {
            ContinuousMotionPlaySet();
            IsPlayFootwork = true;
        }
        // True only if no mark was still waiting when this pass began, so the act ends a frame
        // after the last minion is made at the earliest. Marks that are gone do not hold it up,
        // and with no marks at all it ends as soon as the footwork plays.
        bool allMadeBefore = true;
        for (const Ref<ShlEm046Minion>& shell : MinionShlList)
        {
            if (!shell || shell->IsCreated)
                continue;
            allMadeBefore = false;
            if (!shell->IsRequested)
                continue;
            CreateMinion(*shell);
            // Set even if no minion could be made, so a missing bundle is not tried again each
            // frame and cannot keep the act from ending.
            shell->IsCreated = true;
        }
        if (allMadeBefore && IsPlayFootwork)
            Finish();
    }

    void CreateMinion(const ShlEm046Minion& shell) const
    {
        const auto bundle = AssetBundleSystem::Instance()->GetAsset<::CharacterBundle>(
            "battle/em/" + shell.AssetBundleName + "_character_bundle.asset");
        const Ref<EnemyBase> minion = bundle ? EnemyBase::CreateEnemy(shell.EnemyId, 1, 0, bundle) : nullptr;
        if (!minion)
            return;
        WaveManager::Instance()->AddUnit(minion);
        TurnManager::Instance()->Entry(minion, minion->UnitParam->Agility);
        // Real and shown places are set together so that the minion appears on its mark at once,
        // and the effect below reads the shown one.
        minion->Position = minion->DispPosition = shell.Position;
        minion->Rotation = minion->DispRotation = shell.Rotation;
        VfxSystem::Instance()->Play("efp_sammonsk_00", minion->DispPosition);
        const size_t slot = static_cast<size_t>(shell.Index);
        // Filling the slot is what makes later calls pass it over while this minion lives. A
        // negative index turns into a huge size_t and fails the test too.
        if (slot < Em->Minions.size())
            Em->Minions[slot] = minion;
    }
};

REFLECT(Em046ActDashLoop, CharacterActBase);
REFLECT(Em046ActAtkPunch, CharacterActBase);
REFLECT(Em046ActAtkBodyPress, CharacterActBase);
REFLECT(Em046ActAtkRollingSignStart, CharacterActBase);
REFLECT(Em046ActAtkRollingSignLoop, CharacterActBase);
REFLECT(Em046ActAtkRollingAtkLoop, CharacterActBase);
REFLECT(Em046ActAtomicHeadSignStart, CharacterActBase);
REFLECT(Em046ActAtomicHeadSignLoop, CharacterActBase);
REFLECT(Em046ActAtomicHead, CharacterActBase);
REFLECT(Em046ActCallMinions, CharacterActBase);
