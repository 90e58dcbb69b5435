/*
 * Applies an act's parameter record to the acting unit and keeps it in force until the act ends.
 * Init copies the motion, physics, armour and push settings into the unit and its controllers and
 * starts the effects, Move retries a waiting motion, steers and runs timers, and Final undoes what
 * must not outlast the act. Main and sub state machines have separate effect, sound and quake
 * runners, so that an act ending on one does not cut off those of the other. The remaining methods
 * serve derived acts: freeze-scaled ranges, steering, damage motions and the endings of skill
 * machines.
 */
#include "battle/character/CharacterActBase.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/act/PhysicsParam.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/skill/SkillParamContinuousSkillBase.h"
#include "battle/player/weapon/WepVfxSequence.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/sequence/BgColorSequence.h"
#include "battle/presentation/sequence/CameraSequenceCtrl.h"
#include "battle/presentation/sequence/FlashSequence.h"
#include "battle/presentation/sequence/QuakeSequence.h"
#include "battle/presentation/sequence/SeSequence.h"
#include "battle/presentation/sequence/SlowSequence.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlManager.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/fsm/Fsm.h"
#include "core/math/FixedPoint.h"
#include "engine/animation/AnimationClip.h"
#include "net/multi/MultiManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace character_act
{
constexpr float DefaultSpinMin = 2;
constexpr float DefaultSpinMax = 5;
constexpr float RestSpeed = 0.001f;
constexpr float FacingTolerance = 10;
// MoveToTarget's steps shrink with the distance left, so without this margin it would hardly ever
// report an arrival.
constexpr float ArrivalTolerance = 0.05f;

// A setting that is switched off leaves the value alone, so what was set before the act carries
// over.
template <class Toggle, class Value>
void Apply(const Toggle& setting, Value& value)
{
    if (setting.Toggle)
        value = setting.Value;
}

/// A thrown body faces so that the side that was hit trails.
std::optional<Vec3> ThrownFacing(const CharacterBase& character, int ways)
{
    const int motion = character.DamageCtrl->DamageMotion;
    if (character.Velocity.Length() <= RestSpeed || motion < 0 || motion >= ways)
        return std::nullopt;
    // The yaw starts from the direction that the blow came from: hit in front (0) the body faces
    // it, hit in the back (1) it faces away. Flying along +Z after a hit on the right (2), it
    // faces +X, so its right side points back to -Z.
    constexpr std::array<float, 4> Yaws{0, 180, -90, 90};
    return Quat::AngleAxis(Yaws[motion], Vec3::Up) * -character.Velocity.Normalized();
}

std::optional<Vec3> IfLongerThan(Vec3 direction, float length)
{
    return direction.Length() > length ? std::optional(direction) : std::nullopt;
}

// An empty result leaves the facing as it is, for instance when INPUT_DIR is asked of a unit that
// is no player. The length is not fixed: target modes return the whole offset.
std::optional<Vec3> TurnDirection(CharacterBase& character)
{
    using enum ActionParam::TURN_MODE;
    switch (character.TurnMode)
    {
    case NONE: break;
    case TARGET:
    case TARGET_ONCE: return character.TargetPos - character.Position;
    case INV_TARGET: return character.Position - character.TargetPos;
    case VELOCITY: return IfLongerThan(character.Velocity, RestSpeed);
    case INV_VELOCITY: return IfLongerThan(-character.Velocity, RestSpeed);
    case DAMAGE_DIR: return character.DamageCtrl->DamageDir;
    case INV_DAMAGE_DIR: return -character.DamageCtrl->DamageDir;
    case SCR_NORMAL: return IfLongerThan(character.ScrNormal, 0.1f);
    case DAMAGE_2WAY: return ThrownFacing(character, 2);
    case DAMAGE_4WAY: return ThrownFacing(character, 4);
    case INPUT_DIR:
        if (const auto* player = dynamic_cast<const PlayerBase*>(&character))
            return player->FlickDir;
        break;
    case TARGET_UNIT:
    case TARGET_UNIT_ONCE:
        if (const Ref<UnitBase> target = character.TargetUnit())
            return target->Position - character.Position;
        break;
    }
    return std::nullopt;
}

/// Of front, back, right and left, the side that a blow came from; ties go to the earlier.
int SideHit(const CharacterBase& character, int ways)
{
    // A thrown body moves away from the blow, so the blow came from against its velocity. Facing
    // +Z with a velocity of (-3, 0, 1), front is -1 and right is 3: four ways give 2 for the
    // right, while two ways compare only -1 and 1 and give 1 for the back.
    const Vec3 from = -character.Velocity;
    const float front = engine::Dot(character.Forward(), from);
    const float right = engine::Dot(MathExt::GetAxisX(character.Rotation), from);
    // The order is shared with the yaws in ThrownFacing and the motion slots in PlayDamageMotion;
    // change all three together.
    const std::array scores{front, -front, right, -right};
    return static_cast<int>(std::max_element(scores.begin(), scores.begin() + ways) - scores.begin());
}
} // namespace character_act

