// The gravity boss's graviton spheres and their keeper, with the acts that lay them out, arm them, set them off, call
// them home and retire them.
#include "battle/shell/enemy/em018/ShlEm018GravitonSphere.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em018/Em018.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/StageCtrl.h"

// Spheres are made on request: the boss sets the keeper's state, and the keeper's act reads it on
// its next Move, lays out one set and falls back to WAIT. From then on the keeper steers the
// spheres by writing their progress and ToVacuum, which the sphere's resting act polls to choose
// its exit. A sphere can be armed by a blow, to go off on the stage's turn-end event, or by the
// boss's sign, to go off when ToAttackSphere is called. The retiring act shrinks the marker and
// takes the sphere off the keeper's list.
REFLECT(ShlEm018GravitonSphereCtrl, ShlBase, FIELDS(IsFirstCreate));
REFLECT(ShlEm018GravitonSphere, ShlBase);

namespace shl_em018_sphere
{
constexpr int TurnEndPriority = 1;
constexpr int PatternCount = 3;
constexpr float FocusLerp = 0.2f;
constexpr float FocusScale = 6.2f;
constexpr float GravityRatio = 0.3f;
constexpr int GravityTurns = 3;
// The retiring act counts a marker as closed from this range down, without waiting for an exact 0.
constexpr float RetiredRange = 0.1f;
constexpr float MinHp = 2;
} // namespace shl_em018_sphere

// Angle 0 points along +Z and grows towards +X, with the height left at 0. So {6, 0} gives (0, 0,
// 6), {6, 90} gives (6, 0, 0) and {5, 270} gives (-5, 0, 0), give or take rounding.
Vec3 ShlEm018GravitonSphereCtrl::SpherePosInfo::GetPos() const
{
    const float radians = angle * engine::DegToRad;
    return {dist * std::sin(radians), 0, dist * std::cos(radians)};
}

void ShlEm018GravitonSphereCtrl::Init()
{
    ShlBase::Init();
    em018 = ParentUnit.As<::Em018>();
    state = STATE::INIT;
}

void ShlEm018GravitonSphereCtrl::Final()
{
    ShlBase::Final();
    // The stage would otherwise keep calling a keeper that is gone.
    if (isTurnEndHooked)
    {
        // The removal names the same object and method as the entry in SetCreate, as that pair is
        // what identifies the handler.
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->RemoveOnPlayerTurnEndEvent({this, &ShlEm018GravitonSphereCtrl::OnPlayerTurnEndEvent});
        isTurnEndHooked = false;
    }
}

// Places a request; the spheres themselves are made by the keeper's act. The first request, made
// while the state is still INIT, also signs the keeper up for the end of the players' turn.
// isTurnEndHooked prevents a second entry and tells Final whether there is one to remove.
void ShlEm018GravitonSphereCtrl::SetCreate()
{
    if (state == STATE::INIT && !isTurnEndHooked)
    {
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        {
            stage->EntryOnPlayerTurnEndEvent({this, &ShlEm018GravitonSphereCtrl::OnPlayerTurnEndEvent}, em018,
                                             shl_em018_sphere::TurnEndPriority);
            isTurnEndHooked = true;
        }
    }
    state = STATE::CREATE;
}

void ShlEm018GravitonSphereCtrl::CreateSphere(Shared<::ShlSetup> setup)
{
    if (!em018)
        return;
    // The random value has to be worked out before it is read from the boss below. The one value
    // picks both the pattern and the turn, so equal values give equal layouts.
    GameMain::Instance()->CalcRandomRate();
    const float r = em018->RandomRate;
    // The hundredths of the value are taken modulo 3. A value of 0.75 gives 75 and remainder 0,
    // the circle; 0.25 gives 25 and remainder 1, the sides; 0.5 gives 50 and remainder 2, the
    // cross.
    switch (static_cast<int>(r * 100) % shl_em018_sphere::PatternCount)
    {
    case 0: pattern = PATTERN::CIRCLE; break;
    case 1: pattern = PATTERN::SIDE; break;
    default: pattern = PATTERN::CROSS; break;
    }
    const PosList& base = pattern == PATTERN::CIRCLE ? Circle2PosList
                          : pattern == PATTERN::SIDE ? SidePosList
                                                     : CrossPosList;
    const PosList& anger = pattern == PATTERN::CIRCLE ? Circle2AngerPosList
                           : pattern == PATTERN::SIDE ? SideAngerPosList
                                                      : CrossAngerPosList;
    // Works on a copy, so the angry boss's extra spheres do not pile up in the member lists. Anger
    // raises the circle from 6 spheres to 9, the sides from 6 to 10 and the cross from 8 to 12.
    PosList layout = base;
    if (em018->IsAnger)
        layout.insert(layout.end(), anger.begin(), anger.end());
    // The whole layout is turned about the vertical through the arena's origin: a value of 0.25
    // turns it by 90 degrees. The first layout gets an angle of 0 whatever the value.
    const Quat turn = Quat::AngleAxis(IsFirstCreate ? 0 : r * 360, Vec3::Up);
    for (const SpherePosInfo& info : layout)
        CreateSphereShl(setup, turn * info.GetPos());
    IsFirstCreate = false;
}

