// The gravity boss's black hole, the holder of its Abaddon blast and its barrier, with the acts that time them, and
// the graviton wave that hurls players away from it.
#include "battle/shell/enemy/em018/ShlEm018BlackHole.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em018/Em018.h"
#include "battle/enemy/boss/em018/Em018AdjustParam.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/math/MathExt.h"

// Shells here hold state and effects, while the act classes further down decide when things
// happen. The boss moves the black hole on by setting its Progress; the wait act polls that value
// and leaves by one exit for the strike and by another for the call back. The blast shell merely
// keeps effects that its acts start and end. The barrier instead listens to damage on the boss,
// counts its own points down and raises IsEnd, which its act reads to put out the glow. Effects
// are kept in handles on the shells or acts, so that Final can stop them.
REFLECT(ShlEm018BlackHole, ShlBase);
REFLECT(ShlEm018Abaddon, ShlBase);
REFLECT(ShlEm018ChoJyuBarrier, ShlBase);

namespace shl_em018
{
// The handles are dropped as well as stopped, so a second call, as when Final follows ClearVfx,
// finds an empty list and does nothing. A null handle in the list is passed over.
void StopAll(std::vector<VfxHandle>& list)
{
    for (const VfxHandle& vfx : list)
    {
        if (vfx)
            vfx->Stop();
    }
    list.clear();
}

/// The pool's first collision sequence of the act's state, for the very hard boss's wider strikes.
void InstallPoolSequence(const ShlActBase& act)
{
    // An empty pool or a shell without a CollisionManager leaves the shell's present collision
    // sequence in force, so the blast still goes off at its usual reach.
    const auto& pool = act.ActParam->CollisionSequencePool;
    if (!pool.empty() && act.Shl()->CollisionManager)
        act.Shl()->CollisionManager->SetCollisionSequence(pool.front(), 0, CollisionManager::UID_OVERRIDE::DEFAULT,
                                                          true);
}

/// Sets off a shell's blast; the very hard boss's blast strikes wider.
template <class Shell>
void SetOffBlast(const ShlActBase& act, Shell& shell, bool isVeryHard)
{
    // The wider sequence has to come from the act, because the pool belongs to the ActParam of the
    // state that is running; the shell supplies just the effects.
    if (isVeryHard)
        InstallPoolSequence(act);
    shell.SetVfxAttack();
}

constexpr float GravityRatio = 0.3f;
constexpr float VeryHardGravityRatio = 0.1f;
constexpr int GravityTurns = 3;
} // namespace shl_em018

// The marker is centred on the boss, or on the shell itself when the parent is no Em018. It starts
// at range 0 and stays closed until the wait act calls SetVfxRange. Em must be set before
// SetVfxVacuum, which plays nothing without it.
void ShlEm018BlackHole::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<::Em018>();
    SetVfxVacuum();
    VfxTarget.InitCircle(Em ? Ref<UnitBase>(Em) : Ref<UnitBase>(this), {}, false, true);
    VfxTarget.SetRange(0, 0);
    Progress = PROGRESS::WAIT;
}

void ShlEm018BlackHole::PlayOnJoint(const std::string& vfxName, Ref<engine::Node> joint)
{
    if (!joint)
        return;
    if (const VfxHandle vfx = VfxSystem::Instance()->Play(vfxName, GetNode()))
    {
        // The effect is a child of the shell's node but follows the joint, and it ignores the
        // parent's scale, so scaling the shell does not resize it. Keeping the handle in
        // VfxObjList is what lets ClearVfx stop it later.
        vfx->SetConstraintTarget(joint);
        vfx->IgnoreParentScale = true;
        VfxObjList.push_back(vfx);
    }
}

void ShlEm018BlackHole::SetVfxVacuum()
{
    if (!Em)
        return;
    PlayOnJoint("efp_em018_002", Em->FindTransform("Root"));
    PlayOnJoint("efp_em018_003", Em->FindTransform("Effect_01"));
}

void ShlEm018BlackHole::SetVfxAttack()
{
    // The pull's effects are stopped before the boss is checked, so they go out even when there is
    // no boss to carry the strike's effects. Clearing after the new effects were played would stop
    // those too.
    ClearVfx();
    if (!Em)
        return;
    PlayOnJoint("efp_em018_004", Em->FindTransform("Effect_01"));
    PlayOnJoint("efp_em018_005", Em->FindTransform("Root"));
}

void ShlEm018BlackHole::ClearVfx()
{
    shl_em018::StopAll(VfxObjList);
}

