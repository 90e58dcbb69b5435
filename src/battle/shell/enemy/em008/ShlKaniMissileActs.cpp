// The acts of the crab's missiles: the barrage controller's set-up, the volley's standby, each missile's wait, rise,
// drop and landing, and the dark crab's drag on landing and on its punch.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em008/Em008.h"
#include "battle/framework/GameMain.h"
#include "battle/shell/enemy/em008/ShlKaniMissile.h"
#include "battle/shell/enemy/em008/ShlKaniMissileCtrl.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

#include <limits>

namespace shl_kani_missile_acts
{
constexpr int Dark = 5;
constexpr float HugeScale = 5;
// Wait used by the drop act when its shell is not a ShlKaniMissile and so has no DropDelay.
constexpr float LateFallback = 0.1f;
constexpr float BossDragRate = 0.33f;

// Empty clips and clips without a shell are dropped, so an index into the result counts spawned
// shells, not clips. Three clips with an empty middle one give indices 0 and 1.
std::vector<Ref<ShlBase>> Created(const ShlClipList& clips)
{
    std::vector<Ref<ShlBase>> shells;
    for (const auto& clip : clips)
    {
        if (clip && clip->ShlBase)
            shells.push_back(clip->ShlBase);
    }
    return shells;
}

void ForcePushOnPlayers()
{
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        if (player && player->CollisionManager)
            player->CollisionManager->SetForcePushEnable(true);
    }
}
} // namespace shl_kani_missile_acts

/// Hands the missile set-up of its first sequence to the barrage.
class ShlActKaniMissileCtrl : public ShlActBase
{
    // The set-up passes through a static call, so this act needs no barrage object. If the first
    // sequence is missing, nothing is handed over.
    void Init() override
    {
        ShlActBase::Init();
        if (!ActParam->Shl.empty() && ActParam->Shl.front())
            ShlKaniMissileCtrl::SetShlSetup(ActParam->Shl.front()->ShlSetup);
    }
};

/// The volley's wait on the crab: arms each missile it spawns with its drop order and its aim.
class ShlActKaniMissileParentStandby : public ShlActBase
{
public:
    // Position is the missile's index and value is its turn, so the missiles fall in the order 0,
    // 4, 2, 1, 5, 3.
    static constexpr std::array<int, 6> DefaultDelays{0, 3, 2, 5, 1, 4};

    Ref<ShlKaniMissileParent> KaniMissileParent;
    std::array<int, 6> DelayNumber = DefaultDelays;

private:
    void Init() override
    {
        ShlActBase::Init();
        // OnCreateShl relies on this reference; on a unit that is not a volley it stays null and
        // spawned shells are not armed.
        KaniMissileParent = Unit.As<ShlKaniMissileParent>();
        if (const Ref<Em008> crab = Crab(); crab && KaniMissileParent)
            KaniMissileParent->GetNode()->SetLocalScale(Vec3::One * crab->Tuning().MissileRangeDark);
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        ShlActBase::OnCreateShl(clips);
        const Ref<Em008> crab = Crab();
        if (!crab || !KaniMissileParent)
            return;
        const auto shells = shl_kani_missile_acts::Created(clips);
        // The index also counts shells that are not missiles, so such a shell leaves a gap in the
        // turns and fan places.
        for (size_t index = 0; index < shells.size(); ++index)
        {
            const Ref<ShlKaniMissile> missile = shells[index].As<ShlKaniMissile>();
            if (!missile)
                continue;
            KaniMissileParent->KaniMissile.push_back(missile);
            // A seventh missile of one frame takes the order of the first again.
            const int order = DelayNumber.at(index % DelayNumber.size());
            // The added 1 makes even the first missile wait. With a MissileDelay of 0.5, turn 0
            // waits 1 and turn 3 waits 2.5.
            missile->DropDelay = static_cast<float>(order) * crab->Tuning().MissileDelay + 1;
            // Needs the missile's own Init to have run: the aim is taken from Kani, and a null
            // Kani leaves TargetPosOrg unchanged.
            missile->CalcTargetPos(static_cast<int>(index));
        }
    }

    Ref<Em008> Crab() const { return KaniMissileParent ? KaniMissileParent->ParentUnit.As<Em008>() : nullptr; }
};

/// The huge crab's volley: every missile, five times the size, falls at once on the densest group of players.
class ShlActKaniMissileParentStandbyHuge : public ShlActBase
{
public:
    Ref<ShlKaniMissileParent> KaniMissileParent;