void ShlEm018GravitonSphereCtrl::CreateSphereBH(Shared<::ShlSetup> setup)
{
    if (!em018)
        return;
    // These places are offsets from where the boss stands now, unlike the arena patterns, which
    // are laid about the origin. They ignore the boss's facing. The negative angles mirror the
    // positive ones across the Z axis, making eight spheres in all.
    for (const SpherePosInfo& info : BlackHolePosList)
        CreateSphereShl(setup, em018->Position + info.GetPos());
}

Ref<ShlEm018GravitonSphere> ShlEm018GravitonSphereCtrl::CreateSphereShl(Shared<::ShlSetup> setup, Vec3 position)
{
    // The sphere is given the keeper's own parent, the boss, and not the keeper. The sphere's acts
    // rely on this when they look up the boss through ParentUnit.
    const Ref<ShlEm018GravitonSphere> sphere =
        ShlBase::CreateShl(setup, position, Quat::Identity, {}, ParentUnit).As<ShlEm018GravitonSphere>();
    // A shell that could not be made, or is of another type, is not listed, and the caller gets
    // null.
    if (sphere)
        GravitonSphereList.push_back(sphere);
    return sphere;
}

void ShlEm018GravitonSphereCtrl::SetSphereTarget()
{
    for (const Ref<ShlEm018GravitonSphere>& sphere : GravitonSphereList)
    {
        // Arms with the SKILL timing, so the turn-end event passes these spheres over. A sphere
        // that a blow had already armed is switched to SKILL as well.
        if (sphere)
            sphere->SetVfxTarget(true);
    }
}

void ShlEm018GravitonSphereCtrl::ClearSphereTarget()
{
    // Dead and null entries must be weeded out first, because the loop below uses each entry
    // without testing it.
    CheckGravitonSphere();
    for (const Ref<ShlEm018GravitonSphere>& sphere : GravitonSphereList)
        sphere->ClearVfxTarget();
}

