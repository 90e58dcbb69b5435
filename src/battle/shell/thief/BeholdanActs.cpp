// The acts of Miracle Shoot's eye: held in the thief's hand, rolling, resting and dying.
#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/thief/ShlBeholdan.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/wave/WaveManager.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

namespace beholdan_acts
{
/// Lets every unit be struck anew from the current frame.
void RenewCollision(ShlActBase& act, bool alsoPushes)
{
    // Emptying the list makes units that were already struck eligible again. The push list is a
    // separate matter: the wall rebound asks for it to be emptied, an ordinary strike does not.
    CollisionManager& collision = *act.Unit->CollisionManager;
    collision.IgnoreList.clear();
    if (alsoPushes)
        collision.PushIgnoreList.clear();
    // An act without a collision sequence gets its lists cleared and nothing more.
    if (act.ActParam && act.ActParam->CollisionSequence)
        collision.SetCollisionSequence(act.ActParam->CollisionSequence, 0,
                                       CollisionManager::UID_OVERRIDE::FORCE_UPDATE);
}
} // namespace beholdan_acts

/// The eye rides in the thief's left hand until the state's end, and is thrown along the thief's facing.
class ShlActBeholdanInit : public ShlActBase
{
public:
    static constexpr float ThrowPower = 0.8f;

    Ref<engine::Node> L_Weapon;
    Ref<ShlBeholdan> sb;

    void Init() override
    {
        ShlActBase::Init();
        sb = Shl().As<ShlBeholdan>();
        const Ref<UnitBase> thief = sb ? sb->ParentUnit : nullptr;
        if (!sb || !thief)
            return;
        L_Weapon = thief->FindTransform("L_Weapon");
        // Subscribed here but undone in ShlBeholdan::Final through RemoveAll, so the eye goes on
        // hearing of the turn's end after this act is over.
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnLeave.Add(sb.Get(), &ShlBeholdan::OnTurnLeave);
        sb->Attach(thief);
    }

    void MoveAfter() override
    {
        ShlActBase::MoveAfter();
        if (!L_Weapon || !sb)
            return;
        // The node copies the hand's transform as it is, while Position and DispPosition are
        // converted from it. Writing both keeps the logical place and the picture together while
        // the eye is carried.
        sb->GetNode()->SetPosition(L_Weapon->Position());
        sb->GetNode()->SetRotation(L_Weapon->Rotation());
        sb->Position = sb->DispPosition = UnitUtil::FromDispPositionBug(L_Weapon->Position());
    }

    void Final() override
    {
        ShlActBase::Final();
        const Ref<UnitBase> thief = sb ? sb->ParentUnit : nullptr;
        if (!sb || !thief)
            return;
        // The throw starts from where the node was last shown, dropped to height 0, so the height
        // of the hand has no part in the roll.
        Vec3 position = UnitUtil::FromDispPosition(sb->GetNode()->Position());
        position.y = 0;
        sb->Position = sb->DispPosition = position;
        sb->Rotation = thief->Rotation;
        // At a power of 0.8 the eye leaves at speed 0.8 along the facing, and InitPhysics gives it
        // a spin of 0.8 * 50 = 40.
        sb->InitPhysics(thief->Rotation * Vec3::Forward, ThrowPower);
    }
};

/// The eye rolls until it is nearly still. It strikes a unit only once until it touches something else, rebounds from
/// the walls, and the legendary eye shoots a ray at most once a second while it strikes.
class ShlActBeholdanMove : public ShlActBase
{
public:
    static constexpr float RestingSpeed = 0.01f;
    // Four times the ordinary 0.002 of ShlBeholdan, so that a cleared stage does not wait long for
    // a rolling eye.
    static constexpr float ClearedFriction = 0.008f;
    static constexpr float ShotFrames = 60;
    static constexpr size_t RayEntry = 4;
    static constexpr float LeastWallEffectSpeed = 0.1f;

    bool IsLege = false;
    float ShotInterval = 0;

