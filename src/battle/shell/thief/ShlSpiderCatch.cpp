/*
 * Throws a thread that catches a unit, pulls it towards the thief and then draws back. Collision
 * callbacks raise flags for the hit, the pull and the cancel, and MoveAfter reads them to step
 * through flight, catch, pull and release until the shell is killed. Handlers hooked to the caught
 * unit's own collision manager raise the cancel flag and set its armour, so Final has to unhook
 * them. The drawing steps share ShownPerUnit, the ratio that turns a length on the arena into the
 * scale of the effect.
 */
#include "battle/shell/thief/ShlSpiderCatch.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/skill/thief/PlActSpiderCatch.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/SharedShells.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/thief/ShlBeholdan.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

#include <algorithm>

REFLECT(ShlSpiderCatch, ShlBase);

namespace shl_spider_catch
{
constexpr const char* HitAttack = "skill7006_shl_hit";
constexpr const char* PullAttack = "skill7006_shl_pull";
constexpr float CatchFrames = 30;
constexpr float PullFrames = 60;
constexpr float PullMinFrames = 10;
constexpr float CloseEnough = 3;
constexpr float ReleaseFrames = 60;
constexpr float ReleaseFollowFrames = 10;
constexpr float ShrinkPerFrame = 0.2f;
constexpr float ThreadSpeed = 0.4f; ///< Per frame: how long the pull takes to carry the catch home.
constexpr float SuperArmorShare = 1.5f;
constexpr int LegendaryCatchFlags =
    CharacterBase::NO_DEATH | CharacterBase::SUPER_ARMOR | CharacterBase::NO_SUPER_ARMOR_HIT_EFFECT;

bool NamedAs(const HitInfo& side, const char* name)
{
    // A side that carries no attack matches no name.
    const Shared<AttackParam> attack = side.AttackParam();
    return attack && attack->AttackName == name;
}

/// The up axis of the stage, or the world's.
Vec3 Up()
{
    const Ref<StageCtrl> stage = StageCtrl::Instance();
    // An axis of length zero gives no direction, so the world's up axis is used then too.
    return stage && stage->AxisY.Length() > 0 ? stage->AxisY : Vec3::Up;
}

Vec3 OnGamePlane(const engine::Node& bone)
{
    // Weapon and catch both go through this conversion, so the distance between them is measured
    // on the game plane and not between bones at different heights.
    return UnitUtil::ToGamePlane(UnitUtil::FromDispPosition(bone.Position()));
}
} // namespace shl_spider_catch

void ShlSpiderCatch::Init()
{
    ShlBase::Init();
    Rno = RNO::MOVE;
    IsHit = IsPull = IsCanceled = IsGuard = false;
    SuperArmarTime = 0;
    Timer = 0;
    VfxShoot = VfxSystem::Instance()->Play("efp_spider_00", GetNode(), DeltaTimeCtrl);
    VfxReturn = nullptr;
    TargetTrans = nullptr;
    // Without this bone the thread's own position stands in for the weapon, and Stretch draws
    // nothing.
    ParentRWeapon = ParentUnit ? ParentUnit->FindTransform("R_Weapon") : nullptr;
    const Ref<PlayerBase> thief = ParentUnit.As<PlayerBase>();
    IsLege = thief && thief->HasPassiveId(SPIDER_CATCH_LEGE1);
}

void ShlSpiderCatch::Final()
{
    ShlBase::Final();
    ParentAction = nullptr;
    // The target outlives this shell's hooks only if they are removed here; otherwise its
    // collision manager would keep calling a finished thread.
    if (const Ref<UnitBase> target = TargetUnit(); target && target->CollisionManager)
    {
        target->CollisionManager->OnDamage.Remove(this, &ShlSpiderCatch::EnemyOnDamage);
        target->CollisionManager->OnPreDamage.Remove(this, &ShlSpiderCatch::EnemyOnPreDamage);
    }
    if (VfxShoot)
        std::exchange(VfxShoot, nullptr)->Stop();
    if (VfxReturn)
        std::exchange(VfxReturn, nullptr)->Stop();
}