void ShlEm018BlackHole::Move()
{
    ShlBase::Move();
    if (!Em)
        return;
    // The marker runs on the boss's clock rather than the shell's, so it grows and shrinks in step
    // with the boss when the boss's time is slowed. Without a boss neither the marker nor the
    // position is updated.
    VfxTarget.Move(Em->DeltaTime60());
    Position = Em->Position;
}

void ShlEm018BlackHole::Final()
{
    ShlBase::Final();
    ClearVfx();
    VfxTarget.Final();
}

void ShlEm018Abaddon::Init()
{
    ShlBase::Init();
    Em = ParentUnit.As<::Em018>();
}

// Plays one effect held to the boss's root and two left at the spot where the shell stands. If the
// boss or its root is missing, the first is skipped and the other two still play. Whatever did
// start goes into VfxObjList for Final to stop.
void ShlEm018Abaddon::SetVfxAttack()
{
    VfxSystem& vfxSystem = *VfxSystem::Instance();
    if (const Ref<engine::Node> root = Em ? Em->FindTransform("Root") : nullptr)
    {
        if (const VfxHandle vfx = vfxSystem.Play("efp_em018_013", GetNode()))
        {
            vfx->SetConstraintTarget(root);
            vfx->IgnoreParentScale = true;
            VfxObjList.push_back(vfx);
        }
    }
    // Position is in the battle's coordinates, while effects are placed in display coordinates, so
    // it is converted once and used for both ground effects.
    const Vec3 at = UnitUtil::ToDispPosition(Position);
    if (const VfxHandle ground =
            vfxSystem.Play("efp_em018_018", GetNode(), at, Quat::Identity, Vec3::One, DeltaTimeCtrl))
        VfxObjList.push_back(ground);
    if (const VfxHandle wave = vfxSystem.Play("efp_em018_020", GetNode(), at, Quat::Identity, Vec3::One, DeltaTimeCtrl))
    {
        wave->IgnoreParentScale = true;
        VfxObjList.push_back(wave);
    }
}

void ShlEm018Abaddon::Final()
{
    ShlBase::Final();
    shl_em018::StopAll(VfxObjList);
}

// HitPoint stays 0 until the first Move fills it from the boss. Rno tells this unfilled 0 apart
// from a spent barrier: the end is tested in MOVE, never in INIT.
void ShlEm018ChoJyuBarrier::Init()
{
    ShlBase::Init();
    Rno = RNO::INIT;
    IsEnd = false;
    HitPoint = 0;
    parent = ParentUnit.As<::Em018>();
}

void ShlEm018ChoJyuBarrier::Move()
{
    ShlBase::Move();
    if (Rno == RNO::INIT && parent)
    {
        Rno = RNO::MOVE;
        // From here on the boss calls this shell before damage, so the handler must be taken off
        // again in Final, or the boss would call a barrier that is gone.
        parent->CollisionManager->OnPreDamage.Add(this, &ShlEm018ChoJyuBarrier::ParentOnPreDamage);
        hooked = parent;
        // The barrier's points are a share of the boss's full life, not of what is left: a maximum
        // of 10000 and a rate of 0.1 give 1000 points. Without adjparam the rate is 0, and the
        // barrier ends on the next Move.
        const float rate = parent->adjparam ? parent->adjparam->ChoJyuBarrierHpRate : 0;
        HitPoint = static_cast<float>(parent->DamageCtrl->HPMax()) * rate;
    }
    else if (Rno == RNO::MOVE && HitPoint <= 0)
    {
        Rno = RNO::END;
        IsEnd = true;
    }
}

void ShlEm018ChoJyuBarrier::Final()
{
    ShlBase::Final();
    // The handler is removed from the boss it was added to, remembered in hooked. Emptying hooked
    // in the same step makes a second Final harmless, and a barrier that never reached its first
    // Move removes nothing.
    if (const Ref<::Em018> boss = std::exchange(hooked, nullptr))
        boss->CollisionManager->OnPreDamage.Remove(this, &ShlEm018ChoJyuBarrier::ParentOnPreDamage);
}

bool ShlEm018ChoJyuBarrier::ParentOnPreDamage(HitInfo& /*mine*/, HitInfo& /*other*/)
{
    if (!parent)
        return true;
    // The loss is read from the boss's DamageCtrl, not from the two HitInfo arguments. With 1000
    // points left, blows of 600 and 500 bring it to 400 and then -100, and the second one adds
    // half of KnockDownGaugeMax to the gauge. Move sees the spent points later and raises IsEnd.
    HitPoint -= parent->DamageCtrl->EveryDamage;
    if (HitPoint <= 0)
        parent->ForceAddKnockDownGauge(parent->KnockDownGaugeMax / 2);
    return true;
}

