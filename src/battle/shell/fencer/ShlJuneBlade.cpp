/*
 * Runs a ring of blades through unfolding, spinning, folding and trailing, and limits its hits.
 * The shell's Move steps the state machine, which sets the opening progress and the spin; the
 * act's Move measures the lag behind the owner and calls ActMove, which turns progress and lag
 * into the offset of each effect. Both sides meet in JuneBladeProgress, JuneBladeLag and IsEquip.
 * Init must run before OnCreateVfx, because it clears the effect lists and builds the ring
 * positions that OnCreateVfx reads.
 */
#include "battle/shell/fencer/ShlJuneBlade.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/fsm/Fsm.h"
#include "engine/math/Scalar.h"

#include <cmath>
#include <numbers>

REFLECT(ShlJuneBlade, ShlBase);
REFLECT(ShlActJuneBlade, ShlActBase);
REFLECT(ShlActJuneBladeActive, ShlActJuneBlade);

namespace shl_june_blade
{
constexpr const char* BladeVfx = "efp_juneblade_05";
constexpr const char* AuraVfx = "efp_juneblade_04";
constexpr float EquipFrames = 300;
constexpr float OpenDelay = 4;
constexpr float MoveLag = 0.7f;
constexpr float LagForUpright = 1.2f;
// One factor per blade, so that the blades fall behind by different amounts and do not move as one
// block.
constexpr std::array LagFactor{0.85f, 0.9f, 0.98f, 1.0f, 0.92f, 0.8f};
/// The blades that the skill's dash breaks as it equips them.
constexpr std::array EquipBroken{0, 5};

// The angle is in quarter turns: 0 gives 0 and 1 gives the peak of 1.
float Sine(float quarterTurns)
{
    return std::sin(quarterTurns * std::numbers::pi_v<float> / 2);
}

float Degrees(float radians)
{
    return radians * 180 / std::numbers::pi_v<float>;
}

/// Wraps an angle below a whole turn.
float Wrap(float degrees)
{
    // 725 becomes 5 after two rounds; a negative angle comes back unchanged.
    while (degrees >= 360)
        degrees -= 360;
    return degrees;
}

float Yaw(Quat rotation)
{
    const Vec3 forward = rotation * Vec3::Forward;
    return Degrees(std::atan2(forward.x, forward.z));
}

Vec3 LerpVec(Vec3 from, Vec3 to, float t)
{
    return from + (to - from) * engine::Clamp01(t);
}
} // namespace shl_june_blade

void ShlJuneBlade::Init()
{
    ShlBase::Init();
    // The tuning has to be read before BuildRing, which uses its radii and heights.
    ReadTuning();
    DispRotationBlendRate = 0;
    JuneBladeVfx.clear();
    JuneBladeAuraVfx.clear();
    FloatingProgress.clear();
    JuneBladeLag.clear();
    BuildRing();
    Rno = RNO::INIT;
    JuneBladeRotate = JuneBladeRotateSpeed = 0;
    EquipTimer = EquipTimeout = 0;
    DeactiveTimer = 0;
    IsEnableFriction = true;
    JuneBladeProgress = 0;
    HitCount = 0;
    InitOffset = Vec3::Zero;
    InitTimer = ActiveWait = 0;
    FrictionTimer = FrictionRotate = 0;
    IsEquip = false;
}

void ShlJuneBlade::ReadTuning()
{
    // The content check makes sure that every set-up carries all seven; a shell made without them keeps its defaults.
    if (IntParam.size() < TuningCount)
        return;
    // The tuning holds whole numbers: 1000 stands for a spin of 10, and 18 for a radius of 1.8.
    JuneBladeRotateInitialSpeed = IntParam[0] * 0.01f;
    DeactiveTime = static_cast<float>(IntParam[1]);
    ActiveBladeOffsetXZ = IntParam[2] * 0.1f;
    ActiveBladeOffsetY = IntParam[3] * 0.1f;
    DeactiveBladeOffsetXZ = IntParam[4] * 0.1f;
    DeactiveBladeOffsetY = IntParam[5] * 0.1f;
    ATTACK_COUNT = IntParam[6];
}

