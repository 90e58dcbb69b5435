/*
 * Holds the caster's decisions: which shot to fire, whom to aim at and when to hold back. The
 * think states write "ShotType" to the flow and the target to the unit, where the turn and attack
 * states pick it up. Some memory must outlast a state and so lives on Em012: attackEnable pauses
 * both shot choices, UsedOverDrive limits the power-up and TempTargetUnit holds a saved target. A
 * state that finds nothing to do aborts instead of ending, which gives the flow a second way out.
 */
#include "battle/enemy/family/Em012.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/think/EmActCheckMeleeAttacker.h"
#include "battle/enemy/act/think/EmActThink.h"
#include "battle/enemy/act/think/TargetPolicies.h"
#include "battle/enemy/act/turn/EmActTurnToTarget.h"
#include "battle/enemy/family/Em052.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"

namespace em012
{
// At or below this share of its HP a caster counts as being in a pinch.
constexpr float PinchHpRatio = 0.5f;

// Null if the acting unit is not an Em012, so callers test the result before using it.
Ref<Em012> Caster(const ActionBase& act)
{
    return act.Unit.As<Em012>();
}

/// The nearest player that can be targeted, and its distance; none beyond every player.
std::pair<Ref<PlayerBase>, float> NearestTargetable(const UnitBase& unit)
{
    Ref<PlayerBase> best;
    // Has no meaning until best is set; the !best test makes the first player win whatever its
    // distance. Callers must likewise check the player before the distance, since an empty result
    // comes with 0, which would pass as very near.
    float bestDistance = 0;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
    {
        const float distance = engine::Distance(unit.Position, player->Position);
        if (!best || distance < bestDistance)
        {
            best = player;
            bestDistance = distance;
        }
    }
    return {best, bestDistance};
}

// The target must not be null. TargetPos is a snapshot and does not follow the target as it moves.
void Aim(UnitBase& unit, Ref<UnitBase> target)
{
    unit.SetTargetUnit(target);
    unit.TargetPos = target->Position;
}
} // namespace em012

// Sets the flags again, so a unit that goes through Init a second time regains both its shot
// choices and its one power-up.
void Em012::Init()
{
    OrdinaryEnemy::Init();
    attackEnable = true;
    UsedOverDrive = false;
}

void Em012::RestoreTarget()
{
    SetTargetUnit(TempTargetUnit);
    // A null backup clears the target but leaves TargetPos at its last value.
    if (TempTargetUnit)
        TargetPos = TempTargetUnit->Position;
}

/// Chooses the shot by its variant or element, then goes for the nearest player within its reach.
class Em012ActSearchTarget : public ActThink
{
public:
    enum class Em012RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        ActThink::Init();
        Rno = Em012RNO::INIT;
    }

    void Move() override
    {
        ActThink::Move();
        switch (Rno)
        {
        case Em012RNO::INIT:
            // Moves on before the checks, so the reach test falls in the next frame; the abort
            // path below then overrides this with END.
            Rno = Em012RNO::MOVE;
            if (const Ref<Em012> caster = em012::Caster(*this); !caster || !caster->attackEnable)
            {
                AbortAction();
                Rno = Em012RNO::END;
                return;
            }
            // Written before any target is known, so "ShotType" is already set even if the reach
            // test then aborts.
            Enemy()->SetFsmParameter("ShotType", static_cast<int>(ChooseShot()));
            break;
        case Em012RNO::MOVE:
            // The && lets TargetPos be read only after the rule has found a player.
            if (TargetRule::NearestPlayer(*this) &&
                engine::Distance(Unit->Position, Unit->TargetPos) < ActParam->Route.AttackRange)
                EndAction();
            else
                AbortAction();
            Rno = Em012RNO::END;
            break;
        case Em012RNO::END: break;
        }
    }

private:
    Em012::ShotType ChooseShot() const
    {
        using enum WaveUnitAppearType;
        switch (Unit->AppearType)
        {
        case Em012EliteFire: return Em012::BAKUEN_LASER;
        case Em012EliteWater: return Em012::ICE_BALL;
        case Em012EliteWood: return Em012::POISON_BALL;
        case Em012EliteLight: return Em012::TESLA;
        case Em012EliteDark: {
            const auto [nearest, distance] = em012::NearestTargetable(*Unit);
            // The null test matters because the distance is 0 when there is no player. With float0
            // at 8, a player 6 away draws GRAVITON_WAVE and one 8 or more away GRAVITY_BALL.
            return nearest && distance < ActParam->float0 ? Em012::GRAVITON_WAVE : Em012::GRAVITY_BALL;
        }
        default: {
            const int element = static_cast<int>(Unit->UnitParam->Element);
            // Elements 1 to 5 share their numbers with the first five shot types, so element 2
            // becomes ICE_BALL. The range check keeps any other value from being cast to a shot
            // type that does not exist.
            return element >= 1 && element <= 5 ? static_cast<Em012::ShotType>(element) : Em012::BAKUEN_LASER;
        }
        }
    }

    Em012RNO Rno = Em012RNO::INIT;
};