REFLECT(CharacterActBase, ActionBase);

Ref<CharacterBase> CharacterActBase::Character() const
{
    return Unit.As<CharacterBase>();
}

Ref<PlayerBase> CharacterActBase::Player() const
{
    return Unit.As<PlayerBase>();
}

Ref<EnemyBase> CharacterActBase::Enemy() const
{
    return Unit.As<EnemyBase>();
}

// The act finds its record by comparing state machines. An enemy's act, or a player's act on a
// machine that belongs to none of the skills, gets null.
Shared<SkillParam> CharacterActBase::SkillParam() const
{
    if (const Ref<PlayerBase> player = Player())
    {
        for (const auto& skill : player->SkillParam)
        {
            if (skill->Fsm == Fsm)
                return skill;
        }
    }
    return nullptr;
}

bool CharacterActBase::IsOnMainFsm() const
{
    return Fsm->Kind == SorvaneLibrary::Fsm::FsmKind::MAIN;
}

Ref<VfxSequenceCtrl> CharacterActBase::ActionVfxCtrl() const
{
    return IsOnMainFsm() ? Unit->VfxSequenceCtrlActionMain : Unit->VfxSequenceCtrlActionSub;
}

Ref<SeSequenceCtrl> CharacterActBase::ActionSeCtrl() const
{
    return IsOnMainFsm() ? Unit->SeSequenceCtrlActionMain : Unit->SeSequenceCtrlActionSub;
}

Ref<QuakeSequenceCtrl> CharacterActBase::ActionQuakeCtrl() const
{
    return IsOnMainFsm() ? Unit->QuakeSequenceCtrlMain : Unit->QuakeSequenceCtrlSub;
}

void CharacterActBase::Init()
{
    ActionBase::Init();
    if (!ActParam)
        ActParam = ActionParam::Default();

    CharacterBase& character = *Character();
    // Only a main act resets this: its own Final reads the flag later, and a sub act that begins
    // meanwhile must not wipe it.
    if (const Ref<EnemyBase> enemy = Enemy(); enemy && IsOnMainFsm())
        enemy->TurnGivenUpInAct = false;
    character.SetBusy(ActParam->Busy);
    // TryFirstMotion leaves the flag as it was when it returns early, so without this an act that
    // is entered again would look as if its motion had started.
    IsMotionSet = false;
    TryFirstMotion();
    // The character gets its own copy because CalcTurnTo sets it to NONE after a one-time turn,
    // while the record keeps the mode.
    character.TurnMode = ActParam->TurnTo;
    ApplyPhysics();
    character.DispRotationInterSpeed = ActParam->DispRotationInterSpeed;
    if (ActParam->Timeout > 0)
        character.SetTimeout(ActParam->Timeout);

    StartSequences();
    ApplyArmor();
    character.DispWeapon(ActParam->DispWeapon);
    StartVfxGenerator();
    character.DamageDispFlag = ActParam->DamageDisp;
    character.DamageDispDelayTime = ActParam->DamageDispDelayTime;
    if (ActParam->ResetBlown)
        character.DamageCtrl->Reset();
    ApplyKinds();
    ApplyWallAssists();
}