void ShlJuneBlade::BuildRing()
{
    ActivePosition.clear();
    DeactivePosition.clear();
    ActiveRotation.clear();
    DeactiveRotation.clear();
    for (int blade = 0; blade < BLADE_NUM; ++blade)
    {
        // The half step puts six blades at 30, 90, 150, 210, 270 and 330 degrees, so none sits
        // dead ahead. Folded blades differ from open ones by a pitch of 90 degrees as well as by
        // radius and height.
        const float angle = 360.0f / static_cast<float>(BLADE_NUM) * (static_cast<float>(blade) + 0.5f);
        const Vec3 d = Quat::AngleAxis(angle, Vec3::Up) * Vec3::Forward;
        ActivePosition.push_back({d.x * ActiveBladeOffsetXZ, ActiveBladeOffsetY, d.z * ActiveBladeOffsetXZ});
        DeactivePosition.push_back({d.x * DeactiveBladeOffsetXZ, DeactiveBladeOffsetY, d.z * DeactiveBladeOffsetXZ});
        ActiveRotation.push_back(Quat::Euler(0, angle, 0));
        DeactiveRotation.push_back(Quat::Euler(90, angle, 0));
    }
}

float ShlJuneBlade::FrameStep() const
{
    // The blades run in their owner's time, so that they stand still with it in a hit stop.
    return AttachUnit ? AttachUnit->DeltaTime60() : DeltaTime60();
}

bool ShlJuneBlade::IsParentTurn() const
{
    return ParentUnit && ParentUnit->IsMyTurn;
}

void ShlJuneBlade::OnCreateVfx(const VfxClipList& clips)
{
    using namespace shl_june_blade;
    ShlBase::OnCreateVfx(clips);
    bool matched = false;
    for (const Shared<VfxClip>& clip : clips)
    {
        if (!clip || !clip->VfxSequence)
            continue;
        const std::string& name = clip->VfxSequence->VfxName;
        if (name == AuraVfx)
        {
            JuneBladeAuraVfx.push_back(clip->VfxObject);
            matched = true;
        }
        else if (name == BladeVfx)
        {
            // The three lists grow together, because UpdateJuneBlade uses one index for the
            // effect, its bob and its lag.
            JuneBladeVfx.push_back(clip->VfxObject);
            FloatingProgress.push_back(0);
            JuneBladeLag.push_back(0);
            matched = true;
        }
    }
    // Clips that hold neither blades nor auras must not fold the ring or restart its spin.
    if (!matched)
        return;
    for (int blade = 0; blade < BLADE_NUM; ++blade)
    {
        const auto index = static_cast<size_t>(blade);
        if (index < JuneBladeAuraVfx.size() && JuneBladeAuraVfx[index])
            JuneBladeAuraVfx[index]->PositionOffset = DeactivePosition.at(index);
        if (index < JuneBladeVfx.size() && JuneBladeVfx[index])
        {
            JuneBladeVfx[index]->PositionOffset = DeactivePosition.at(index);
            JuneBladeVfx[index]->RotationOffset = DeactiveRotation.at(index);
        }
    }
    DeactivateJuneBlade(true);
    // Set after the call above, which zeroes the speed. A speed above zero outside ACTIVE makes
    // MoveJuneBlade begin the slowing spin, so the blades turn to rest as they appear.
    JuneBladeRotateSpeed = JuneBladeRotateInitialSpeed;
}

void ShlJuneBlade::ActivateJuneBlade()
{
    JuneBladeProgress = 1;
    JuneBladeRotateSpeed = JuneBladeRotateInitialSpeed;
    // A full timer means that no fold is running; anything less would make MoveJuneBlade lower the
    // progress again.
    DeactiveTimer = DeactiveTime;
    IsEnableFriction = false;
    Fsm->SetParameter("IsActive", true);
}

void ShlJuneBlade::DeactivateJuneBlade(bool isInit)
{
    // The initial form is folded at once. Otherwise the timer starts from 0 and MoveJuneBlade
    // folds the ring over DeactiveTime; the speed is kept, since that is what sets off the slowing
    // spin.
    if (isInit)
    {
        JuneBladeProgress = 0;
        JuneBladeRotateSpeed = 0;
        DeactiveTimer = DeactiveTime;
    }
    else
    {
        DeactiveTimer = 0;
    }
    IsEnableFriction = false;
    Fsm->SetParameter("IsActive", false);
}