    /// The mean of the largest group of players within `float0` of one of them; the crab's target when none lives.
    Vec3 CalcTargetPos() const
    {
        // Tries each living player as the centre of a group and keeps the best one. With players
        // at x = 0, 1 and 3 and a float0 of 2.5, centre 0 gathers two, centre 1 gathers all three
        // and centre 3 gathers two, so the aim is their mean, x = 4 / 3.
        const PlayerList players = GameMain::Instance()->TargetablePlayers();
        std::vector<Ref<PlayerBase>> best;
        // Starting at 1 with the largest possible sum lets a lone player win by the tie rule,
        // since 0 is below that sum. A later lone player does not replace the first, as 0 is not
        // below 0.
        size_t bestCount = 1;
        float bestSum = std::numeric_limits<float>::max();
        for (const Ref<PlayerBase>& centre : players)
        {
            if (centre->IsDead)
                continue;
            std::vector<Ref<PlayerBase>> group{centre};
            float sum = 0;
            for (const Ref<PlayerBase>& other : players)
            {
                if (other == centre)
                    continue;
                const float distance = engine::Distance(centre->Position, other->Position);
                // The limit is exclusive: a player at exactly float0 is left out.
                if (distance < ActParam->float0)
                {
                    group.push_back(other);
                    sum += distance;
                }
            }
            // More members win; with equal counts the tighter group, measured from its centre
            // player, wins.
            if (group.size() > bestCount || (group.size() == bestCount && sum < bestSum))
            {
                best = group;
                bestCount = group.size();
                bestSum = sum;
            }
        }
        // Without a group the aim falls back in steps: the crab's target, then the crab's own
        // position, then the origin.
        if (best.empty())
        {
            const Ref<UnitBase> crab = KaniMissileParent ? KaniMissileParent->ParentUnit : nullptr;
            const Ref<UnitBase> target = crab ? crab->TargetUnit() : nullptr;
            return target ? target->Position : (crab ? crab->Position : Vec3::Zero);
        }
        Vec3 sumPosition{};
        for (const Ref<PlayerBase>& member : best)
            sumPosition = sumPosition + member->Position;
        // The group always holds its centre player here, so the division is never by zero.
        return sumPosition * (1.0f / static_cast<float>(best.size()));
    }

private:
    void Init() override
    {
        ShlActBase::Init();
        KaniMissileParent = Unit.As<ShlKaniMissileParent>();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        ShlActBase::OnCreateShl(clips);
        if (!KaniMissileParent || !KaniMissileParent->ParentUnit.As<CharacterBase>())
            return;
        for (const Ref<ShlBase>& shell : shl_kani_missile_acts::Created(clips))
        {
            const Ref<ShlKaniMissile> missile = shell.As<ShlKaniMissile>();
            if (!missile)
                continue;
            KaniMissileParent->KaniMissile.push_back(missile);
            // Equal delays make the missiles of this volley fall together, unlike the staggered
            // standby.
            missile->DropDelay = 1;
            // Fixed at spawn: the volley's Move does not re-aim missiles while the crab is huge,
            // so players who move afterwards are not followed.
            missile->TargetPosOrg = CalcTargetPos();
            const Ref<engine::Node> node = missile->GetNode();
            // Multiplies the scale the node already has, so 1.2 becomes 6.
            node->SetLocalScale(node->LocalScale() * shl_kani_missile_acts::HugeScale);
        }
    }
};

/// The volley lasts until its last missile is gone.
class ShlActKaniMissileParentWaitMissileEnd : public ShlActBase
{
    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlKaniMissileParent> volley = Unit.As<ShlKaniMissileParent>();
        // Each missile takes itself off the list in its Final, so an empty list means that none is
        // left. On a unit that is not a volley the act ends at once.
        if (!volley || volley->KaniMissile.empty())
            EndAction();
    }
};

/// A missile waits with the crab, aimed, until the volley is shot.
class ShlActKaniMissileStandby : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        // The missile has its own flow, so the size must be set here as well as on the volley.
        if (const Ref<Em008> crab = Shl()->ParentUnit.As<Em008>(); crab && crab->IsHuge)
            Shl()->Fsm->SetParameter("IsHuge", true);
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlKaniMissile> missile = Unit.As<ShlKaniMissile>();
        const Ref<Em008> crab = Shl()->ParentUnit.As<Em008>();
        if (!missile || !crab)
            return;
        // Copied on each Move and before the shoot test, so the marker and the later drop use the
        // latest aim, including that of the shooting frame.
        missile->TargetPos = missile->TargetPosOrg;
        // A dark missile rides on the crab itself and a huge one hangs over it at height float0.
        // Otherwise this act leaves the position alone.
        if (crab->Element() == shl_kani_missile_acts::Dark)
            missile->Position = crab->Position;
        else if (crab->IsHuge)
            missile->Position = {crab->Position.x, ActParam->float0, crab->Position.z};
        if (missile->shoot)
            EndAction();
    }
};