// Called from Init and then from each Move until it succeeds, so that WaitPrevMotionEnd can hold
// the motion back until the previous one has run out. An act that names no motion returns early
// every time and leaves the old one in place.
void CharacterActBase::TryFirstMotion()
{
    const ActionParam::MotionClip& motion = ActParam->Motion0.Motion;
    if (motion.MotionName.empty() || (motion.WaitPrevMotionEnd && !CheckMotionEnd()))
        return;
    IsMotionSet = PlayMotionSlot(ActParam->Motion0);
}

void CharacterActBase::ApplyPhysics()
{
    using character_act::Apply;
    CharacterBase& character = *Character();
    const PhysicsParam& physics = ActParam->ActionPhysicsParam;
    const Vec3 forward = character.Forward();

    if (physics.SpeedXZ.Toggle || physics.SpeedY.Toggle)
    {
        // Dropping the height and normalising gives the full speed even to a tilted character.
        // SpeedY goes in last because the lines before it overwrite y: a forward of (0.6, 0.8, 0)
        // with speeds 10 and 3 becomes (0.6, 0, 0), then (10, 0, 0), then (10, 3, 0).
        character.Velocity = {forward.x, 0, forward.z};
        if (physics.SpeedXZ.Toggle)
            character.Velocity = character.Velocity.Normalized() * physics.SpeedXZ.Value;
        Apply(physics.SpeedY, character.Velocity.y);
    }
    if (physics.Acceleration.Toggle)
        character.Acceleration = forward.Normalized() * physics.Acceleration.Value;
    Apply(physics.Friction, character.Friction);
    Apply(physics.Reflection, character.ReflectRate);
    Apply(physics.AngularVelocity, character.AngularVelocity);
    Apply(physics.AngularFriction, character.AngularFriction);

    // Unlike the settings above, the spin limits do not carry over: they return to the defaults
    // unless the record overrides them.
    character.AngularVelocityMin = character_act::DefaultSpinMin;
    character.AngularVelocityMax = character_act::DefaultSpinMax;
    Apply(physics.SpinAngularVelocityMin, character.AngularVelocityMin);
    Apply(physics.SpinAngularVelocityMax, character.AngularVelocityMax);
}

void CharacterActBase::StartSequences()
{
    if (ActParam->StopBodyVFX)
        Unit->VfxSequenceCtrlBody->Finish();
    // The slot's effects are handed over now, even if its motion is still waiting for the previous
    // one to end.
    if (!ActParam->DisableSequenceUpdate)
        SetMotionParam(ActParam->Motion0);
    Unit->ShlManager->SetShlSequences(ActParam->Shl, ShlSequence::CREATE_TYPE::IMMEDIATE, nullptr, SkillParam());

    if (const Ref<CameraCtrl> camera = CameraCtrl::Instance(); camera && !camera->IsZoom)
    {
        for (const auto& request : ActParam->Camera)
            Unit->CameraSequenceCtrl->SetCameraSequence(request);
    }
    for (const auto& tint : ActParam->BgColor)
        Unit->BgColorSequenceCtrl->SetBgColorSequence(tint);
}

void CharacterActBase::ApplyArmor()
{
    CharacterBase& character = *Character();
    // Cleared first, so that an act without DamageCollisionOff does not inherit the flag from an
    // earlier one.
    character.Flag &= ~CharacterBase::DAMAGE_OFF;
    if (ActParam->DamageCollisionOff)
        character.Flag |= CharacterBase::DAMAGE_OFF;
    character.DamageCtrl->SetSuperArmorByActionParam(ActParam->SuperArmor);
    character.DamageCtrl->SetSuperArmorDieReactionByActionParam(ActParam->SuperArmorDieReaction);
    character.TemporarySuperArmorFlag = ActParam->TemporarySuperArmor;
    SuperArmorTimer = 0;
}