bool ShlSpiderCatch::OnAttack(HitInfo& mine, HitInfo& other)
{
    // The thread stops at whatever it touches, before the blow is sorted by name.
    Velocity = Vec3::Zero;
    const bool result = ShlBase::OnAttack(mine, other);
    const Ref<UnitBase> touched = other.Unit;
    if (shl_spider_catch::NamedAs(mine, shl_spider_catch::HitAttack))
    {
        IsHit = IsCatch = true;
        SetTargetUnit(touched);
        const Ref<CharacterBase> character = touched.As<CharacterBase>();
        if (IsLege && character)
        {
            character->InstantFlagReq |= CharacterBase::CAN_BE_SMASHED;
            character->SmashFlag |= CharacterBase::CAN_SMASH_DAMAGE;
        }
        // This hook goes on with the catch, while the one for OnDamage waits for the pulling blow.
        // Blows from others before the pull therefore don't cancel the thread.
        if (touched && touched->CollisionManager)
            touched->CollisionManager->OnPreDamage.Add(this, &ShlSpiderCatch::EnemyOnPreDamage);
    }
    else if (shl_spider_catch::NamedAs(mine, shl_spider_catch::PullAttack))
    {
        IsPull = true;
        // The action is taken out of the field before it is told, so a second pulling blow finds
        // none and doesn't report again.
        if (const Ref<PlActSpiderCatch> act = std::exchange(ParentAction, nullptr))
            act->OnHit();
        if (touched.As<CharacterBase>() && touched->CollisionManager)
            touched->CollisionManager->OnDamage.Add(this, &ShlSpiderCatch::EnemyOnDamage);
    }
    return result;
}

bool ShlSpiderCatch::OnAttackResult(HitInfo& mine, HitInfo& other)
{
    const bool result = ShlBase::OnAttackResult(mine, other);
    // A thread that strikes a stage object or the thief's companion eye comes back empty.
    if (mine.AttackSuccessful && (other.Unit.As<OmBase>() || other.Unit.As<ShlBeholdan>()))
    {
        // Takes back the hit that OnAttack noted. The field steers MoveThread and the parameters
        // steer the state machine, so both have to change.
        IsHit = false;
        Fsm->SetParameter("IsHit", false);
        Fsm->SetParameter("IsMiss", true);
    }
    // From now on the thread strikes only what it caught.
    if (const Ref<UnitBase> target = TargetUnit();
        target && std::ranges::count(CollisionManager->ExclusiveList, target) == 0)
        CollisionManager->ExclusiveList.push_back(target);
    return result;
}

bool ShlSpiderCatch::OnGuarded(HitInfo& mine, HitInfo& other)
{
    const bool result = ShlBase::OnGuarded(mine, other);
    // MoveThread reads this to choose the bone that the thread holds on to.
    IsGuard = true;
    const Ref<CharacterBase> guard = other.Unit.As<CharacterBase>();
    // Guarding the pulling blow doesn't free the character: it is still dragged.
    if (guard && shl_spider_catch::NamedAs(mine, shl_spider_catch::PullAttack))
        guard->SetDraggingCharacter(ParentUnit, other.HitNormal * 0.1f, 30, 0.5f, /*footStamp=*/true,
                                    /*useNoVacuum=*/false, /*isLerp=*/false);
    return result;
}

// Called through the caught unit's collision manager, so mine is the catch and other is the
// striker, the reverse of OnAttack.
bool ShlSpiderCatch::EnemyOnPreDamage(HitInfo& mine, HitInfo& other)
{
    // The legendary thread holds its catch alive and unmoved by the blows of others while it pulls.
    if (!IsLege || !IsCatch || other.Unit != Ref<UnitBase>(this))
        return true;
    if (const Ref<CharacterBase> caught = mine.Unit.As<CharacterBase>())
    {
        caught->InstantFlag |= shl_spider_catch::LegendaryCatchFlags;
        if (caught->DamageCtrl)
            caught->DamageCtrl->SetSuperArmorDieReactionByActionParam(false);
    }
    return true;
}

bool ShlSpiderCatch::EnemyOnDamage(HitInfo& mine, HitInfo& other)
{
    if (shl_spider_catch::NamedAs(other, shl_spider_catch::PullAttack))
    {
        // The time was worked out at the catch from the length of the thread: a length of 8 at 0.4
        // per frame takes 20 frames, and half as much again makes 30.
        if (const Ref<CharacterBase> caught = mine.Unit.As<CharacterBase>())
            caught->TemporarySuperArmorTimer = SuperArmarTime;
    }
    else
    {
        // Any blow but the pull breaks the hold. MoveCatch doesn't look at this flag, so a cancel
        // during the catch takes effect once the pull phase runs.
        IsCanceled = true;
    }
    return true;
}

Vec3 ShlSpiderCatch::WeaponPoint() const
{
    return ParentRWeapon ? shl_spider_catch::OnGamePlane(*ParentRWeapon) : Position;
}

Vec3 ShlSpiderCatch::TargetPoint()
{
    // The bone comes first, then the unit's position, and with no target left the thread's own, so
    // callers get a point in each case.
    if (TargetTrans)
        return shl_spider_catch::OnGamePlane(*TargetTrans);
    const Ref<UnitBase> target = TargetUnit();
    return target ? target->Position : Position;
}

