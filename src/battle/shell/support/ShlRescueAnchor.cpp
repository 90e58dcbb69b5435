/*
 * Flies a thrown anchor, holds the ally it catches for the pull and winds the rope in. The hit
 * callbacks and the miss act only set flags; MoveAfter reads those flags, moves Rno forward and
 * times each state with the shared Timer. The rope is an effect stretched along its z axis:
 * VfxShoot up to the release, VfxReturn after it, with Release handing over the pose and length.
 * Final undoes what the catch did to the ally and stops whichever effect still plays.
 */
#include "battle/shell/support/ShlRescueAnchor.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/player/skill/monk/RescueAnchorActs.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

#include <algorithm>
#include <utility>

namespace shl_rescue_anchor
{
constexpr float CatchFrames = 30;    ///< The catch turns into the pull by then without a haul.
constexpr float PullMinFrames = 10;  ///< The pull lasts at least this long
constexpr float PullMaxFrames = 60;  ///< and at most this long,
constexpr float PullNear = 3;        ///< or until the ally is nearer than this.
constexpr float ReleaseFrames = 50;  ///< The rope winds in for this long,
constexpr float CanceledRelease = 5; ///< or this long after a haul that was cut short.
constexpr float WindStart = 10;      ///< With the ally, the rope first follows it, then shrinks
constexpr float WindFrames = 10;     ///< over this many frames
constexpr float WoundLength = 2;     ///< to this length.
constexpr float WindPerFrame = 0.4f; ///< Without the ally, it shrinks by this much.
} // namespace shl_rescue_anchor

void ShlRescueAnchor::Init()
{
    ShlBase::Init();
    Rno = RNO::MOVE;
    IsHit = IsPull = IsCanceled = IsMiss = IsGuard = false;
    SuperArmarTime = 0;
    Timer = 0;
    VfxShoot = VfxSystem::Instance()->Play("efp_rescueanchor_00", GetNode(), DeltaTimeCtrl);
    VfxReturn = nullptr;
    // A null weapon node is allowed: the rope is then not laid out in flight, and WeaponPoint
    // falls back to the thrower.
    ParentRWeapon = Thrower() ? Thrower()->FindTransform("R_Weapon") : nullptr;
}

Ref<PlayerBase> ShlRescueAnchor::Caught()
{
    return TargetUnit().As<PlayerBase>();
}

bool ShlRescueAnchor::OnAttack(HitInfo& mine, HitInfo& other)
{
    // The base runs first and its result is kept, so it sees every contact. Reach stands left of
    // the && so that it does its work even when the base answered false.
    const bool result = ShlBase::OnAttack(mine, other);
    return Reach(mine, other) && result;
}

// The anchor's attacks are checks, so that an ally it catches takes no damage.
bool ShlRescueAnchor::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    const bool result = ShlBase::OnAttackCheck(mine, other);
    return Reach(mine, other) && result;
}

bool ShlRescueAnchor::Reach(HitInfo& mine, HitInfo& other)
{
    const Ref<PlayerBase> ally = other.Unit.As<PlayerBase>();
    // Units that are no players, and the thrower itself, leave the anchor flying.
    if (!ally || ally == Thrower())
        return false;
    Velocity = Vec3::Zero;
    // Without attack parameters neither name matches: the anchor still stops at the ally, but
    // nothing is caught or hauled.
    const std::string& name = mine.AttackParam() ? mine.AttackParam()->AttackName : std::string();
    // IsHit lets the catch through once, so further contacts neither change the target nor add the
    // handler twice.
    if (name == CatchAttackName && !IsHit)
    {
        IsHit = true;
        ally->PlayerFlag |= PlayerBase::NO_SMASH;
        SetTargetUnit(ally);
        // The handler points at this anchor, so Final has to remove it from the ally.
        ally->CollisionManager->OnGuarded.Add(this, &ShlRescueAnchor::OnGuarded);
        if (Thrower())
            ally->Rotation = MathExt::LookAtYZ(ally->Rotation, Vec3::Up, Thrower()->Position - ally->Position);
        ally->ClearFreeze();
        ally->ClearSpiderweb();
        if (Fsm)
            Fsm->SetParameter("IsHit", true);
    }
    else if (name == PullAttackName && !IsPull)
    {
        // IsPull is set even without a parent act, since MoveAfter needs it to leave CATCH before
        // the time runs out.
        IsPull = true;
        if (ParentAction)
        {
            ParentAction->OnHit();
            ParentAction->SetTarget(ally);
            ParentAction->AddPushed(ally);
        }
    }
    return true;
}