void CharacterActBase::StartVfxGenerator()
{
    const ActionParam& param = *ActParam;
    if (param.VfxGenName.empty())
        return;

    // Indexed by the graphics level, so the order must match it: 0 takes the low setting, 1 the
    // middle and 2 the full one. Any other level makes at() throw.
    const std::array byLevel{param.VfxGenLowGraphicsLevel, param.VfxGenMiddleGraphicsLevel,
                             VfxGenerator::LOW_GRAPHICS_TYPE::FULL};
    VfxGenerator::CreateVfxGenerator(
        param.VfxGenName, Unit, param.VfxGenAttachJoint, param.VfxGenScale, param.VfxGenDelay, param.VfxGenInterval,
        param.VfxGenDuration, param.VfxGenDrawingNum, param.VfxGenCondition, param.VfxGenRotationMode,
        param.VfxGenRotationRandom, byLevel.at(static_cast<size_t>(GameMain::GetGraphicsLevel())));
}

void CharacterActBase::ApplyKinds()
{
    CharacterBase& character = *Character();
    character.SetPushType(ActParam->PushType);
    character.CollisionManager->PushWeightRate = ActParam->PushWeightRate;
    character.CollisionManager->PushWeightType = ActParam->PushWeightType;
    // Final takes this filter back under the same condition, so the two checks have to stay alike.
    if (ActParam->PushGroup == ActionParam::PUSH_GROUP::OM_ONLY)
        character.CollisionManager->ChangePushFilterPassive();
    character.SetBgPushType(ActParam->BgPushType);
    character.SetActionType(ActParam->ActionType);
    character.SetLandType(ActParam->LandType);
    character.CalcHeightScale = ActParam->HeightScale;
    character.PositionBias = ActParam->PositionBias;
}

void CharacterActBase::ApplyWallAssists()
{
    const Ref<PlayerBase> player = Player();
    if (!player)
        return;

    player->SetAngleAssistWall(ActParam->AngleAssistWall);
    player->LimitAngleAssistWall = ActParam->LimitAngleAssistWall;
    player->AlongWall = ActParam->AlongWall;
    player->LimitAngleAlongWall = ActParam->LimitAngleAlongWall;
    if (player->AngleAssistWall())
        player->DoAngleAssistWall();
}

void CharacterActBase::SetMotionParam(const ActionParam::MotionParam& slot)
{
    // An effect that is kept outlives the act, so it goes to the body's runner.
    for (const auto& vfx : slot.Vfx)
        (vfx->StopType == VfxSequence::STOP_TYPE::KEEP ? Unit->VfxSequenceCtrlBody : ActionVfxCtrl())
            ->SetVfxSequence(vfx);
    if (slot.WeaponVfx)
    {
        for (const auto& row : slot.WeaponVfx->GetList())
        {
            if (const auto vfx = row->CreateVfxSequence(Character()))
                ActionVfxCtrl()->SetVfxSequence(vfx);
        }
    }
    for (const auto& sound : slot.SE)
        ActionSeCtrl()->SetSeSequence(sound);
    for (const auto& quake : slot.Quake)
        ActionQuakeCtrl()->SetQuakeSequence(quake);
    // Flashes and slow motion go to runners that main and sub acts share, and Final does not stop
    // them.
    for (const auto& flash : slot.Flash)
        Unit->FlashSequenceCtrl->SetFlashSequence(flash);
    for (const auto& slow : slot.Slow)
        Unit->SlowSequenceCtrl->SetSlowSequence(slow);
}

void CharacterActBase::Move()
{
    CharacterBase& character = *Character();
    if (!IsMotionSet)
        TryFirstMotion();
    MoveSuperArmor();
    CalcTurnTo();
    ActionVfxCtrl()->Move();
    ActionSeCtrl()->Move();
    MoveDamageDisp();

    if (ActParam->DamageOff)
        character.InstantFlag |= CharacterBase::DAMAGE_OFF;
    if (ActParam->BgPushType == ActionParam::BG_PUSH_TYPE::STRAIGHT)
        character.InstantFlag |= CharacterBase::NO_WALL_HIT_FX;
    if (ActParam->NoSuperArmorHitEffect)
        character.InstantFlag |= CharacterBase::NO_SUPER_ARMOR_HIT_EFFECT;
}