/// A water or wood elite's first look: a player within its reach is marked, and its shot choices pause until the
/// standby state.
class Em012ActSearchTargetElite : public CharacterActBase
{
public:
    enum class RNO
    {
        SEARCH_TARGET,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::SEARCH_TARGET;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno != RNO::SEARCH_TARGET)
            return;
        Rno = RNO::END;
        // Cleared before the search, so an abort leaves the unit without a target and not with an
        // old one.
        Unit->SetTargetUnit(nullptr);
        // The two variants read different parameters. The -1 marks every other variant, which
        // aborts below however near a player stands.
        const float reach = Unit->AppearType == WaveUnitAppearType::Em012EliteWood    ? ActParam->float1
                            : Unit->AppearType == WaveUnitAppearType::Em012EliteWater ? ActParam->float0
                                                                                      : -1;
        const auto [nearest, distance] = em012::NearestTargetable(*Unit);
        if (reach < 0 || !nearest || distance >= reach)
        {
            AbortAction();
            return;
        }
        em012::Aim(*Unit, nearest);
        if (const Ref<Em012> caster = em012::Caster(*this))
            caster->attackEnable = false;
        EndAction();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        EmActTurnToTarget::AimWoodShells(*Unit, clips);
    }

private:
    RNO Rno = RNO::SEARCH_TARGET;
};

/// Finds the most wounded ally, for the heal.
class Em012ActSearchHeal : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The exchange makes the search run in the first Move only; later ones return here.
        if (std::exchange(Rno, RNO::END) != RNO::INIT)
            return;
        Ref<UnitBase> weakest;
        // Starting at 1 with a strict comparison leaves out allies at full HP. Ratios of 1, 0.6
        // and 0.4 pick the 0.4, and of two equal ratios the earlier unit stays. If nobody is
        // wounded, the state aborts and the old target remains.
        float lowest = 1;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY))
        {
            // A unit still on the line at no HP counts, with its ratio of 0.
            if (!unit || unit == Unit || !unit->DamageCtrl)
                continue;
            if (const float ratio = unit->DamageCtrl->HPRatio(); ratio < lowest)
            {
                weakest = unit;
                lowest = ratio;
            }
        }
        if (!weakest)
        {
            AbortAction();
            return;
        }
        em012::Aim(*Unit, weakest);
        EndAction();
    }

private:
    RNO Rno = RNO::INIT;
};

/// A plain caster's choice of shot, by its element, its HP and how near its target stands.
class Em012ActThinkShotTypeOther : public EmActThink
{
public:
    // Decides entirely on entry, so the flow can read "ShotType" as soon as the state ends.
    void Init() override
    {
        EmActThink::Init();
        const Ref<Em012> caster = em012::Caster(*this);
        if (!caster || !caster->attackEnable)
        {
            AbortAction();
            return;
        }
        Enemy()->SetFsmParameter("ShotType", static_cast<int>(Choose()));
        EndAction();
    }

private:
    Em012::ShotType Choose() const
    {
        switch (Unit->UnitParam->Element)
        {
        case ElementID::ELEMENT::WOOD:
            return ThinkShotTypeBase(Em012::POISON_BALL, Em012::IVY_DRAIN, Em012::POISON_MIST, ActParam->float1, true);
        case ElementID::ELEMENT::FIRE:
            return ThinkShotTypeBase(Em012::FIRE_BALL, Em012::BAKUEN_LASER, Em012::FIRE_STORM, ActParam->float0, false);
        // Elements other than WOOD and FIRE get this shot without the HP and distance checks, and
        // "IsEscape" is left untouched.
        default: return Em012::FIRE_BALL;
        }
    }