/// The black hole's pull: its reach grows to full, and it waits for the boss to set it off or call it back.
class ShlActEm018BlackHoleWait : public ShlActBase
{
    // Multiplies the black hole's DefaultSize, so the usual 6 gives a marker of radius 6.6.
    static constexpr float WaitScale = 1.1f;

    void Init() override
    {
        ShlActBase::Init();
        bh = Unit.As<ShlEm018BlackHole>();
        rno = {0, 0};
        if (bh)
            bh->SetVfxRange(WaitScale);
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!bh || rno[0] != 0)
            return;
        // The call back clears the effects here, since no strike will follow to replace them, and
        // leaves through AbortAction. The strike leaves through EndAction with the effects still
        // playing, and SetVfxAttack swaps them. Setting rno[0] to 1 keeps either exit from being
        // taken twice.
        if (bh->GetProgress() == ShlEm018BlackHole::PROGRESS::END)
        {
            bh->ClearVfx();
            AbortAction();
            rno[0] = 1;
        }
        else if (bh->GetProgress() == ShlEm018BlackHole::PROGRESS::ATTACK)
        {
            EndAction();
            rno[0] = 1;
        }
    }

    Ref<ShlEm018BlackHole> bh;
    std::array<int, 2> rno{};
};

/// The black hole's strike: whoever it catches is held by gravity, and a caught player marks it a hit.
class ShlActEm018BlackHoleAttack : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        bh = Unit.As<ShlEm018BlackHole>();
        em = Shl()->ParentUnit.As<::Em018>();
        rno = {0, 0};
    }

    void Move() override
    {
        ShlActBase::Move();
        if (rno[0] != 0 || !bh)
            return;
        // The blast is set off on the first Move, and rno[0] then bars a repeat for as long as the
        // state lasts.
        shl_em018::SetOffBlast(*this, *bh, em && em->IsVeryHard());
        rno[0] = 1;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // The base result is handed back unchanged and does not gate the gravity: a caught
        // character is held even when the base returns false.
        const bool result = ShlActBase::OnAttack(mine, other);
        if (const Ref<CharacterBase> caught = other.Unit.As<CharacterBase>())
        {
            // On very hard the ratio passed on is 0.1 instead of 0.3, while the number of turns
            // stays 3.
            const bool isVeryHard = em && em->IsVeryHard();
            caught->SetGravityControl(Shl(), isVeryHard ? shl_em018::VeryHardGravityRatio : shl_em018::GravityRatio,
                                      shl_em018::GravityTurns);
            // The boss is told about a caught player alone; other characters are held by gravity
            // but leave its record as it was.
            if (em && caught.As<PlayerBase>())
                em->MisstakeBlackHole(false);
        }
        return result;
    }

    Ref<ShlEm018BlackHole> bh;
    Ref<::Em018> em;
    std::array<int, 2> rno{};
};

/// The black hole closes: its reach shrinks away, and then it is gone.
class ShlActEm018BlackHoleEnd : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        bh = Unit.As<ShlEm018BlackHole>();
        rno = {0, 0};
    }

    void Move() override
    {
        ShlActBase::Move();
        if (!bh)
            return;
        // Closing takes two steps. The first asks for range 0, and later frames wait until the
        // range on show has really come down to 0 before the shell is killed, so the marker is
        // seen to shrink rather than vanish. Step 2 stops further kill requests.
        if (rno[0] == 0)
        {
            bh->SetVfxRange(0);
            rno[0] = 1;
        }
        else if (rno[0] == 1 && bh->GetVfxDispRange() <= 0)
        {
            bh->KillRequest();
            rno[0] = 2;
        }
    }

    Ref<ShlEm018BlackHole> bh;
    std::array<int, 2> rno{};
};

/// A step of the blast round the boss, done once when its state begins.
class ShlActEm018AbaddonStep : public ShlActBase
{
    // Derived acts supply Fire, and this class sees to it that Fire runs once per entry into the
    // state, on the first Move. If the unit is no ShlEm018Abaddon, nothing is fired.
    void Init() override
    {
        ShlActBase::Init();
        abaddon = Unit.As<ShlEm018Abaddon>();
        rno = {0, 0};
    }

    void Move() override
    {
        ShlActBase::Move();
        if (rno[0] != 0 || !abaddon)
            return;
        Fire(*abaddon);
        rno[0] = 1;
    }

protected:
    virtual void Fire(ShlEm018Abaddon& blast) = 0;

private:
    Ref<ShlEm018Abaddon> abaddon;
    std::array<int, 2> rno{};
};