// The thread is drawn from the weapon, level with it, to the node that shows the arena point, flat towards the camera;
// its length on the arena is kept, so that a later length can be drawn to the same measure.
void ShlSpiderCatch::Stretch(VfxObject& thread, Vec3 to, const engine::Node& shownAt)
{
    if (!ParentRWeapon)
        return;
    const Vec3 from = ParentRWeapon->Position();
    Vec3 along = shownAt.Position() - from;
    along.y = 0;
    if (const auto camera = engine::Camera::Main())
    {
        // Takes out the part that runs along the camera's view. With a forward of (0, 0, 1), an
        // offset of (3, 0, 4) becomes (3, 0, 0), which is drawn 3 long.
        const Vec3 forward = camera->GetNode()->Rotation() * Vec3::Forward;
        along -= forward * engine::Dot(along, forward);
    }
    Vec3 onArena = to - WeaponPoint();
    onArena.y = 0;
    // If the drawn length is 3 and the arena length 6, the ratio is 0.5. When both ends meet on
    // the arena the last ratio is kept, which avoids a division by zero.
    if (onArena.Length() > 1e-5f)
        ShownPerUnit = along.Length() / onArena.Length();
    PlaceThread(thread, from, along, shl_spider_catch::Up());
}

void ShlSpiderCatch::SetLength(VfxObject& thread, float length) const
{
    engine::Node& node = *thread.GetNode();
    if (ParentRWeapon)
        node.SetPosition(ParentRWeapon->Position());
    // Only the length changes, while the rotation stays as Stretch left it. At a ratio of 0.5, an
    // arena length of 8 gives a z scale of 4.
    node.SetLocalScale({1, 1, length * ShownPerUnit});
}

void ShlSpiderCatch::MoveAfter()
{
    ShlBase::MoveAfter();
    // A handler that changes Rno takes effect at the next call, so each phase entered lasts at
    // least one frame.
    switch (Rno)
    {
    case RNO::MOVE: MoveThread(); break;
    case RNO::CATCH: MoveCatch(); break;
    case RNO::PULL: MovePull(); break;
    case RNO::RELEASE_START: StartRelease(); break;
    case RNO::RELEASE: MoveRelease(); break;
    case RNO::END: Kill(); break;
    }
}

void ShlSpiderCatch::MoveThread()
{
    if (VfxShoot && ParentRWeapon)
        Stretch(*VfxShoot.Get(), Position, *GetNode());
    if (IsHit)
    {
        Rno = RNO::CATCH;
        Timer = 0;
        if (const Ref<UnitBase> target = TargetUnit())
        {
            if (ParentUnit)
                ParentUnit->SetTargetUnit(target);
            TargetTrans = target->FindTransform("Trans");
            // Without this bone the catch still goes ahead, but no armour time is worked out and
            // the thread stays where it struck.
            if (TargetTrans)
            {
                if (VfxShoot)
                    Stretch(*VfxShoot.Get(), target->Position, *target->GetNode());
                // The pull lasts as long as the thread takes to bring the catch home, with some to spare.
                if (target.As<CharacterBase>())
                    SuperArmarTime = (TargetPoint() - WeaponPoint()).Length() / shl_spider_catch::ThreadSpeed *
                                     shl_spider_catch::SuperArmorShare;
                // A guarding catch is held by its left weapon instead of its body.
                const Ref<engine::Node> hold = IsGuard ? target->FindTransform("L_Weapon") : TargetTrans;
                if (hold)
                    Position = UnitUtil::FromDispPosition(hold->Position());
            }
        }
    }
    // Tested last, so a cancel overrides a catch begun in the same frame.
    if (IsCanceled)
        Rno = RNO::RELEASE_START;
}

void ShlSpiderCatch::MoveCatch()
{
    Timer += DeltaTime60();
    // The time limit lets the thread go on to the pull phase even if the pulling blow never lands.
    if (IsPull || Timer > shl_spider_catch::CatchFrames)
    {
        Rno = RNO::PULL;
        Timer = 0;
    }
}

