/*
 * Runs a flicked dash from launch to braking, with its attack level, sounds and smoke. MoveInit
 * puts velocity, friction, clock and effect names on the player; MoveStart and MoveLoop advance
 * the clock and derive the attack level from the time left. PlActMove strings these steps
 * together, and PlActMoveEnd brakes. The two acts share their state through the player, so the
 * braking relies on what the move left there.
 */
#include "battle/player/act/move/PlActMoveBase.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/GraphicsLevel.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/PhysicsParam.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace move_base
{
constexpr const char* DashVfx = "efp_dash_00";
// Counted in sixtieths of a second, like the other times here.
constexpr float TrailInterval = 2;
constexpr float WeakFlickFrames = 20;
/// The run-out starts at this speed after a full flick, and covers this distance.
constexpr float RunOutSpeed = 0.25f;
constexpr float RunOutDistance = 2.5f;
constexpr float TrailStopSpeed = 0.1f;

// Relies on the job attacks having the lowest skill ids, up to this maximum.
bool IsJobAttack(const PlayerBase& player)
{
    return player.SelectedSkillId <= SkillInfo::JOB_MOVE_ATTACK_MAX;
}

void PlayByLevel(const PlayerBase& player, const std::array<const char*, 3>& sounds)
{
    // The level is used as an index, and at() throws for a value outside 0 to 2.
    AudioSystem::Instance()->Play(sounds.at(static_cast<size_t>(player.InputAttackLevel)));
}
} // namespace move_base

void PlActMoveBase::Init()
{
    CharacterActBase::Init();
    smokeVfx = dashVfx = dashaddVfx = nullptr;
}

void PlActMoveBase::Move()
{
    CharacterActBase::Move();
    PlayTrail();
    AlignVfx();
}

void PlActMoveBase::Final()
{
    CharacterActBase::Final();
    Unit->Acceleration = Vec3::Zero;
    CharacterBase::DropVfx(dashVfx);
    CharacterBase::DropVfx(dashaddVfx);
}

// Speed grows with the flick: half a flick gives half the act's speed, for the same time.
void PlActMoveBase::MoveInit()
{
    const PhysicsParam& physics = ActParam->ActionPhysicsParam;
    MoveInit(Player()->FlickLevel * physics.SpeedXZ.Value, physics.Friction.Value, ActParam->Timeout);
}

// Solves for uniform braking that covers `length` in `frames` and ends at `endSpeed`. The last
// stretch is left to the run-out. For distance 22.5, time 40 and a full flick, length is 20, speed
// 0.75 and friction 0.0125, and 0.75 - 40 * 0.0125 gives the end speed 0.25. At a full flick
// `time` is the divisor and must be above zero.
void PlActMoveBase::MoveInitByDistanceAndTime(float distance, float time)
{
    using namespace move_base;
    const float level = Player()->FlickLevel;
    // The square root lets weak flicks gain time quickly: level 0.25 already lies halfway between
    // 20 frames and `time`.
    const float frames = engine::Lerp(WeakFlickFrames, time, std::sqrt(level));
    const float length = engine::Lerp(0.0f, distance - RunOutDistance, level);
    const float endSpeed = RunOutSpeed * level;
    const float speed = (2 * length - endSpeed * frames) / frames;
    const float friction = (2 * length - 2 * endSpeed * frames) / (frames * frames);
    // A short distance can make either value negative; the clamps keep the dash from running
    // backwards or speeding up.
    MoveInit(std::max(speed, 0.0f), std::max(friction, 0.0f), frames);
}

void PlActMoveBase::MoveInit(float speed, float friction, float moveTime)
{
    PlayerBase& player = *Player();
    player.Velocity = player.FlickDir * speed;
    player.Friction = friction;
    if (ActParam->TurnTo == ActionParam::TURN_MODE::VELOCITY || ActParam->TurnTo == ActionParam::TURN_MODE::INPUT_DIR)
        player.FaceTo(player.FlickDir);
    player.MoveTime = moveTime;
    player.MoveTimer = 0;
    // Set before the effects and sounds below, which choose by this level.
    player.InputAttackLevel = PlayerBase::LevelOfFlick(player.FlickLevel);

    // Has to come before PlayDashVfx, which reads the first of these names.
    ChooseVfxNames();
    if (player.SmokeOn && player.InputAttackLevel != PlayerBase::ATTACK_LEVEL::LEVEL1)
        PlayDashVfx();
    if (PlayMoveDashSe || move_base::IsJobAttack(player))
        move_base::PlayByLevel(player, {"move_dash_01", "move_dash_02", "move_dash_03"});
}

