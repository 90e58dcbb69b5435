/*
 * Runs the quieter parts of a turn: finding a route, walking it, handing the turn on, and short
 * holds, turns, guards and buffs. ActRouteThink asks for a route and waits for it; ActRouteMoveTo
 * walks one and ends if the target comes within range, or aborts if the movement allowance or the
 * route runs out first. ActMoveTo needs no route and heads straight for TargetPos. Several acts
 * use their first Move to measure or ask for something and act on it from the second, so Init must
 * reset their flags for each run.
 */
#include "battle/character/act/TurnActs.h"

#include "battle/character/CharacterBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/stage/StageCtrl.h"

REFLECT(ActDefault, CharacterActBase);
REFLECT(ActThink, CharacterActBase);
REFLECT(ActRouteThink, CharacterActBase);
REFLECT(ActRouteMoveTo, CharacterActBase);
REFLECT(ActMoveTo, CharacterActBase);
REFLECT(ActChangeTurn, CharacterActBase);
REFLECT(ActBossDemoStart, CharacterActBase);

namespace turn_acts
{
constexpr float WayPointReach = 0.3f;
constexpr float Arrived = 0.001f;
constexpr float SlowFollowSpeed = 0.1f;

void StepTowards(CharacterBase& character, const Vec3& place, float step)
{
    // The step follows the heading that this turn leaves, so the two lines cannot be swapped.
    character.FaceTo(place - character.Position);
    character.Position += character.Forward() * step;
}
} // namespace turn_acts

void ActRouteThink::Init()
{
    CharacterActBase::Init();
    Rno = RNO::INIT;
    // Move below neither raises RouteMove nor leaves INIT by itself, so the act idles until both
    // have been set from elsewhere.
    RouteMove = false;
}

void ActRouteThink::Move()
{
    CharacterActBase::Move();
    if (!RouteMove)
        return;
    CharacterBase& character = *Character();
    if (Rno == RNO::THINK_INIT)
    {
        const Ref<UnitBase> target = character.TargetUnit();
        // A target unit takes precedence over a bare position. If the request is refused, Rno
        // stays where it is and the next Move asks again.
        if (target ? character.CreateRoute(target) : character.CreateRoute(character.TargetPos))
            Rno = RNO::THINK;
    }
    else if (Rno == RNO::THINK && character.isCreateRoute())
    {
        Rno = RNO::END;
        character.getRoute();
        // An empty route is an answer too, but there is nothing to walk, so the flow is told by an
        // abort.
        if (character.Route.empty())
            AbortAction();
        else
            EndAction();
    }
}

void ActRouteMoveTo::Init()
{
    CharacterActBase::Init();
    _HasBegun = false;
    Distance = 0;
}

void ActRouteMoveTo::Move()
{
    CharacterActBase::Move();
    if (std::exchange(_HasBegun, true))
        Walk();
    else
        ReadRanges();
}

void ActRouteMoveTo::ReadRanges()
{
    MoveDistance = getActMoveDistance();
    WeaponRange = getActWeaponRange();
    // The reach is never less than the weapon's, which keeps the difference below from going
    // negative: an attack range of 1 with a weapon range of 2 gives 2 and 0, and 5 with 2 gives 5
    // and 3.
    AttackRange = std::max(getActAttackRange(), WeaponRange);
    MoveAttackRange = AttackRange - WeaponRange;
    MoveSpeed = getActSpeedXZ();
}

void ActRouteMoveTo::Walk()
{
    CharacterBase& character = *Character();
    const Vec3 wayPoint = character.GetNextPosition(turn_acts::WayPointReach);
    const Vec3 target = character.TargetUnit() ? character.TargetUnitPos() : character.TargetPos;
    // Being in range is not enough; the route must have been walked to its end as well.
    if (character.isRouteEnd() && engine::Distance(character.Position, target) <= AttackRange)
    {
        EndAction();
        return;
    }
    const float stretch = engine::Distance(character.Position, wayPoint);
    const float step = std::min(stretch, MoveSpeed * DeltaTimeSec);
    // The step is counted before it is taken, and the one that uses up the allowance is not
    // walked. With MoveDistance at 1 and steps of 0.4, the character walks 0.8 and aborts at 1.2.
    Distance += step;
    if ((character.isRouteEnd() && stretch <= turn_acts::Arrived) || Distance >= MoveDistance)
        AbortAction();
    else
        turn_acts::StepTowards(character, wayPoint, step);
}