void ShlEm018GravitonSphereCtrl::CheckGravitonSphere()
{
    // Runs from the back, so an erase shifts down entries that were already looked at. Erasing
    // index 1 of three moves the old index 2 into its place, and the loop goes on to index 0 with
    // none skipped.
    for (auto index = GravitonSphereList.size(); index-- > 0;)
    {
        const Ref<ShlEm018GravitonSphere>& sphere = GravitonSphereList[index];
        if (!sphere || sphere->IsDead)
            GravitonSphereList.erase(GravitonSphereList.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void ShlEm018GravitonSphereCtrl::ToAttackSphere()
{
    for (const Ref<ShlEm018GravitonSphere>& sphere : GravitonSphereList)
    {
        // Spheres that were not armed keep their progress and do not go off.
        if (sphere && sphere->progress == ShlEm018GravitonSphere::PROGRESS::SIGN)
            sphere->progress = ShlEm018GravitonSphere::PROGRESS::ATTACK;
    }
    // The keeper lets go of the whole list, so Count() is 0 at once and later calls on the keeper
    // no longer touch these spheres. They go on through their own acts.
    GravitonSphereList.clear();
}

void ShlEm018GravitonSphereCtrl::ToVacuumSphere()
{
    for (const Ref<ShlEm018GravitonSphere>& sphere : GravitonSphereList)
    {
        // Merely leaves a mark, which the sphere's resting act reads on a later Move. The list is
        // kept; each sphere is taken off it when it retires.
        if (sphere)
            sphere->ToVacuum = true;
    }
}

void ShlEm018GravitonSphereCtrl::OnPlayerTurnEndEvent()
{
    using PROGRESS = ShlEm018GravitonSphere::PROGRESS;
    for (const Ref<ShlEm018GravitonSphere>& sphere : GravitonSphereList)
    {
        // Both tests are needed: timing keeps its last value after a sphere is disarmed, so it
        // means something only while progress is SIGN. Spheres armed by the boss's sign are left
        // waiting.
        if (sphere && sphere->progress == PROGRESS::SIGN &&
            sphere->timing == ShlEm018GravitonSphere::IGNITION_TIMING::TURN_LEAVE)
            sphere->progress = PROGRESS::ATTACK;
    }
    using namespace shl_em018_sphere;
    // The camera turns to the stage at each turn end the keeper hears of, whether or not a sphere
    // was set off.
    CameraCtrl::Instance()->SetCamera("FocusStage", em018, Vec3::Zero, FocusLerp, FocusLerp, FocusScale);
}

void ShlEm018GravitonSphere::Init()
{
    ShlBase::Init();
    VfxTarget.InitCircle(this, {}, false, true);
    VfxTarget.SetRange(0, 0);
    ShlFlag |= NO_DAMAGE;
    // A sphere that comes with less than 2 hit points has its maximum set to 2.
    if (DamageCtrl && static_cast<float>(DamageCtrl->HP()) < shl_em018_sphere::MinHp)
        DamageCtrl->SetHPMax(static_cast<int64_t>(shl_em018_sphere::MinHp));
    progress = PROGRESS::WAIT;
}

void ShlEm018GravitonSphere::Move()
{
    ShlBase::Move();
    VfxTarget.Move(DeltaTime60());
    // A sphere that dies or leaves the arena's bounds asks for its own removal, whichever act it
    // is in.
    if (IsDead || BgCollision::Instance()->isOutsidePoint(Position, 0))
        KillRequest();
}

void ShlEm018GravitonSphere::Final()
{
    ShlBase::Final();
    VfxTarget.Final();
}

bool ShlEm018GravitonSphere::OnPreHitDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = ShlBase::OnPreHitDamage(mine, other);
    // When the hit is accepted, the other side's stop and slow timers are wiped, so striking a
    // sphere does not make the striker pause.
    if (result)
        other.HitStopTimer = other.HitSlowTimer = 0;
    return result;
}

// Opens the marker to SignRange and moves to SIGN, the one state from which the keeper sets
// spheres off. The timing then decides which of its two calls does so.
void ShlEm018GravitonSphere::SetVfxTarget(bool isSkill)
{
    VfxTarget.SetRange(SignRange, 0);
    progress = PROGRESS::SIGN;
    timing = isSkill ? IGNITION_TIMING::SKILL : IGNITION_TIMING::TURN_LEAVE;
}

void ShlEm018GravitonSphere::ClearVfxTarget()
{
    VfxTarget.SetRange(0, 0);
    progress = PROGRESS::WAIT;
}

/// The keeper's watch: it lays out the spheres that the boss has asked for.
class ShlActEm018GravitonSphereCtrlMove : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        ShlCtrl = Unit.As<ShlEm018GravitonSphereCtrl>();
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!ShlCtrl)
            return;
        using STATE = ShlEm018GravitonSphereCtrl::STATE;
        // With no shell listed in the parameters the setup is null, and it is handed on as it is.
        const Shared<::ShlSetup> setup =
            ActParam->Shl.empty() || !ActParam->Shl.front() ? nullptr : ActParam->Shl.front()->ShlSetup;
        if (ShlCtrl->state == STATE::CREATE)
        {
            ShlCtrl->CreateSphere(setup);
            // Falling back to WAIT makes one request yield one layout; left in CREATE, the keeper
            // would lay out another set each frame.
            ShlCtrl->state = STATE::WAIT;
        }
        else if (ShlCtrl->state == STATE::BLACK_HOLE)
        {
            ShlCtrl->CreateSphereBH(setup);
            ShlCtrl->state = STATE::WAIT;
        }
    }

    Ref<ShlEm018GravitonSphereCtrl> ShlCtrl;
};