    // Tests a one-time pinch shot first, then the range shot, then a repeatable pinch shot. A wood
    // caster at 40% HP casts IVY_DRAIN once at whatever distance, afterwards POISON_MIST at a near
    // target and POISON_BALL otherwise. A fire caster at 40% casts FIRE_STORM at a near target and
    // BAKUEN_LASER otherwise, as often as it chooses.
    Em012::ShotType ThinkShotTypeBase(Em012::ShotType normal, Em012::ShotType pinch, Em012::ShotType range, float reach,
                                      bool pinchOnce) const
    {
        // True unless the range shot is chosen, which sets it back to false below.
        Fsm->SetParameter("IsEscape", true);
        const bool isPinch = Unit->DamageCtrl->HPRatio() <= em012::PinchHpRatio;
        // The used mark is a flow parameter and not a member, so it survives leaving this state.
        if (isPinch && pinchOnce && !Fsm->GetBoolParameter("IsUsedOnceMagic"))
        {
            Fsm->SetParameter("IsUsedOnceMagic", true);
            return pinch;
        }
        if (IsTargetUnitWithin(reach))
        {
            Fsm->SetParameter("IsEscape", false);
            return range;
        }
        return isPinch && !pinchOnce ? pinch : normal;
    }

    bool IsTargetUnitWithin(float reach) const
    {
        const Ref<UnitBase> target = Unit->TargetUnit();
        return target && engine::Distance(Unit->Position, target->Position) < reach;
    }
};

/// A follower's look for a leader to power up, once in its life.
class Em012ActThinkFollower : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        Em = em012::Caster(*this);
    }

    void Move() override
    {
        CharacterActBase::Move();
        // The search runs once per entry; the loop below settles on the first Em052 that it meets
        // and does not go on to a second one.
        if (std::exchange(Rno, RNO::END) != RNO::INIT)
            return;
        if (!Em || Em->UsedOverDrive)
        {
            AbortAction();
            return;
        }
        for (const Ref<UnitBase>& unit : GameMain::Instance()->Enemies())
        {
            const Ref<Em052> leader = unit.As<Em052>();
            if (!leader)
                continue;
            // The flag sits on the leader and is shared by its followers: the first to choose it
            // sets the flag, and others abort while it stays set.
            if (leader->AddedOverDriveThisTurn)
            {
                AbortAction();
                return;
            }
            leader->AddedOverDriveThisTurn = true;
            em012::Aim(*Unit, leader);
            // The follower's one chance is spent here, when the power-up is chosen, and not when
            // Em012ActOverDrive carries it out.
            Em->UsedOverDrive = true;
            EndAction();
            return;
        }
        AbortAction();
    }

private:
    Ref<Em012> Em;
    RNO Rno = RNO::INIT;
};

/// Switches the shot choices on again.
class Em012ActStandby : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        if (const Ref<Em012> caster = em012::Caster(*this))
            caster->attackEnable = true;
    }
};

// Saves the unit's target on the unit, so that a state which aims elsewhere, as Em012ActSearchHeal
// does, can be followed by Em012RestoreTarget. There is one slot, and a second backup overwrites
// the first.
class Em012BackupTarget : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        if (const Ref<Em012> caster = em012::Caster(*this))
            caster->BackupTarget();
        EndAction();
    }
};

// Puts the saved target back and aims at where it stands now, not at where it stood when it was
// saved. The slot is not emptied, so restoring twice gives the same target.
class Em012RestoreTarget : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        if (const Ref<Em012> caster = em012::Caster(*this))
            caster->RestoreTarget();
        EndAction();
    }
};

/// Steps back from a melee fighter who stands within the state's move distance.
class Em012ActThinkEscape : public EmActCheckMeleeAttacker
{
};

/// Turns to its target, tilting to face it; a wood caster's shells of this state hit only that target.
class Em012ActTurn : public EmActTurnToTarget
{
public:
    static constexpr float Em12RotRate = 0.15f;

    Em012ActTurn() : EmActTurnToTarget(Em12RotRate, Facing::Pointed) {}

    void OnCreateShl(const ShlClipList& clips) override
    {
        EmActTurnToTarget::OnCreateShl(clips);
        AimWoodShells(clips);
    }
};

REFLECT(Em012, OrdinaryEnemy);
REFLECT(Em012ActSearchTarget, ActThink);
REFLECT(Em012ActSearchTargetElite, CharacterActBase);
REFLECT(Em012ActSearchHeal, CharacterActBase);
REFLECT(Em012ActThinkShotTypeOther, EmActThink);
REFLECT(Em012ActThinkFollower, CharacterActBase);
REFLECT(Em012ActStandby, CharacterActBase);
REFLECT(Em012BackupTarget, CharacterActBase);
REFLECT(Em012RestoreTarget, CharacterActBase);
REFLECT(Em012ActThinkEscape, EmActCheckMeleeAttacker);
REFLECT(Em012ActTurn, EmActTurnToTarget);