void ActMoveTo::Init()
{
    CharacterActBase::Init();
    Distance = 0;
    DestinationDistance.reset();
}

void ActMoveTo::Move()
{
    CharacterActBase::Move();
    if (!DestinationDistance)
    {
        // Measured once, so a TargetPos that moves later changes the heading but not the length of
        // the walk. A distance of 5 with float1 at 1 ends the act after 4.
        DestinationDistance = engine::Distance(Unit->Position, Unit->TargetPos);
        return;
    }
    Distance += Unit->MoveVelocity.Length() * DeltaTime60;
    if (Distance >= *DestinationDistance - ActParam->float1)
        EndAction();
    else
        turn_acts::StepTowards(*Character(), Unit->TargetPos,
                               ActParam->ActionPhysicsParam.SpeedXZ.Value * DeltaTimeSec);
}

void ActChangeTurn::Init()
{
    CharacterActBase::Init();
    _HasAsked = false;
    Unit->DispPositionInterSpeed = turn_acts::SlowFollowSpeed;
}

void ActChangeTurn::Move()
{
    CharacterActBase::Move();
    if (_HasAsked)
    {
        EndAction();
        return;
    }
    // Only the unit whose turn it is waits for the game to settle; any other passes through and
    // ends in its next Move.
    if (Unit->IsMyTurn && GameMain::Instance()->IsGameBusy())
        return;
    _HasAsked = true;
    if (Unit->IsMyTurn)
        StageCtrl::Instance()->ChangeTurnByTime(Unit->UnitParam->Agility + Character()->ExtendTurn, Character());
}

void ActChangeTurn::Final()
{
    CharacterActBase::Final();
    Unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
}

// The intro may swing the camera away from the boss's limbs; the renderer skins every body in every frame, seen or
// not, so there is no off-screen skinning to switch on here or off again at the end.
void ActBossDemoStart::Init()
{
    CharacterActBase::Init();
    GameMain::Instance()->FpsMode = GameMain::FPS_MODE::VARIABLE60_NO_LIMIT;
}

/// Holds for `int0` frames, while the state's camera request shows the character.
class ActFocusUnit : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        focusFrame = t = static_cast<float>(ActParam->int0);
    }

    void Move() override
    {
        CharacterActBase::Move();
        // Zero frames left is not yet the end: at one frame per Move, an int0 of 10 ends in the
        // 11th.
        if ((t -= DeltaTime60) < 0)
            EndAction();
    }

private:
    float focusFrame = 0; ///< The hold as it began.
    float t = 0;          ///< Frames left.
};
REFLECT(ActFocusUnit, CharacterActBase);

/// An act that does something in its first frame and something else in every later one.
class ActTwoSteps : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        _HasBegun = false;
    }

protected:
    // Asking uses up the answer, so a derived Move should call this once per frame.
    bool IsFirstFrame() { return !std::exchange(_HasBegun, true); }

private:
    bool _HasBegun = false;
};
REFLECT(ActTwoSteps, CharacterActBase);

/// Turns to whoever has provoked it.
class ActHate : public ActTwoSteps
{
public:
    void Move() override
    {
        ActTwoSteps::Move();
        if (IsFirstFrame())
            Character()->FaceTo(Unit->TargetUnitPos() - Unit->Position);
        else
            EndAction();
    }
};
REFLECT(ActHate, ActTwoSteps);

/// Holds its shield up until its motion and its turn are both over.
class ActShield : public ActTwoSteps
{
public:
    void Move() override
    {
        ActTwoSteps::Move();
        // IsFirstFrame has to stand first: behind the other tests, the short circuit could skip it
        // and the first frame would go unrecorded.
        if (!IsFirstFrame() && Character()->IsMotionEnd() && !Unit->IsMyTurn)
            EndAction();
    }
};
REFLECT(ActShield, ActTwoSteps);

/// Gives the character the buffs of its own motion's collision shapes, once they are there.
class ActBuffSelf : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        _IsBuffed = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        // Tries again in each Move until the buffs are given, and then the short circuit keeps
        // them from being given twice.
        _IsBuffed = _IsBuffed || Unit->AddBuffReferedCollisionSequence(Character());
    }

private:
    bool _IsBuffed = false;
};
REFLECT(ActBuffSelf, CharacterActBase);