/// A sphere at rest: a blow arms it to go off at the end of the players' turn; a player who runs into it is held by
/// gravity.
class ShlActEm018GravitonSphereMove : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        shlSphere = Unit.As<ShlEm018GravitonSphere>();
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!shlSphere)
            return;
        // The call home leaves through AbortAction and the blast through EndAction, which keeps
        // the two ways on from rest apart.
        if (shlSphere->ToVacuum)
            AbortAction();
        if (shlSphere->IsAttack())
            EndAction();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        if (const Ref<PlayerBase> player = other.Unit.As<PlayerBase>(); result && player)
            player->SetGravityControlOnMove(Shl()->ParentUnit, shl_em018_sphere::GravityRatio,
                                            shl_em018_sphere::GravityTurns);
        return result;
    }

    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnDamage(mine, other);
        // Only an accepted blow arms the sphere. It passes false for the turn-end timing, which
        // also replaces a SKILL timing set earlier by the boss's sign.
        if (result && shlSphere)
            shlSphere->SetVfxTarget(false);
        return result;
    }

    Ref<ShlEm018GravitonSphere> shlSphere;
};

/// A sphere going off: whoever it catches is held by gravity.
class ShlActEm018GravitonSphereAttack : public ShlActBase
{
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        // The hold does not wait for the base's consent and takes in any character, where the
        // sphere at rest holds players whose hit was accepted.
        if (const Ref<CharacterBase> caught = other.Unit.As<CharacterBase>())
            caught->SetGravityControl(Shl(), shl_em018_sphere::GravityRatio, shl_em018_sphere::GravityTurns);
        return result;
    }
};

/// A sphere that has gone off or flown home fades, and leaves the keeper's list.
class ShlActEm018GravitonSphereWait : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

private:
    void Init() override
    {
        ShlActBase::Init();
        shlSphere = Unit.As<ShlEm018GravitonSphere>();
        const Ref<::Em018> boss = Shl()->ParentUnit.As<::Em018>();
        // The keeper is reached through the boss. If either is missing, the sphere still fades and
        // ends its act, and just the removal from the list is skipped.
        ctrl = boss ? boss->GravitonSphereCtrl : nullptr;
        rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!shlSphere)
            return;
        if (rno == RNO::INIT)
        {
            // Asks the marker to close and puts progress back to WAIT, so the keeper cannot set
            // off a sphere that is fading.
            shlSphere->ClearVfxTarget();
            rno = RNO::MOVE;
        }
        else if (rno == RNO::MOVE && shlSphere->GetVfxTargetDispRange() <= shl_em018_sphere::RetiredRange)
        {
            // Erasing by value does nothing when the sphere is no longer listed, as after
            // ToAttackSphere has emptied the list.
            if (ctrl)
                std::erase(ctrl->GravitonSphereList, shlSphere);
            EndAction();
            rno = RNO::END;
        }
    }

    Ref<ShlEm018GravitonSphere> shlSphere;
    RNO rno = RNO::INIT;
    Ref<ShlEm018GravitonSphereCtrl> ctrl;
};

/// A sphere called home flies into the boss, a twentieth of the way in each frame.
class ShlActEm018GravitonSphereVacuum : public ShlActBase
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    // Steps that cover a share of the remaining way never quite reach the boss, so coming within
    // this distance counts as arrival.
    static constexpr float ArrivalDistance = 0.5f;

    float speed = 0.05f;

    void Vacuum()
    {
        // The step shrinks as the sphere nears: from 10 away it goes to 9.5, then 9.025, and drops
        // below 0.5 after 59 frames if the boss stands still. The step is taken per Move and is
        // not scaled by elapsed time.
        if (shlSphere && Em)
            shlSphere->Position += (Em->Position - shlSphere->Position) * speed;
    }

private:
    void Init() override
    {
        ShlActBase::Init();
        shlSphere = Unit.As<ShlEm018GravitonSphere>();
        Em = Shl()->ParentUnit.As<::Em018>();
        Rno = RNO::MOVE;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (Rno != RNO::MOVE || !shlSphere || !Em)
            return;
        Vacuum();
        if (engine::Distance(shlSphere->Position, Em->Position) < ArrivalDistance)
        {
            Rno = RNO::END;
            EndAction();
        }
    }

    Ref<ShlEm018GravitonSphere> shlSphere;
    Ref<::Em018> Em;
    RNO Rno = RNO::MOVE;
};

REFLECT(ShlActEm018GravitonSphereCtrlMove, ShlActBase);
REFLECT(ShlActEm018GravitonSphereMove, ShlActBase);
REFLECT(ShlActEm018GravitonSphereAttack, ShlActBase);
REFLECT(ShlActEm018GravitonSphereWait, ShlActBase);
REFLECT(ShlActEm018GravitonSphereVacuum, ShlActBase);