// A skill brings its own dash and trails in the first motion's effect rows; the fourth motion's say how many.
void PlActMoveBase::ChooseVfxNames()
{
    PlayerBase& player = *Player();
    const std::array names{&player.SmokeVfxName0, &player.SmokeVfxName1, &player.SmokeVfxName2, &player.SmokeVfxName3};
    constexpr std::array Defaults{move_base::DashVfx, "efp_dash_03", "efp_dash_02", "efp_dash_01"};
    const auto& own = ActParam->Motion0.Vfx;
    for (size_t i = 0; i < names.size(); ++i)
    {
        // With two rows in Motion3 and three in Motion0, the first two names can be replaced and
        // the others keep their defaults. An empty name also keeps the default.
        const bool isReplaced = i < ActParam->Motion3.Vfx.size() && i < own.size() && !own[i]->VfxName.empty();
        *names[i] = isReplaced ? own[i]->VfxName : Defaults[i];
    }
}

void PlActMoveBase::PlayDashVfx()
{
    const Ref<PlayerBase> player = Player();
    // Dropped first, so that a relaunch within the same act does not leave the old effects behind.
    CharacterBase::DropVfx(dashVfx);
    CharacterBase::DropVfx(dashaddVfx);
    dashVfx = player->PlayFollowingVfx(player->SmokeVfxName0);
    // The extra layer belongs to the default dash; a skill's own effect goes without it.
    if (GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH && player->SmokeVfxName0 == move_base::DashVfx)
        dashaddVfx = player->PlayFollowingVfx("efp_dashadd_00");
}

void PlActMoveBase::PlayTrail()
{
    PlayerBase& player = *Player();
    if (!player.SmokeOn)
        return;
    player.SmokeTimer += DeltaTime60;
    if (player.SmokeTimer < move_base::TrailInterval)
        return;

    // Subtracting keeps the remainder, so the rhythm holds at uneven frame rates: 1.5 plus a step
    // of 1 leaves 0.5.
    player.SmokeTimer -= move_base::TrailInterval;
    // Starts at name 1, since name 0 is the dash itself.
    const std::array names{&player.SmokeVfxName1, &player.SmokeVfxName2, &player.SmokeVfxName3};
    const std::string& name = *names.at(static_cast<size_t>(player.InputAttackLevel));
    if (!name.empty() && GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH)
        smokeVfx = player.PlayFollowingVfx(name);
}

void PlActMoveBase::AlignVfx()
{
    // A velocity near zero has no usable direction, so the effects are dropped instead of turned.
    const bool isMoving = Unit->Velocity.Length() > 0.0001f;
    for (VfxHandle* vfx : {&smokeVfx, &dashVfx, &dashaddVfx})
    {
        if (!isMoving)
            CharacterBase::DropVfx(*vfx);
        else if (*vfx)
            (*vfx)->RotationOffset = Quat::AngleAxis(Character()->YawTo(Unit->Velocity), Vec3::Up);
    }
}

// The level falls as the dash runs out and does not exceed that of the flick. At 10 of 40 frames,
// 0.75 of the time is left; with level 3 borders of 0.3 and 0.6 that is LEVEL3, at 0.5 LEVEL2 and
// at 0.2 LEVEL1. A move time of zero counts as run out.
void PlActMoveBase::UpdateAttackLevel()
{
    using enum PlayerBase::ATTACK_LEVEL;
    PlayerBase& player = *Player();
    const auto tuning = PlayerBase::PlayerAdjustParam();
    const float left = player.MoveTime > 0 ? std::max(1 - player.MoveTimer / player.MoveTime, 0.0f) : 0;
    player.AttackSpeedRate = left;

    player.AttackLevel = LEVEL1;
    if (player.InputAttackLevel == LEVEL3 && left >= tuning->InputLevel3AttackLevelLv2Border)
        player.AttackLevel = left >= tuning->InputLevel3AttackLevelLv3Border ? LEVEL3 : LEVEL2;
    else if (player.InputAttackLevel == LEVEL2 && left >= tuning->InputLevel2AttackLevelLv2Border)
        player.AttackLevel = LEVEL2;
}

PlActMoveBase::MOVE_RESULT PlActMoveBase::MoveStart()
{
    const Ref<PlayerBase> player = Player();
    player->MoveTimer += player->DeltaTime60();
    UpdateAttackLevel();
    // Time running out ends the move even in the middle of the opening motion.
    if (player->AttackSpeedRate <= 0)
        return MOVE_RESULT::EXIT;
    if (!player->IsMotionEnd())
        return MOVE_RESULT::NONE;
    // The opening motion is over: Motion1 takes over, and CONTINUE sends PlActMove into its loop.
    PlayMotionSlot(ActParam->Motion1);
    return MOVE_RESULT::CONTINUE;
}