/// The missile rises until it slows to a stop at the top.
class ShlActKaniMissileShoot : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        // The act ends when the upward speed turns negative, so the acceleration parameter has to
        // be below zero; otherwise a rising missile would never leave this act.
        Unit->Velocity = {0, ActParam->ActionPhysicsParam.SpeedY.Value, 0};
        Unit->Acceleration = {0, ActParam->ActionPhysicsParam.Acceleration.Value, 0};
    }

    void Move() override
    {
        ShlActBase::Move();
        if (Unit->Velocity.y < 0)
        {
            // Speed and pull are both cleared so that the missile stays at the top instead of
            // starting to fall before its turn.
            Unit->Velocity = Vec3::Zero;
            Unit->Acceleration.y = 0;
            EndAction();
        }
    }
};

/// Over its target the missile waits its turn, then falls and lands exactly on the floor.
class ShlActKaniMissileDrop : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        DROP,
    };

    RNO Rno = RNO::INIT;

private:
    void Init() override
    {
        ShlActBase::Init();
        // Set again on each entry, so a reused act does not start in the middle of a drop.
        Rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlBase> shell = Shl();
        switch (Rno)
        {
        // Runs in the first Move, not in Init. The missile jumps over its target but keeps the
        // height it rose to, and the timeout is not tested until the next Move.
        case RNO::INIT: {
            Rno = RNO::WAIT;
            const Ref<ShlKaniMissile> missile = shell.As<ShlKaniMissile>();
            shell->SetTimeout(missile ? missile->DropDelay : shl_kani_missile_acts::LateFallback);
            shell->Velocity = Vec3::Zero;
            shell->Position = {shell->TargetPos.x, shell->Position.y, shell->TargetPos.z};
            break;
        }
        case RNO::WAIT:
            if (shell->IsTimeout)
                Fall(*shell);
            break;
        case RNO::DROP: Land(*shell); break;
        }
    }

    // Starts the fall and turns the missile by the direction from the crab to it, with height
    // ignored.
    void Fall(ShlBase& shell)
    {
        Rno = RNO::DROP;
        Vec3 away = shell.Position - (shell.ParentUnit ? shell.ParentUnit->Position : Vec3::Zero);
        away.y = 0;
        // Straight above the crab there is no horizontal direction to normalise, so the old
        // rotation is kept.
        if (away.Length() > 1e-5f)
            shell.Rotation = shell.DispRotation = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, away.Normalized());
        shell.Velocity.y = ActParam->ActionPhysicsParam.SpeedY.Value;
        shell.Acceleration.y = ActParam->ActionPhysicsParam.Acceleration.Value;
    }

    // Stops the missile on the floor without passing through it. The act ends on the Move that
    // finds it at or below 0, where the leftover height, speed and acceleration are cleared.
    void Land(ShlBase& shell)
    {
        if (shell.Position.y <= 0)
        {
            shell.Position.y = 0;
            shell.Velocity.y = 0;
            shell.Acceleration.y = 0;
            EndAction();
            return;
        }
        // Slows the last step to fit the remaining height. At height 1, speed -3 and a DeltaTime60
        // of 0.5, the step would reach -0.5, so the speed becomes -2 and the step ends at 0. A
        // zero time step is skipped to avoid dividing by it.
        if (DeltaTime60 > 0 && shell.Position.y + shell.Velocity.y * DeltaTime60 <= 0)
            shell.Velocity.y = -shell.Position.y / DeltaTime60;
    }
};

/// A landed missile is gone when its landing ends.
class ShlActKaniMissileDropLand : public ShlActBase
{
    // The kill sits in Final so that it happens however the act is left. The missile's own Final
    // then takes it off the volley's list, which the volley waits on.
    void Final() override
    {
        ShlActBase::Final();
        Shl()->Kill();
    }
};

// The dark crab -------------------------------------------------------------------------------------------------------

/// The dark volley's wait: rings of missiles round the centre, scaled to the volley's reach.
class ShlActYamiKaniMissileParentStandby : public ShlActBase
{
public:
    Ref<ShlKaniMissileParent> KaniMissileParent;

private:
    void Init() override
    {
        ShlActBase::Init();
        KaniMissileParent = Unit.As<ShlKaniMissileParent>();
        // This scales the volley's node by MissileMaxRange; the landing points come from
        // MissileRangeDark in CalcTargetPosDark.
        if (const Ref<Em008> crab = Unit.As<ShlBase>()->ParentUnit.As<Em008>(); crab && KaniMissileParent)
            KaniMissileParent->GetNode()->SetLocalScale(Vec3::One * crab->Tuning().MissileMaxRange);
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        ShlActBase::OnCreateShl(clips);
        const Ref<Em008> crab = KaniMissileParent ? KaniMissileParent->ParentUnit.As<Em008>() : nullptr;
        if (!crab)
            return;
        const auto shells = shl_kani_missile_acts::Created(clips);
        for (size_t index = 0; index < shells.size(); ++index)
        {
            const Ref<ShlKaniMissile> missile = shells[index].As<ShlKaniMissile>();
            if (!missile)
                continue;
            KaniMissileParent->KaniMissile.push_back(missile);
            // Dark missiles fall in spawn order: with a MissileDelay of 0.5 they wait 1, 1.5, 2
            // and so on.
            missile->DropDelay = static_cast<float>(index) * crab->Tuning().MissileDelay + 1;
            // Set once, as the volley's Move does not re-aim dark missiles. The index picks both
            // the angle and the ring.
            missile->CalcTargetPosDark(static_cast<int>(index), static_cast<int>(shells.size()));
        }
    }
};