void ShlSpiderCatch::MovePull()
{
    const Ref<UnitBase> target = TargetUnit();
    if (!target)
        return;
    const Vec3 end = TargetTrans ? TargetPoint() : target->Position;
    const float distance = (end - WeaponPoint()).Length();
    // The thread keeps its heading and is drawn to the catch's feet.
    Vec3 toFeet = target->Position - WeaponPoint();
    toFeet.y = 0;
    if (VfxShoot)
        SetLength(*VfxShoot.Get(), toFeet.Length());
    Timer += DeltaTime60();
    // A catch made close to the thief is still held for a moment: at distance 2 it is not home at
    // frame 5, but it is at frame 11. After 60 frames the thread lets go at any distance.
    const bool isHome = distance < shl_spider_catch::CloseEnough && Timer > shl_spider_catch::PullMinFrames;
    if (isHome || Timer > shl_spider_catch::PullFrames || IsCanceled)
        Rno = RNO::RELEASE_START;
}

void ShlSpiderCatch::StartRelease()
{
    Rno = RNO::RELEASE;
    // The old effect's node is read before that effect is stopped below, so the returning thread
    // starts with the same place and heading.
    const Ref<engine::Node> shoot = VfxShoot ? VfxShoot->GetNode() : nullptr;
    if (TargetTrans)
        Scale = (TargetPoint() - WeaponPoint()).Length();
    else
        Scale = shoot ? shoot->LocalScale().z / std::max(ShownPerUnit, 1e-5f) : ShortestThread;
    // The return runs on the thief's clock, as the steps in MoveRelease do, and falls back to the
    // thread's own clock without a thief.
    const Ref<::DeltaTimeCtrl> time = ParentUnit ? ParentUnit->DeltaTimeCtrl : DeltaTimeCtrl;
    VfxReturn = VfxSystem::Instance()->Play("efp_spider_01", shoot ? shoot->Position() : DispPosition,
                                            shoot ? shoot->Rotation() : DispRotation, {1, 1, Scale}, time);
    if (VfxShoot)
        std::exchange(VfxShoot, nullptr)->Stop();
    Timer = 0;
}

void ShlSpiderCatch::MoveRelease()
{
    const Ref<CharacterBase> caught = TargetUnit().As<CharacterBase>();
    const bool isFlying = TargetTrans && caught && caught->ActionType() == ActionParam::ACTION_TYPE::BLOWN;
    if (isFlying)
    {
        const float reach = (TargetPoint() - WeaponPoint()).Length();
        const float blend = std::clamp(
            (Timer - shl_spider_catch::ReleaseFollowFrames) / shl_spider_catch::ReleaseFollowFrames, 0.f, 1.f);
        // The thread follows a blown catch for 10 frames, then closes. The blend starts from the
        // length already shortened in the last frame, so it closes faster and faster: at frame 15
        // half of what is left goes, and from frame 20 it is at its shortest.
        Scale = Timer < shl_spider_catch::ReleaseFollowFrames ? reach : engine::Lerp(Scale, ShortestThread, blend);
    }
    else
    {
        const float step = ParentUnit ? ParentUnit->DeltaTime60() : DeltaTime60();
        // At 0.2 per frame a length of 8 is 7.8 one frame later, and at most about 12 can be drawn
        // in before the release times out.
        Scale = std::max(Scale - shl_spider_catch::ShrinkPerFrame * step, ShortestThread);
    }
    if (VfxReturn)
        SetLength(*VfxReturn.Get(), Scale);
    Timer += ParentUnit ? ParentUnit->DeltaTime60() : DeltaTime60();
    if (Timer > shl_spider_catch::ReleaseFrames)
    {
        if (VfxReturn)
            std::exchange(VfxReturn, nullptr)->Stop();
        Rno = RNO::END;
    }
}

/// The thread missed: it lets go at once, and the thief's throw ends as a miss.
class ShlActSpiderCatchMiss : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlSpiderCatch> thread = Shl().As<ShlSpiderCatch>();
        if (!thread)
            return;
        // MoveThread turns this into a release, so the phase is not set here.
        thread->IsCanceled = true;
        if (thread->ParentAction)
            thread->ParentAction->IsMiss = true;
    }
};

/// The thread's pulling blow; the legendary thief pulls with its stronger alternative.
class ShlActSpiderCatchPull : public ShlActBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<PlayerBase> thief = Shl()->ParentUnit.As<PlayerBase>();
        const Shared<AttackParam> attack = mine.AttackParam();
        // The attack is swapped before the base handles the blow, so the base already works with
        // the stronger one. With an empty pool the normal attack stays.
        if (thief && thief->HasPassiveId(ShlSpiderCatch::SPIDER_CATCH_LEGE1) && attack &&
            !attack->AttackParamPool.empty() && attack->AttackParamPool.front())
            mine.SetAttackParam(attack->AttackParamPool.front());
        return ShlActBase::OnAttack(mine, other);
    }
};

REFLECT(ShlActSpiderCatchMiss, ShlActBase);
REFLECT(ShlActSpiderCatchPull, ShlActBase);
