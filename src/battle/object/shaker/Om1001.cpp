/*
 * Answers hits by throwing the striker away from the shaker and, at the first fitting hit of a
 * turn, by shooting needles. The waiting act's OnDamage does the throw, hands the new velocity to
 * the shaker, and shifts the state machine to "Shake"; that act shoots and shifts back to "wait".
 * The shaker's MoveSecond later checks that the striker has kept its rebound speed. The alreadyHit
 * flag is shared between the waiting act, which sets it, and the stage's turn-leave event, which
 * clears it.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitClass.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/framework/OmActBase.h"
#include "battle/object/framework/OmBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"

/// The shaker: a spiked ball that throws strikers back and, once in a turn, shoots needles all round.
class Om1001 : public OmBase
{
public:
    // Both shifts, into the shake and back to standing, are made with this priority.
    static constexpr int ShiftPriority = 1;

    bool alreadyHit = false; ///< It has shaken in this turn.

    void Init() override
    {
        constexpr int EndlessHp = 999999;
        OmBase::Init();
        // The maximum is set first so that the fill has the new value to work from; UnitParam is
        // then given the same figure, to keep the two records alike.
        DamageCtrl->SetHPMax(EndlessHp);
        DamageCtrl->FillHP();
        UnitParam->Hp = EndlessHp;
        UnitParam->TypeId = 0;
        // Final removes the same object and method pair; left in place, the stage would go on
        // calling a shaker that is finished.
        if (const auto stage = StageCtrl::Instance())
            stage->OnTurnLeave.Add(this, &Om1001::ResetHitInfo);
    }

    void Final() override
    {
        OmBase::Final();
        if (const auto stage = StageCtrl::Instance())
            stage->OnTurnLeave.Remove(this, &Om1001::ResetHitInfo);
    }

    /// A striker that begins a new swing on the rebound takes that swing's speed; the throw-back outlasts it.
    void MoveSecond() override
    {
        OmBase::MoveSecond();
        // The first call after a throw just clears IsNew and leaves, giving the striker one step
        // of its own. The second call finds it false and goes on to compare.
        if (!Thrown || std::exchange(Thrown->IsNew, false))
            return;
        // Speed is given back only to a striker that is slower than its throw and not heading
        // against it. With a throw of (0.58, 0, 0), a striker now at (0.3, 0, 0) is set back to
        // 0.58, and so is one that stands still, as its dot product is 0. One at (0.7, 0, 0) keeps
        // its greater speed, and one at (-0.3, 0, 0) keeps its new heading.
        if (const Ref<UnitBase> striker = Thrown->Unit;
            striker && engine::Dot(striker->Velocity, Thrown->Velocity) >= 0 &&
            striker->Velocity.LengthSquared() < Thrown->Velocity.LengthSquared())
        {
            striker->Velocity = Thrown->Velocity;
        }
        // Dropped whether or not the speed was given back, so a throw is corrected at most once.
        Thrown.reset();
    }

    // There is room for one throw; a later one replaces it and starts again with IsNew set.
    void RememberThrowBack(Ref<UnitBase> striker, Vec3 velocity) { Thrown = {striker, velocity}; }

private:
    struct ThrowBack
    {
        Ref<UnitBase> Unit;
        Vec3 Velocity;
        bool IsNew = true; ///< Given in this frame's hits; the striker's next step has yet to come.
    };

    void ResetHitInfo() { alreadyHit = false; }

    std::optional<ThrowBack> Thrown;
};
REFLECT(Om1001, OmBase);

/// The shaker stands and answers strikes.
class Om1001ActWait : public OmActBase
{
public:
    bool OnDamage(HitInfo& mine, HitInfo& other) override
    {
        // The base result is returned as it is; neither the throw nor the shake depends on it.
        const bool result = OmActBase::OnDamage(mine, other);
        if (other.Unit && CanRefrect(other))
            ThrowBack(*other.Unit, other.HitNormal);
        // The order matters: the flag is set only after CanShotNeedle has passed, so a needle that
        // strikes a shaker does not use up the turn's shake.
        if (CanShotNeedle(other) && !std::exchange(Unit.As<Om1001>()->alreadyHit, true))
            Fsm->ShiftState("Shake", Om1001::ShiftPriority);
        return result;
    }

private:
    // The speed of a throw, whatever speed the striker came with, since it multiplies a direction
    // of length one.
    static constexpr float refrectPower = 0.58f;

    static bool IsEnemyAttack(const HitInfo& other)
    {
        // A sequence that is written inside a flow has no name to tell its owner by.
        const auto sequence = other.CollisionManager ? other.CollisionManager->CollisionSequence : nullptr;
        // The unit's type is asked first; the name serves for hits whose unit is no EnemyBase. The
        // text may stand anywhere in the name.
        return other.Unit.As<EnemyBase>() || (sequence && sequence->Name.find("em") != std::string::npos);
    }

    static bool CanRefrect(const HitInfo& other)
    {
        // Asked before the attack is looked at, so this class is thrown back even when its hit
        // carries no attack data.
        if (IsUnitOfClass(other.Unit, "ShlBeholdan"))
            return true;
        const auto& attack = other.AttackParam();
        if (!attack || IsEnemyAttack(other) || attack->AttackName == "smash")
            return false;
        // An attack whose SkillId stands in the active skill table does not throw its striker
        // back. The table is searched from the start at each hit that gets this far.
        return std::ranges::none_of(MasterDataSystem::Instance()->ActiveSkillData().LDatas,
                                    [&](const auto& row) { return row->model_id == attack->SkillId; });
    }

    static bool CanShotNeedle(const HitInfo& other)
    {
        // Needles have a shaker as their parent, so they set off no shake, neither in their own
        // shaker nor in another. A hit from something that is no shell passes.
        const auto shell = other.Unit.As<ShlBase>();
        return !shell || !shell->ParentUnit.As<Om1001>();
    }

    /// Mirrors the striker's velocity about the surface; one that is already leaving keeps its course.
    void ThrowBack(UnitBase& striker, Vec3 hitNormal) const
    {
        // The normal's sign is not relied on: it is turned round if it points from the striker
        // towards the shaker. Height is left out, so throws stay level.
        Vec3 outward = hitNormal.Flat().Normalized();
        if (engine::Dot(outward, striker.Position - Unit->Position) < 0)
            outward = -outward;
        const Vec3 velocity = striker.Velocity.Flat();
        const Vec3 mirrored = (velocity + outward * (2 * std::abs(engine::Dot(outward, velocity)))).Normalized();
        // A striker with no level speed has no course to mirror and goes straight outward. If the
        // normal is vertical as well, no direction is left, and the return below keeps
        // LookRotation from getting a zero vector.
        const Vec3 direction = mirrored.LengthSquared() > 0 ? mirrored : outward;
        if (direction.LengthSquared() == 0)
            return;
        striker.Velocity = direction * refrectPower;
        striker.Rotation = Quat::LookRotation(direction);
        // Recorded after the velocity is set, because MoveSecond compares against the thrown speed
        // and not the one before it.
        Unit.As<Om1001>()->RememberThrowBack(&striker, striker.Velocity);
    }
};
REFLECT(Om1001ActWait, OmActBase);

/// Shoots one needle for each shell of the state, then returns to standing.
class Om1001ActShake : public OmActBase
{
public:
    void Init() override
    {
        OmActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        OmActBase::Move();
        switch (Rno)
        {
        // Shooting, pausing and leaving take one Move each: needles in the first, nothing in the
        // second, the shift to "wait" in the third.
        case RNO::INIT:
            Rno = RNO::WAIT;
            ShootNeedles();
            break;
        case RNO::WAIT: Rno = RNO::END; break;
        case RNO::END: Fsm->ShiftState("wait", Om1001::ShiftPriority); break;
        }
    }

private:
    enum class RNO
    {
        INIT,
        WAIT,
        END,
    };

    static constexpr float offsetLength = 1.4f;
    static constexpr float DegreesBetweenNeedles = 45;

    void ShootNeedles() const
    {
        const auto& heroes = GameMain::Instance()->Players;
        // The shaker's forward direction, 1.4 long; each needle's start is this offset turned by
        // its yaw.
        const Vec3 offset = Unit->Rotation * Vec3::Forward * offsetLength;
        float yaw = 0;
        for (const auto& row : ActParam->Shl)
        {
            const Quat turn = Quat::Euler(0, yaw, 0);
            const auto needle = ShlBase::CreateShl(row->ShlSetup, Unit->Position + turn * offset, turn, {}, Unit,
                                                   /*parentShl=*/nullptr, /*attachUnit=*/Unit);
            // The players' list takes the place of whatever the needle's ignore list held, so
            // needles pass the players by.
            if (needle)
                needle->CollisionManager->IgnoreList.assign(heroes.begin(), heroes.end());
            // The yaw grows even when a needle could not be made, so the others keep their places.
            // The rows get 0, 45, 90 and so on; eight of them close the circle.
            yaw += DegreesBetweenNeedles;
        }
    }

    RNO Rno = RNO::INIT;
};
REFLECT(Om1001ActShake, OmActBase);