void ShlRescueAnchor::MoveAfter()
{
    ShlBase::MoveAfter();
    using namespace shl_rescue_anchor;
    switch (Rno)
    {
    case RNO::MOVE:
        if (VfxShoot && ParentRWeapon)
            PlaceRope(VfxShoot, UnitUtil::ToGamePlane(Position));
        if (IsHit)
        {
            Rno = RNO::CATCH;
            Timer = 0;
            if (TargetUnit())
            {
                TargetTrans = TargetUnit()->FindTransform(UnitBase::DEF_CENTER_TRANS);
                // From here the rope ends at the ally's centre instead of the anchor's position.
                if (TargetTrans && VfxShoot && ParentRWeapon)
                    PlaceRope(VfxShoot, AllyPoint());
            }
        }
        // Checked after the catch, so a cancel or a miss in the same frame wins over CATCH.
        // TargetTrans is already set by then, and the release measures its rope to the ally.
        if (IsCanceled || IsMiss)
            Rno = RNO::RELEASE_START;
        break;
    case RNO::CATCH:
        Timer += DeltaTime60();
        if (IsPull || Timer > CatchFrames)
        {
            Rno = RNO::PULL;
            Timer = 0;
        }
        break;
    case RNO::PULL: {
        if (!TargetUnit())
            break;
        const Vec3 end = TargetTrans ? AllyPoint() : TargetUnit()->Position;
        const Vec3 weapon = WeaponPoint();
        const float d = engine::Distance(end, weapon);
        if (VfxShoot)
        {
            // Only position and length change here; the rope keeps the direction that PlaceRope
            // last gave it.
            VfxShoot->GetNode()->SetPosition(weapon);
            SetRopeLength(VfxShoot, d);
        }
        Timer += DeltaTime60();
        // An ally at distance 2 is still pulled at Timer 5, because the minimum of 10 has not
        // passed, and let go at Timer 11. One that stays at distance 8 is let go once Timer
        // exceeds 60.
        const bool lasts = (d >= PullNear || Timer <= PullMinFrames) && Timer <= PullMaxFrames;
        if (!lasts || IsCanceled || IsMiss)
            Rno = RNO::RELEASE_START;
        break;
    }
    case RNO::RELEASE_START: Release(); break;
    case RNO::RELEASE: MoveRelease(); break;
    case RNO::END: Kill(); break;
    }
}

void ShlRescueAnchor::Release()
{
    Rno = RNO::RELEASE;
    // Length, position and rotation are taken from VfxShoot, so this has to come before it is
    // stopped and cleared below.
    Scale = TargetTrans ? engine::Distance(AllyPoint(), WeaponPoint())
                        : (VfxShoot ? VfxShoot->GetNode()->LocalScale().z : 0);
    // The returning rope plays on the thrower's time, the same clock that MoveRelease steps by.
    const Ref<::DeltaTimeCtrl> time = Thrower() ? Thrower()->DeltaTimeCtrl : DeltaTimeCtrl;
    VfxReturn = VfxSystem::Instance()->Play("efp_rescueanchor_01", GetNode(), time);
    if (VfxReturn && VfxShoot)
    {
        VfxReturn->GetNode()->SetPosition(VfxShoot->GetNode()->Position());
        VfxReturn->GetNode()->SetRotation(VfxShoot->GetNode()->Rotation());
    }
    if (VfxReturn)
        SetRopeLength(VfxReturn, Scale);
    // The exchange empties the handle before Stop, so Final does not stop the effect a second
    // time.
    if (VfxShoot)
        std::exchange(VfxShoot, nullptr)->Stop();
    Timer = 0;
}