void ShlJuneBlade::EquipJuneBlade()
{
    Rno = RNO::EQUIP;
    EquipTimer = 0;
    EquipTimeout = shl_june_blade::EquipFrames;
    // Blades 0 and 5 stand at 30 and 330 degrees, the two nearest the front.
    for (const int blade : shl_june_blade::EquipBroken)
        BreakJuneBlade(blade);
    IsEquip = true;
    // Folds the ring at once and stops its spin; the EQUIP state never calls MoveJuneBlade, so
    // nothing would wind them down.
    DeactivateJuneBlade(true);
}

void ShlJuneBlade::BreakJuneBlade(int index)
{
    if (index < 0 || index >= std::ssize(JuneBladeVfx))
        return;
    // The handle stays in the list, so the other blades keep their indices.
    if (const VfxHandle& blade = JuneBladeVfx[static_cast<size_t>(index)])
        blade->Stop();
}

void ShlJuneBlade::SetPositionLag(Vec3 previous, Vec3 current)
{
    // The lag grows by the distance moved and then shrinks by a fixed share, so it settles at a
    // steady speed. At 1 per call, the blade with factor 1.0 settles near 2.33 and the one with
    // 0.8 near 1.27.
    const float moved = (current - previous).Length();
    for (float& lag : JuneBladeLag)
        lag += moved;
    LerpPositionLag(shl_june_blade::MoveLag);
}

void ShlJuneBlade::LerpPositionLag(float rate)
{
    for (size_t blade = 0; blade < JuneBladeLag.size(); ++blade)
        JuneBladeLag[blade] *= shl_june_blade::LagFactor.at(blade % shl_june_blade::LagFactor.size()) * rate;
}

float ShlJuneBlade::DecProgress(float t, float start, float end)
{
    using shl_june_blade::Sine;
    // Dividing by the span makes the result run from 0 to 1 for any part of the sine. From 0 to 1,
    // a t of 0.5 already gives about 0.71, so the movement starts fast and ends gently. Equal ends
    // would divide by zero and give 0 instead.
    const float span = Sine(end) - Sine(start);
    if (span == 0)
        return 0;
    return (Sine(start + (end - start) * t) - Sine(start)) / span;
}

bool ShlJuneBlade::OnAttack(HitInfo& mine, HitInfo& other)
{
    if (HitCount >= ATTACK_COUNT)
        return false;
    const bool result = ShlBase::OnAttack(mine, other);
    // Each strike counts, whatever the base returned. The one that reaches the limit also switches
    // the collision off, until ResetHits.
    ++HitCount;
    if (HitCount >= ATTACK_COUNT)
        CollisionManager->Active = false;
    return result;
}

void ShlJuneBlade::ResetHits()
{
    HitCount = 0;
    // The limit switched the ring's cutting off for the opening that reached it, not for good.
    CollisionManager->Active = true;
}

void ShlJuneBlade::ActMove()
{
    for (size_t blade = 0; blade < FloatingProgress.size(); ++blade)
    {
        float& phase = FloatingProgress[blade];
        // The phase advances per call and not by FrameStep. At 2 degrees a call the first blade
        // bobs once in 180 calls, the second, at 1.8, once in 200, so they drift apart.
        phase += FloatingBaseSpeed * FloatingSpeed.at(blade % FloatingSpeed.size());
        if (phase >= 360)
            phase -= 360;
    }
    UpdateJuneBlade(IsEquip ? 1 : JuneBladeProgress);
}

void ShlJuneBlade::Move()
{
    ShlBase::Move();
    StepState();
}