    void Init() override
    {
        ShlActBase::Init();
        Unit->DispRotationBlendRate = 0;
        IsLege = Fsm && Fsm->GetBoolParameter("Effect1");
        // Starting from zero lets the very first strike shoot the ray at once.
        ShotInterval = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        // Set again on each frame, because every rebound in ShlBeholdan puts Friction back to the
        // value of the eye's state.
        if (const Ref<WaveManager> waves = WaveManager::Instance(); waves && waves->IsStageClearTemp)
            Unit->Friction = ClearedFriction;
        if (Unit->Velocity.Length() < RestingSpeed)
        {
            // The speed has to become exactly zero, not just small: ReboundFromShell recognises a
            // resting eye by a length equal to 0. Both lists go too, so the next roll starts with
            // nobody exempt.
            Unit->Velocity = {};
            Unit->CollisionManager->IgnoreList.clear();
            Unit->CollisionManager->PushIgnoreList.clear();
            EndAction();
        }
        ShotInterval -= DeltaTime60;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // The order matters: the list is emptied first and the struck unit put back after, so it
        // alone stays exempt. Striking A and then B frees A to be struck again. Shells are not put
        // back.
        beholdan_acts::RenewCollision(*this, false);
        if (other.Unit && !other.Unit.As<ShlBase>())
            Unit->CollisionManager->IgnoreList.push_back(other.Unit);
        // The ray is the fifth entry, index 4, so the list must hold at least five.
        if (IsLege && ShotInterval <= 0 && ActParam && ActParam->Shl.size() > RayEntry && ActParam->Shl[RayEntry])
        {
            const Ref<ShlBase> eye = Shl();
            ShlBase::CreateShl(ActParam->Shl[RayEntry]->ShlSetup, Vec3::Zero, Quat::Identity, {}, eye->ParentUnit, eye);
            ShotInterval = ShotFrames;
        }
        return ShlActBase::OnAttack(mine, other);
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        const bool result = ShlActBase::OnScrPush(wall);
        const Vec3 normal = wall.HitNormal;
        // Moves the eye along the normal onto the plane through HitPos and leaves its place along
        // the wall alone; this needs a normal of length one. With normal (-1, 0, 0), a wall at x 5
        // and the eye at x 5.2, the dot product is -0.2 and the eye ends at x 5.
        Unit->Position -= normal * engine::Dot(normal, Unit->Position - wall.HitPos);
        // Mirrors the velocity only when it points into the wall, so an eye already leaving is not
        // turned back. A velocity of (0.3, 0, 0.1) against normal (-1, 0, 0) gives along = -0.3
        // and becomes (-0.3, 0, 0.1).
        if (const float along = engine::Dot(Unit->Velocity, normal); along < 0)
            Unit->Velocity -= normal * (2 * along);
        // A normal of almost no length could not orient the effects, and a slow touch stays
        // silent.
        if (normal.Length() > 0.01f && Unit->Velocity.Length() > LeastWallEffectSpeed)
        {
            const Vec3 at = UnitUtil::ToGamePlane(wall.HitEdgePos);
            const Ref<VfxSystem> effects = VfxSystem::Instance();
            if (const VfxHandle rebound = effects->Play("efp_wall_refrect", at))
                rebound->GetNode()->SetRotation(
                    SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, StageCtrl::Instance()->AxisY, normal));
            if (const VfxHandle impact = effects->Play("efp_normalwallimpact_00", at))
                impact->GetNode()->SetRotation(SorvaneLibrary::MathExt::LookAtYZ(Quat::Identity, Vec3::Up, normal));
            AudioSystem::Instance()->Play("move_dashbound");
        }
        beholdan_acts::RenewCollision(*this, true);
        return result;
    }
};

/// The eye rests where it stopped; a blow or a push sets it rolling again.
class ShlActBeholdanIdle : public ShlActBase
{
};

/// The eye is gone: the guests are told.
class ShlActBeholdanDie : public ShlActBase
{
public:
    // The flow comes here after removeBeholdan sets its IsDead parameter. ActDie sends on the host
    // of a multiplayer game and does nothing elsewhere.
    void Init() override
    {
        ShlActBase::Init();
        if (const Ref<ShlBeholdan> eye = Shl().As<ShlBeholdan>())
            eye->ActDie();
    }
};

REFLECT(ShlActBeholdanInit, ShlActBase);
REFLECT(ShlActBeholdanMove, ShlActBase);
REFLECT(ShlActBeholdanIdle, ShlActBase);
REFLECT(ShlActBeholdanDie, ShlActBase);