/// A dark missile waits on the crab, aimed, until it is shot.
class ShlActYamiKaniMissileStandby : public ShlActBase
{
    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlKaniMissile> missile = Unit.As<ShlKaniMissile>();
        if (!missile)
            return;
        missile->TargetPos = missile->TargetPosOrg;
        // The missile travels with its parent until the shot, while its aim stays at the fixed
        // point copied above.
        if (missile->ParentUnit)
            missile->Position = missile->ParentUnit->Position;
        if (missile->shoot)
            EndAction();
    }
};

/// A landed dark missile draws in the units it was given, letting go of each it strikes.
class ShlActYamiKaniMissileDropLand : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        // Done on entry, so it is in place before the first pull in Move.
        shl_kani_missile_acts::ForcePushOnPlayers();
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlKaniMissile> missile = Unit.As<ShlKaniMissile>();
        // NearList was filled by the volley at the moment of the shot, so units that come near
        // later are not pulled. An empty list skips the pull.
        if (missile && !missile->NearList.empty())
            missile->VacuumUnits(missile->NearList, missile->Position, ActParam->float0, ActParam->float1, 0, 0, false,
                                 false);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // Once struck, the unit is off the list and the next Move no longer pulls it. Erasing a
        // unit that was not listed does nothing.
        if (const Ref<ShlKaniMissile> missile = Unit.As<ShlKaniMissile>())
            std::erase(missile->NearList, other.Unit);
        return ShlActBase::OnAttack(mine, other);
    }

    void Final() override
    {
        ShlActBase::Final();
        if (const Ref<ShlKaniMissile> missile = Unit.As<ShlKaniMissile>())
        {
            // Drops the references to the remaining units before the missile is killed, so nothing
            // is left to pull.
            missile->NearList.clear();
            missile->Kill();
        }
    }
};

/// The dark crab's punch drags whom it strikes away behind the crab.
class ShlActYamiKaniPunch : public ShlActBase
{
    void Init() override
    {
        ShlActBase::Init();
        shl_kani_missile_acts::ForcePushOnPlayers();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<UnitBase> crab = Shl()->ParentUnit;
        // A character already being dragged is not given a new drag, so a repeated hit does not
        // restart or redirect the first one.
        if (const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
            character && crab && !character->IsDragging())
        {
            // The crab's forward axis is reversed: facing along +Z with a float0 of 5, the drag
            // offset is (0, 0, -5).
            const Vec3 back = (-MathExt::GetAxisZ(crab->Rotation)).Normalized();
            character->SetDraggingCharacter(Shl(), back * ActParam->float0, ActParam->float1,
                                            shl_kani_missile_acts::BossDragRate, true, true, false);
        }
        // Stands outside the character test, so it also applies to struck units that are not
        // characters and to those already being dragged.
        if (crab && crab->CollisionManager && other.Unit)
            crab->CollisionManager->IgnoreList.push_back(other.Unit);
        return ShlActBase::OnAttack(mine, other);
    }
};

REFLECT(ShlActKaniMissileCtrl, ShlActBase);
REFLECT(ShlActKaniMissileParentStandby, ShlActBase);
REFLECT(ShlActKaniMissileParentStandbyHuge, ShlActBase);
REFLECT(ShlActKaniMissileParentWaitMissileEnd, ShlActBase);
REFLECT(ShlActKaniMissileStandby, ShlActBase);
REFLECT(ShlActKaniMissileShoot, ShlActBase);
REFLECT(ShlActKaniMissileDrop, ShlActBase);
REFLECT(ShlActKaniMissileDropLand, ShlActBase);
REFLECT(ShlActYamiKaniMissileParentStandby, ShlActBase);
REFLECT(ShlActYamiKaniMissileStandby, ShlActBase);
REFLECT(ShlActYamiKaniMissileDropLand, ShlActBase);
REFLECT(ShlActYamiKaniPunch, ShlActBase);