PlActMoveBase::MOVE_RESULT PlActMoveBase::MoveLoop()
{
    PlayerBase& player = *Player();
    player.MoveTimer += player.DeltaTime60();
    UpdateAttackLevel();
    if (player.MoveTimer < player.MoveTime)
        return MOVE_RESULT::NONE;
    if (move_base::IsJobAttack(player))
        move_base::PlayByLevel(player, {"move_dashstop_01", "move_dashstop_02", "move_dashstop_03"});
    return MOVE_RESULT::EXIT;
}

void PlActMove::Init()
{
    PlActMoveBase::Init();
    Rno = RNO::INIT;
    Unit->DamageCtrl->Reset();
}

void PlActMove::Move()
{
    PlActMoveBase::Move();
    // The base class still looks after the smoke, but EndAction is not called again.
    if (Rno == RNO::EXIT)
        return;
    // Launching waits for the first Move, and the clock starts with the one after it.
    if (Rno == RNO::INIT)
    {
        Rno = RNO::START;
        Launch();
        return;
    }

    // The hook runs ahead of the step, so a subclass can override the velocity the launch gave.
    BeforeStep();
    const MOVE_RESULT result = Rno == RNO::START ? MoveStart() : MoveLoop();
    if (result == MOVE_RESULT::CONTINUE)
    {
        Rno = RNO::LOOP;
    }
    else if (result == MOVE_RESULT::EXIT)
    {
        Rno = RNO::EXIT;
        EndAction();
    }
}

bool PlActMove::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    PlActMoveBase::OnAttackCheck(mine, other);
    Fsm->SetParameter("ToAttack", true);
    return true;
}

void PlActMoveEnd::Init()
{
    PlActMoveBase::Init();
    const Ref<PlayerBase> player = Player();
    // A full flick goes on at exactly the speed at which MoveInitByDistanceAndTime lets it end.
    // Weaker ones brake from whatever speed they have.
    if (player->InputAttackLevel == PlayerBase::ATTACK_LEVEL::LEVEL3)
        player->Velocity = player->Velocity.Normalized() * move_base::RunOutSpeed;
    player->Friction = BrakeFriction;
    player->AttackLevel = PlayerBase::ATTACK_LEVEL::LEVEL1;
}

void PlActMoveEnd::Move()
{
    PlActMoveBase::Move();
    // This act does not advance MoveTimer, so the result stays that of the moment the move ended.
    UpdateAttackLevel();
    if (Unit->Velocity.Length() <= move_base::TrailStopSpeed)
        Player()->SmokeOn = false;
    if (Character()->IsMotionEnd())
        EndAction();
}

void PlActMoveEnd::Final()
{
    PlActMoveBase::Final();
    PlayerBase& player = *Player();
    // The names live on the player and would outlast the act; PlayTrail skips empty ones.
    player.SmokeVfxName0 = player.SmokeVfxName1 = player.SmokeVfxName2 = player.SmokeVfxName3 = "";
}

/// A move whose clock and attack level run while the character stays where it is.
class PlActMoveStay : public PlActMove
{
    void BeforeStep() override { Unit->Velocity = Vec3::Zero; }
};

/// A move that bounces off the units it hits.
class PlActMoveEmReflect : public PlActMove
{
public:
    void Init() override
    {
        PlActMove::Init();
        // Switched off in Init, before the launch in the first Move could start any smoke.
        if (Player()->SelectedSkillId == SkillInfo::FLASH_RUSH)
            Player()->SmokeOn = false;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        PlActMove::OnAttack(mine, other);
        const bool hasNormal = mine.HitNormal.LengthSquared() > 0;
        // The speed is kept, but the unit leaves straight along the normal, not at a mirrored
        // angle: velocity (3, 0, 4) with normal (0, 0, -1) becomes (0, 0, -5). Without a normal it
        // turns back the way it came.
        Unit->Velocity = hasNormal ? mine.HitNormal.Normalized() * Unit->Velocity.Length() : -Unit->Velocity;
        return true;
    }
};

/// Goes back to the idle motion whenever a motion has ended.
class PlActMotionEndToFw : public CharacterActBase
{
public:
    void Move() override
    {
        CharacterActBase::Move();
        if (Character()->IsMotionEnd())
            Character()->SetMotion("fw");
    }
};

REFLECT(PlActMoveBase, CharacterActBase);
REFLECT(PlActMove, PlActMoveBase);
REFLECT(PlActMoveEnd, PlActMoveBase);
REFLECT(PlActMoveStay, PlActMove);
REFLECT(PlActMoveEmReflect, PlActMove);
REFLECT(PlActMotionEndToFw, CharacterActBase);