void ShlJuneBlade::StepState()
{
    const float step = FrameStep();
    switch (Rno)
    {
    case RNO::INIT:
        InitTimer = std::min(InitTimer + step, InitTime);
        // The blades sink from InitHeight to their place: at half of InitTime about 0.38 of the
        // 1.3 is left.
        InitOffset.y = InitHeight * (1 - DecProgress(InitTimer / InitTime, 0, 1));
        MoveJuneBlade();
        // INIT lasts until the owner's turn is over, so the ring cannot open in the turn that made
        // it. A drop still under way is cut short.
        if (!IsParentTurn())
        {
            Rno = RNO::DEACTIVE;
            InitOffset = Vec3::Zero;
        }
        break;
    case RNO::ACTIVE:
        if (!ParentUnit || !ParentUnit->Busy() || !IsParentTurn())
        {
            // The state changes before MoveJuneBlade runs, so the fold and the slowing spin are
            // set going in this same frame.
            Rno = RNO::DEACTIVE;
            DeactivateJuneBlade(false);
        }
        MoveJuneBlade();
        break;
    case RNO::ACTIVE_WAIT:
        // Fold and spin stand still during this wait. The ring opens even if the owner has stopped
        // by then, and ACTIVE closes it on the next Move.
        ActiveWait += step;
        if (ActiveWait >= shl_june_blade::OpenDelay)
        {
            ActivateJuneBlade();
            Rno = RNO::ACTIVE;
        }
        break;
    case RNO::DEACTIVE: {
        const auto acting = ParentUnit ? ParentUnit->ActionType() : ActionParam::ACTION_TYPE::NONE;
        // Being busy is not enough: only an attack or a move in the owner's own turn opens the
        // ring.
        if (ParentUnit && ParentUnit->Busy() && IsParentTurn() &&
            (acting == ActionParam::ACTION_TYPE::ATTACK || acting == ActionParam::ACTION_TYPE::MOVE))
        {
            Rno = RNO::ACTIVE_WAIT;
            ActiveWait = 0;
            ResetHits();
        }
        MoveJuneBlade();
        break;
    }
    case RNO::EQUIP:
        EquipTimer += step;
        if (EquipTimer >= EquipTimeout || !IsParentTurn())
            Rno = RNO::DEAD;
        break;
    case RNO::IDLE: break;
    case RNO::DEAD:
        if (Fsm->CurrentState().Name != "Idle")
            Fsm->ShiftState("Idle");
        for (const VfxHandle& blade : JuneBladeVfx)
        {
            if (blade)
                blade->Stop();
        }
        for (const VfxHandle& aura : JuneBladeAuraVfx)
        {
            if (aura)
                aura->Stop();
        }
        KillRequest();
        // DEAD_WAIT makes the clean-up above run only once.
        Rno = RNO::DEAD_WAIT;
        return;
    case RNO::DEAD_WAIT: break;
    }
    // The loss of the owner ends the ring from any state, with the clean-up on the next Move.
    // DEAD_WAIT is left out, or the clean-up would repeat.
    if (Rno != RNO::DEAD_WAIT && (!AttachUnit || AttachUnit->IsDead))
        Rno = RNO::DEAD;
}

void ShlJuneBlade::MoveJuneBlade()
{
    const float step = FrameStep();
    if (DeactiveTimer < DeactiveTime)
    {
        DeactiveTimer = std::min(DeactiveTimer + step, DeactiveTime);
        // The fold is linear: 15 frames into 60 the progress is 0.75.
        JuneBladeProgress = DeactiveTime > 0 ? 1 - DeactiveTimer / DeactiveTime : 0;
    }
    if (IsEnableFriction)
    {
        FrictionTimer += step;
        if (FrictionTimer >= FrictionTime)
        {
            FrictionTimer = FrictionTime;
            IsEnableFriction = false;
            JuneBladeRotate = 0;
        }
        else
        {
            // Only the last tenth of the quarter sine is used, which slows down evenly. Halfway
            // through FrictionTime about 810 of the 1080 degrees are done, which wraps to 90. The
            // total is three whole turns, so the reset to 0 at the end causes no jump.
            JuneBladeRotate =
                shl_june_blade::Wrap(FrictionTotalRotate * DecProgress(FrictionTimer / FrictionTime, 0.9f, 1));
        }
    }
    else
    {
        JuneBladeRotate = shl_june_blade::Wrap(JuneBladeRotate + JuneBladeRotateSpeed * step);
    }
    // This comes after the spin step, so the slowing starts on the next call. Zeroing the speed
    // keeps it from starting again once it has finished.
    if (Rno != RNO::ACTIVE && JuneBladeRotateSpeed > 0 && !IsEnableFriction)
    {
        IsEnableFriction = true;
        FrictionTimer = 0;
        JuneBladeRotate = 0;
        JuneBladeRotateSpeed = 0;
    }
    // Only the owner's heading is taken over, so the ring stays level when the owner tilts.
    const float ownerYaw = AttachUnit ? shl_june_blade::Yaw(AttachUnit->Rotation) : 0;
    Rotation = Quat::AngleAxis(ownerYaw + JuneBladeRotate, Vec3::Up);
}