void CharacterActBase::MoveSuperArmor()
{
    // A limit of 0 or less lets the armour last for the whole act. The timer grows before it is
    // compared: with a limit of 30 and steps of 1, the 30th Move switches the armour off.
    SuperArmorTimer += DeltaTime60;
    if (ActParam->SuperArmorTimer <= 0 || SuperArmorTimer < ActParam->SuperArmorTimer)
        return;
    Unit->DamageCtrl->SetSuperArmorByActionParam(false);
    Character()->TemporarySuperArmorFlag = false;
}

void CharacterActBase::MoveDamageDisp()
{
    if (!Unit->DamageDispFlag)
        return;
    Unit->DamageDispDelayTime -= Unit->DeltaTimeSec();
    // Dropping the flag keeps the total from being shown again on the next Move. The test is
    // strict, so a delay of 0 waits for the first Move in which time passes.
    if (Unit->DamageDispDelayTime < 0)
    {
        Unit->DamageCtrl->DispTotalDamage();
        Unit->DamageDispFlag = false;
    }
}

void CharacterActBase::CalcTurnTo()
{
    using enum ActionParam::TURN_MODE;
    CharacterBase& character = *Character();
    const std::optional<Vec3> direction = character_act::TurnDirection(character);
    if (!direction)
        return;

    // A one-time turn is spent only when a direction was found: TARGET_UNIT_ONCE without a target
    // has returned above and tries again on the next Move.
    if (character.TurnMode == TARGET_ONCE || character.TurnMode == TARGET_UNIT_ONCE)
        character.TurnMode = NONE;
    if (ActParam->TurnTo != NONE && direction->Length() > 0.01f)
        character.FaceTo(*direction);
}

void CharacterActBase::Final()
{
    // An interrupted sub act ends after the reaction has begun, whose time-out it must not cancel.
    const auto mainAct = Unit->ActionManager->CurrentAction;
    if (IsOnMainFsm() || !mainAct || mainAct->ActParam->Timeout <= 0)
    {
        Unit->IsTimeout = false;
        Unit->TimeoutTime = 0;
    }
    Fsm->SetParameter("IsTimeout", false);
    // A boss's act that gave up the turn and ends of itself once the turn is back (an announced attack's warning)
    // begins what the boss does in that turn: a blow that sends it to its wait afterwards must not give it another go.
    if (const Ref<EnemyBase> enemy = Enemy();
        enemy && enemy->IsBoss && IsOnMainFsm() && enemy->TurnGivenUpInAct && enemy->IsMyTurn && isEndAction(false))
        enemy->SetFsmParameter("HasActed", true);

    // The body's runner is not stopped here, which is what lets effects of type KEEP play on.
    ActionVfxCtrl()->Finish();
    ActionSeCtrl()->Final();
    ActionQuakeCtrl()->Final();
    Unit->ShlManager->StopAll();
    Unit->CollisionManager->PushWeightRate = 1;
    if (ActParam->PushGroup == ActionParam::PUSH_GROUP::OM_ONLY)
        Unit->CollisionManager->ResetPushFilterPassive();
}

bool CharacterActBase::OnAttack(HitInfo&, HitInfo& other)
{
    if (other.Unit)
        Unit->ShlManager->SetShlSequences(ActParam->Shl, ShlSequence::CREATE_TYPE::ON_HIT, other.Unit, SkillParam());
    return true;
}

bool CharacterActBase::OnAttackCheck(HitInfo&, HitInfo& other)
{
    if (other.Unit)
        Unit->ShlManager->SetShlSequences(ActParam->Shl, ShlSequence::CREATE_TYPE::ON_HIT_CHECK, other.Unit,
                                          SkillParam());
    return true;
}

// The qualified call bypasses overriding: a derived act's own OnAttack does not run for a buff,
// only the shell creation in this class does.
bool CharacterActBase::OnBuff(HitInfo& mine, HitInfo& other)
{
    return CharacterActBase::OnAttack(mine, other);
}