void ShlRescueAnchor::MoveRelease()
{
    using namespace shl_rescue_anchor;
    const float step = Thrower() ? Thrower()->DeltaTime60() : DeltaTime60();
    if (VfxReturn)
    {
        VfxReturn->GetNode()->SetPosition(WeaponPoint());
        if (TargetTrans)
        {
            if (Timer < WindStart)
                Scale = engine::Distance(AllyPoint(), WeaponPoint());
            else
                Scale = engine::Lerp(VfxReturn->GetNode()->LocalScale().z, WoundLength,
                                     std::min((Timer - WindStart) / WindFrames, 1.0f));
        }
        else
        {
            // A rope of 10 needs 20 frames to come down to 2. One that starts shorter than 2 is
            // set to 2 at once.
            Scale = std::max(Scale - WindPerFrame * step, WoundLength);
        }
        SetRopeLength(VfxReturn, Scale);
    }
    // Counts without an effect too, so the anchor reaches END even when VfxReturn could not be
    // played.
    Timer += step;
    if ((Timer > CanceledRelease && IsCanceled) || Timer > ReleaseFrames)
    {
        Rno = RNO::END;
        if (VfxReturn)
            std::exchange(VfxReturn, nullptr)->Stop();
    }
}

void ShlRescueAnchor::Final()
{
    ShlBase::Final();
    ParentAction = nullptr;
    if (const Ref<PlayerBase> ally = Caught())
    {
        ally->CollisionManager->OnDamage.RemoveAll(this);
        ally->CollisionManager->OnGuarded.RemoveAll(this);
        // The catch took the ally's smash away; a haul gives it back as it ends, and so does the anchor.
        ally->PlayerFlag &= ~PlayerBase::NO_SMASH;
    }
    if (VfxShoot)
        std::exchange(VfxShoot, nullptr)->Stop();
    if (VfxReturn)
        std::exchange(VfxReturn, nullptr)->Stop();
}

Vec3 ShlRescueAnchor::WeaponPoint() const
{
    // Falls back to the thrower's position, then to the anchor's own, so callers need no check.
    if (!ParentRWeapon)
        return Thrower() ? UnitUtil::ToGamePlane(Thrower()->Position) : Position;
    return UnitUtil::ToGamePlane(UnitUtil::FromDispPosition(ParentRWeapon->Position()));
}

// Needs TargetTrans; each caller tests it first.
Vec3 ShlRescueAnchor::AllyPoint() const
{
    return UnitUtil::ToGamePlane(UnitUtil::FromDispPosition(TargetTrans->Position()));
}

void ShlRescueAnchor::PlaceRope(const VfxHandle& rope, Vec3 to) const
{
    const Vec3 from = WeaponPoint();
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    const Vec3 up = stage ? stage->AxisY : Vec3::Up;
    rope->GetNode()->SetPosition(from);
    // The rotation is built from identity each time, so no roll from earlier frames adds up.
    rope->GetNode()->SetRotation(MathExt::LookAtYZ(Quat::Identity, up, to - from));
    SetRopeLength(rope, engine::Distance(to, from));
}

void ShlRescueAnchor::SetRopeLength(const VfxHandle& rope, float length) const
{
    rope->GetNode()->SetLocalScale({1, 1, length});
}

void ShlActRescueAnchorMiss::Init()
{
    ShlActBase::Init();
    const Ref<ShlRescueAnchor> anchor = Shl().As<ShlRescueAnchor>();
    if (!anchor)
        return;
    // Rno is left alone: MoveAfter sees the flag in MOVE or PULL and starts the release itself.
    anchor->IsMiss = true;
    if (anchor->ParentAction && anchor->ParentAction->Fsm)
        anchor->ParentAction->Fsm->SetParameter("IsMiss", true);
}

REFLECT(ShlRescueAnchor, ShlBase);
REFLECT(ShlActRescueAnchorMiss, ShlActBase);