/// The blast goes off round the boss.
class ShlActEm018AbaddonAttack : public ShlActEm018AbaddonStep
{
    void Fire(ShlEm018Abaddon& blast) override
    {
        shl_em018::SetOffBlast(*this, blast, blast.Em && blast.Em->IsVeryHard());
    }
};

// Asks for the blast shell's removal; its effects are stopped in the shell's Final, not here.
class ShlActEm018AbaddonEnd : public ShlActEm018AbaddonStep
{
    void Fire(ShlEm018Abaddon& blast) override { blast.KillRequest(); }
};

/// Keeps the barrier's glow on the boss until the barrier is spent; a player who touches it is held by gravity.
class ShlActEm018ChoJyuBarrierMove : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        shlBarrier = Unit.As<ShlEm018ChoJyuBarrier>();
        const Ref<UnitBase> parent = Shl()->ParentUnit;
        // Without an effect in the parameters or without a parent the act runs on with no glow;
        // following the boss, the gravity hold and the wait for IsEnd do not depend on it.
        if (ActParam->ActionVfx.empty() || !ActParam->ActionVfx.front() || !parent)
            return;
        const Shared<VfxSequence>& first = ActParam->ActionVfx.front();
        // The glow is played on the boss's time control, so it keeps pace with the boss.
        Vfx = VfxSystem::Instance()->Play(first->VfxName, Vec3::Zero, Quat::Identity, first->ScaleOffset,
                                          parent->DeltaTimeCtrl);
        if (Vfx)
            Vfx->SetConstraintTarget(parent->FindTransform("Trans"));
    }

    void Move() override
    {
        ShlActBase::Move();
        if (const Ref<UnitBase> parent = Shl()->ParentUnit)
            Shl()->Position = parent->Position;
        if (shlBarrier && shlBarrier->IsEnd)
        {
            // The handle is emptied as the glow is stopped, so Final, which also stops a glow left
            // over, does not stop this one again.
            if (const VfxHandle glow = std::exchange(Vfx, nullptr))
                glow->Stop();
            EndAction();
        }
    }

    void Final() override
    {
        ShlActBase::Final();
        // A barrier whose flow leaves this state before it is spent takes its glow along.
        if (const VfxHandle glow = std::exchange(Vfx, nullptr))
            glow->Stop();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        // Unlike the black hole's strike, this hold needs the base to accept the hit, affects
        // players alone and names the boss, not the shell, as its source.
        if (const Ref<PlayerBase> player = other.Unit.As<PlayerBase>(); result && player)
            player->SetGravityControlOnMove(Shl()->ParentUnit, shl_em018::GravityRatio, shl_em018::GravityTurns);
        return result;
    }

    Ref<ShlEm018ChoJyuBarrier> shlBarrier;
    VfxHandle Vfx;
};

/// A wave off the boss's punch that holds whoever it strikes by gravity and hurls them back.
class ShlActEm018GravitonWave : public ShlActBase
{
    static constexpr float BossDragRate = 0.33f;

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Gravity, the boss's hit list and the drag are all applied before the base handles the
        // hit, and whatever it returns. Without a boss the gravity still takes hold, but nobody is
        // listed or dragged.
        if (const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>())
        {
            struck->SetGravityControl(Shl(), shl_em018::GravityRatio, shl_em018::GravityTurns);
            const Ref<::Em018> boss = Shl()->ParentUnit.As<::Em018>();
            if (boss)
                boss->addHitList(struck);
            // Someone already being dragged is not dragged anew, so a second hit does not restart
            // or redirect the motion.
            if (!struck->IsDragging() && boss)
            {
                // The push follows the boss's facing, not the line from the wave to its victim.
                // For an unturned boss the Z axis is (0, 0, 1), so a float0 of 8 gives (0, 0, -8).
                const Vec3 away = -MathExt::GetAxisZ(boss->Rotation).Normalized() * ActParam->float0;
                struck->SetDraggingCharacter(Shl(), away, ActParam->float1, BossDragRate, true, true, false);
            }
        }
        return ShlActBase::OnAttack(mine, other);
    }
};

REFLECT(ShlActEm018BlackHoleWait, ShlActBase);
REFLECT(ShlActEm018BlackHoleAttack, ShlActBase);
REFLECT(ShlActEm018BlackHoleEnd, ShlActBase);
REFLECT(ShlActEm018AbaddonAttack, ShlActBase);
REFLECT(ShlActEm018AbaddonEnd, ShlActBase);
REFLECT(ShlActEm018ChoJyuBarrierMove, ShlActBase);
REFLECT(ShlActEm018GravitonWave, ShlActBase);