void CharacterActBase::OnCreateVfx(const VfxClipList& clips)
{
    VfxClip::PlaceVfx(clips, Unit);
}

// Progress selects the rate, so a speed of 10 becomes 7 at progress 1 and 5 at progress 2. Once
// IsFreeze holds, the full value is returned. A progress outside 0 to 3 makes at() throw.
float CharacterActBase::ScaleByFreeze(float value) const
{
    constexpr std::array<float, 4> RateByProgress{1, 0.7f, 0.5f, 1};
    return Unit->IsFreeze() ? value : value * RateByProgress.at(Unit->getFreezeProgress());
}

float CharacterActBase::getActSpeedXZ()
{
    return ScaleByFreeze(ActParam->ActionPhysicsParam.SpeedXZ.Value);
}

float CharacterActBase::getActMoveDistance()
{
    return ScaleByFreeze(ActParam->Route.MoveDistance);
}

float CharacterActBase::getActAttackRange()
{
    return ScaleByFreeze(ActParam->Route.AttackRange);
}

float CharacterActBase::getActWeaponRange()
{
    return ActParam->Route.WeaponRange;
}

bool CharacterActBase::PlayMotionSlot(const ActionParam::MotionParam& slot)
{
    if (slot.Motion.MotionName.empty())
        return false;
    Character()->SetMotion(slot.Motion.MotionName, slot.Motion.Frame, -1, slot.CollisionSequence,
                           slot.Motion.SkipSameMotion);
    return true;
}

// The slot's SkipSameMotion is not consulted: false is passed in its place. The slot's effects do
// not start either; a caller who wants them passes Motion1 to SetMotionParam.
bool CharacterActBase::ContinuousMotionPlaySet(float interFrame, bool forceSet)
{
    const ActionParam::MotionParam& slot = ActParam->Motion1;
    if (slot.Motion.MotionName.empty())
        return false;
    Character()->SetMotion(slot.Motion.MotionName, slot.Motion.Frame, interFrame, slot.CollisionSequence, false,
                           forceSet);
    return true;
}

// Having no clip counts as ended, so an act that waits for the previous motion is not held up on a
// unit that plays none. A looping motion reports through a flag of its own.
bool CharacterActBase::CheckMotionEnd() const
{
    const MotionCtrl& motion = *Unit->MotionCtrl;
    return !motion.AnimationClip || (motion.IsLoop ? motion.IsMotionLoopEnd : motion.IsMotionEnd);
}

bool CharacterActBase::IsAbnormal() const
{
    return Unit->IsBurning() || Unit->IsPoison() || Unit->IsStun() || Unit->IsDeadlyPoison() || Unit->IsKokuen() ||
           Character()->CannotAct();
}

void CharacterActBase::LeaveSubFsm()
{
    Fsm->ShiftState("Root");
    Character()->EndSubAction();
    ReportFsmEnd();
}

void CharacterActBase::ReportFsmEnd()
{
    if (Fsm->IsBoolParameterExist("IsFsmEnd"))
        Fsm->SetParameter("IsFsmEnd", true);
}

void CharacterActBase::SetSkillPhase(int phase)
{
    if (Fsm->IsIntParameterExist("SkillPhase"))
        Fsm->SetParameter("SkillPhase", phase);
}

// Needs a player as the acting unit. The phase is back at 0 before OnEndSkill is raised, so
// listeners find the machine already reset.
void CharacterActBase::EndSubFsm()
{
    LeaveSubFsm();
    SetSkillPhase(0);
    Player()->OnEndSkill.Raise();
}

void CharacterActBase::ContinueSubFsm()
{
    ReportFsmEnd();
    SetSkillPhase(ActParam->int0);
    Player()->EnableSkillCtrl(Player()->SelectedSkillId);
}

void CharacterActBase::ContinueSkillFsm()
{
    if (const auto skill = SkillParam().As<SkillParamContinuousSkillBase>())
    {
        skill->ContinueSkill(false);
        ReportFsmEnd();
    }
}