void ShlJuneBlade::UpdateJuneBlade(float progress)
{
    const float centring = IsEquip ? 0 : progress;
    if (AttachUnit && AttachUnit->Trans)
    {
        // Shifts the centre towards where the owner is drawn, which can differ from its Position.
        // The shift grows with the progress: none when folded, in full when open, and none for
        // equipped blades.
        const Vec3 c = (AttachUnit->Trans->Position() - UnitUtil::ToDispPosition(AttachUnit->Position)) * centring;
        const Vec3 ground = UnitUtil::FromDispPosition({c.x, 0, c.z});
        Position += Vec3{ground.x, c.y, ground.z};
    }
    const Ref<CharacterBase> player = AttachUnit.As<PlayerBase>();
    const float scale = player && Rno == RNO::ACTIVE ? player->HeightScale : 1;
    for (size_t blade = 0; blade < JuneBladeVfx.size() && blade < DeactivePosition.size(); ++blade)
    {
        const VfxHandle& vfx = JuneBladeVfx[blade];
        const float bob = FloatingAmplitude * std::sin(FloatingProgress[blade] * std::numbers::pi_v<float> / 180);
        Vec3 offset{};
        if (!IsEquip)
        {
            if (vfx)
                vfx->RotationOffset = engine::Slerp(DeactiveRotation[blade], ActiveRotation[blade], progress);
            offset = shl_june_blade::LerpVec(DeactivePosition[blade], ActivePosition[blade], progress);
            // The bob fades out as the ring opens.
            offset.y += bob * (1 - progress);
        }
        else
        {
            // The pitch moves halfway to its target on each call. A lag of 0.6 gives an m of 0.5
            // and a target of 45, so a pitch of 90 becomes 67.5; from a lag of 1.2 on the target
            // is 0.
            const float m = std::min(JuneBladeLag[blade] / shl_june_blade::LagForUpright, 1.0f);
            const float pitch = vfx ? vfx->RotationOffset.EulerAngles().x : 90;
            if (vfx)
                vfx->RotationOffset = Quat::Euler((pitch + (90 - 90 * m)) / 2, 180, 0);
            offset = DeactivePosition[blade];
            offset.y += bob;
            // The lag itself is the distance by which an equipped blade trails.
            offset.z -= JuneBladeLag[blade];
        }
        offset.y += InitOffset.y;
        offset.x *= scale;
        offset.z *= scale;
        if (vfx)
            vfx->PositionOffset = offset;
        if (blade < JuneBladeAuraVfx.size() && JuneBladeAuraVfx[blade])
            JuneBladeAuraVfx[blade]->PositionOffset = offset;
    }
    if (player && GetNode())
        GetNode()->SetLocalScale(Vec3{scale, scale, scale});
}

// The acts
// ------------------------------------------------------------------------------------------------------------

void ShlActJuneBlade::Init()
{
    ShlActBase::Init();
    // Null if the unit is no ShlJuneBlade; Move then does nothing, not even the base's part.
    JuneBlade = Unit.As<ShlJuneBlade>();
}

void ShlActJuneBlade::Move()
{
    if (!JuneBlade)
        return;
    // Kept from before the base Move, so that the lag measures the way from the shell's old place
    // to the owner's present one.
    const Vec3 kept = Unit->Position;
    ShlActBase::Move();
    const Ref<UnitBase>& owner = JuneBlade->AttachUnit;
    if (owner)
    {
        JuneBlade->SetPositionLag(kept, owner->Position);
        JuneBlade->SetBusy(owner->Busy());
    }
    // Comes last, because placing the blades reads the lag just updated.
    JuneBlade->ActMove();
}

void ShlActJuneBlade::Final()
{
    ShlActBase::Final();
}

void ShlActJuneBladeActive::Init()
{
    ShlActJuneBlade::Init();
}

void ShlActJuneBladeActive::Move()
{
    ShlActJuneBlade::Move();
    if (!JuneBlade || !JuneBlade->AttachUnit || !JuneBlade->AttachUnit->CollisionManager)
        return;
    // Repeated on every Move, so units that the owner excludes only later are taken over too. The
    // search avoids duplicates; a unit that leaves the owner's list stays in this one until Final.
    auto& mine = JuneBlade->CollisionManager->ExclusiveList;
    for (const Ref<UnitBase>& unit : JuneBlade->AttachUnit->CollisionManager->ExclusiveList)
    {
        if (std::ranges::find(mine, unit) == mine.end())
            mine.push_back(unit);
    }
}

void ShlActJuneBladeActive::Final()
{
    ShlActJuneBlade::Final();
    // Empties the whole list, so the next opening starts from the owner's exclusions at that time.
    if (JuneBlade)
        JuneBlade->CollisionManager->ExclusiveList.clear();
}
