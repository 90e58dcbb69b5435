/*
 * Pulls a list of units toward a point or toward a line. Both entry points pack their parameters
 * into a Pull, skip empty entries and units that refuse vacuum, and let Pull::Toward move each
 * remaining unit. Characters are moved through their dragging call, other units by changing
 * Position directly.
 */
#include "battle/character/CharacterBase.h"
#include "battle/framework/UnitBase.h"

namespace unit_base_vacuum
{
// Handed to the dragging call for every character; nothing here tests for a boss.
constexpr float BossRate = 0.33f;

/// One frame's pull of one unit on others.
struct Pull
{
    Ref<UnitBase> Puller;
    float Speed;
    float Range;
    float LimitDistance;
    float FullSpeedRange;
    bool IsNoSmash;
    bool MovesModelAtOnce;
    bool SnapsToGoal; ///< A unit that would overshoot is put on the goal at once instead of being dragged there.

    float RateAt(float distance) const
    {
        if (distance <= FullSpeedRange)
        {
            return 1;
        }
        const float span = Range - LimitDistance - FullSpeedRange;
        // Guards the division: with Range 10, LimitDistance 2 and FullSpeedRange 8 the span is 0,
        // and a unit at distance 9 gets rate 0.
        return span != 0 ? (distance - LimitDistance - FullSpeedRange) / span : 0;
    }

    void Toward(Vec3 goal, Ref<UnitBase> unit) const
    {
        const Ref<CharacterBase> character = unit.As<CharacterBase>();
        // Set ahead of the distance test, so units too near or too far to be moved get the flag as
        // well.
        if (character && IsNoSmash)
        {
            character->InstantFlag |= CharacterBase::CANNOT_BE_SMASHED;
        }
        const Vec3 way = goal - unit->Position;
        const float distance = way.Length();
        // With a limit of 0 or more this also catches a unit exactly on the goal, so a zero vector
        // is not normalized below.
        if (distance <= LimitDistance || distance >= Range)
        {
            return;
        }
        Vec3 move = way.Normalized() * RateAt(distance) * Speed;
        // At distance 1.5 a move of length 2 would overshoot: snapping puts the unit on the goal
        // and leaves a zero move, otherwise the move is cut to 1.5.
        if (move.Length() > distance && SnapsToGoal)
        {
            unit->Position = goal;
            move = Vec3::Zero;
        }
        else if (move.Length() > distance)
        {
            move = move.Normalized() * distance;
        }

        if (character)
        {
            character->SetDraggingCharacter(Puller, move, character->DeltaTime60(), BossRate, true, true, false);
        }
        else
        {
            unit->Position += move;
        }
        if (MovesModelAtOnce)
        {
            unit->DispPosition = unit->Position;
        }
    }
};
} // namespace unit_base_vacuum

void UnitBase::VacuumUnits(const UnitList& unitList, Vec3 centerPos, float spd, float vacuumRange,
                           float vacuumLimitDist, float constSpdRange, bool isNoSmash, bool ignoreDispPosition)
{
    // The fields are filled by position, and several neighbours are floats, so reordering the
    // members of Pull would swap values without an error.
    const unit_base_vacuum::Pull pull{this,          spd,       vacuumRange,        vacuumLimitDist,
                                      constSpdRange, isNoSmash, ignoreDispPosition, false};
    for (const Ref<UnitBase>& unit : unitList)
    {
        if (unit && !unit->IsNoVacuum())
        {
            pull.Toward(centerPos, unit);
        }
    }
}

void UnitBase::VacuumUnitsOnTheLine(const UnitList& unitList, Vec3 centerPos, Vec3 centerLine, float spd,
                                    float vacuumRange, float vacuumLimitDist, float constSpdRange, bool isNoSmash,
                                    bool ignoreDispPosition)
{
    const unit_base_vacuum::Pull pull{this,          spd,       vacuumRange,        vacuumLimitDist,
                                      constSpdRange, isNoSmash, ignoreDispPosition, true};
    const Vec3 line = centerLine.Normalized();
    for (const Ref<UnitBase>& unit : unitList)
    {
        if (!unit || unit->IsNoVacuum())
        {
            continue;
        }
        const Vec3 offset = unit->Position - centerPos;
        // The goal is the unit's foot point on the line, so ranges count from the line and not
        // from centerPos. With the center at the origin and line (1, 0, 0), a unit at (3, 4, 0)
        // heads for (3, 0, 0) over distance 4, and one at (-3, 4, 0) for (-3, 0, 0). A unit
        // straight ahead on the line has a dot product of 1 and is skipped.
        if (engine::Dot(line, offset.Normalized()) < 1)
        {
            pull.Toward(centerPos + line * engine::Dot(line, offset), unit);
        }
    }
}