// Differs from EndSubFsm in that OnEndSkill is not raised: the selected skill's control is set to
// idle instead.
void CharacterActBase::EndSubFsmSecond()
{
    LeaveSubFsm();
    SetSkillPhase(0);
    if (const Ref<PlayerBase> player = Player())
        player->IdleSkillCtrl(player->SelectedSkillId);
}

void CharacterActBase::EndContinueSkillFsm()
{
    LeaveSubFsm();
    if (const auto skill = SkillParam().As<SkillParamContinuousSkillBase>())
        skill->EndSkill();
}

// An empty target gives false, the same as a turn still under way, so a caller that waits for true
// has to notice a lost target itself.
bool CharacterActBase::TurnToTarget(Ref<UnitBase> target, float lerpRate, float dirOffset, float rotAccDist)
{
    return target && TurnToTarget(target->Position, lerpRate, dirOffset, rotAccDist);
}

bool CharacterActBase::TurnToTarget(Vec3 target, float lerpRate, float dirOffset, float rotAccDist)
{
    const Vec3 toTarget = target - Unit->Position;
    const Quat goal = Quat::AngleAxis(std::atan2(toTarget.x, toTarget.z) * engine::RadToDeg + dirOffset, Vec3::Up);
    if (engine::Angle(Unit->Rotation, goal) <= character_act::FacingTolerance)
        return true;

    // A near target is turned to faster, or the character would circle it.
    const float rate =
        rotAccDist > 0 ? engine::Lerp(lerpRate, 1.0f, (rotAccDist - toTarget.Length()) / rotAccDist) : lerpRate;
    // With lerpRate 0.1 and rotAccDist 10, a target 5 away gives a rate of 0.1 + 0.9 * 0.5 = 0.55.
    // DispRotation is set along with Rotation, so it does not trail behind.
    Unit->DispRotation = Unit->Rotation = engine::Lerp(Unit->Rotation, goal, rate * Unit->DeltaTime60());
    return false;
}

bool CharacterActBase::MoveToTarget(Ref<UnitBase> target, float distMin, float speed, float dirOffset)
{
    return target && MoveToTarget(target->Position, distMin, speed, dirOffset);
}

bool CharacterActBase::MoveToTarget(Vec3 target, float distMin, float speed, float dirOffset)
{
    const Vec3 toTarget = target - Unit->Position;
    const float distance = toTarget.Length();
    // Returning here also keeps the divisions below away from a zero distance, as long as distMin
    // is not negative.
    if (distance <= distMin + character_act::ArrivalTolerance)
        return true;

    const float remaining = distance - distMin;
    const Vec3 direction = Quat::AngleAxis(dirOffset, Vec3::Up) * (toTarget / distance);
    // The closer the character gets, the smaller the step. With distMin 2, speed 0.1 and a
    // DeltaTime60 of 1, a distance of 10 gives 8 / 10 * 0.1 * 8 = 0.64, and a distance of 4 gives
    // 2 / 4 * 0.1 * 2 = 0.1.
    Unit->Position += direction * (remaining / distance * speed * remaining * Unit->DeltaTime60());
    return false;
}

void CharacterActBase::CalcDamageDir1()
{
    Unit->DamageCtrl->DamageMotion = 0;
}

void CharacterActBase::CalcDamageDir2()
{
    PlayDamageMotion(character_act::SideHit(*Character(), 2));
}

void CharacterActBase::CalcDamageDir4()
{
    PlayDamageMotion(character_act::SideHit(*Character(), 4));
}

// The index is stored even if the slot names no motion, because TurnDirection needs it for
// DAMAGE_2WAY and DAMAGE_4WAY. The motion is set by name alone, without the slot's start frame or
// collision sequence.
void CharacterActBase::PlayDamageMotion(int side)
{
    Unit->DamageCtrl->DamageMotion = side;
    const std::array slots{&ActParam->Motion0, &ActParam->Motion1, &ActParam->Motion2, &ActParam->Motion3};
    if (const std::string& name = slots.at(side)->Motion.MotionName; !name.empty())
        Character()->SetMotion(name);
}
