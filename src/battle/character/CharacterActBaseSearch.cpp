/*
 * Answers an act's questions of whom to aim at and where to flee. A search takes a player or enemy
 * list from GameMain, usually drops empty and dead entries, may filter by angle, distance or job,
 * and picks the entry with the lowest key, often the distance from the acting unit. Nothing is
 * stored between calls, so an answer holds only for the moment. Without a result, a unit search
 * gives an empty reference, a position search gives Vec3::Zero, and an escape search gives the
 * unit's own position.
 */
#include "battle/character/CharacterActBase.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/UnitParam.h"
#include "masterdata/enums/JobType.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace character_search
{
constexpr float EscapeDistance = 3;
// The starting count for the best way point, so one with more than 5 attackers on its side is
// never chosen.
constexpr int EscapeAttackersMax = 5;
constexpr float SameDirectionAngle = 20;

template <class List>
List Living(List units)
{
    std::erase_if(units, [](const auto& unit) { return !unit || unit->IsDead; });
    return units;
}

PlayerList Targets(bool wholeParty = false)
{
    return Living(wholeParty ? GameMain::Instance()->Players : GameMain::Instance()->TargetablePlayers());
}

UnitList EnemiesExcept(const Ref<UnitBase>& unit)
{
    UnitList enemies = Living(GameMain::Instance()->Enemies());
    std::erase(enemies, unit);
    return enemies;
}

/// The unit with the lowest key, the first among equals; none in an empty list.
template <class List, class Key>
typename List::value_type Lowest(const List& units, Key key)
{
    const auto best = std::ranges::min_element(units, {}, key);
    return best != units.end() ? *best : nullptr;
}

template <class List>
typename List::value_type Nearest(const List& units, Vec3 from)
{
    return Lowest(units, [&](const auto& unit) { return engine::Distance(unit->Position, from); });
}

/// A unit that stands on the spot itself never wins.
template <class List>
Ref<UnitBase> Farthest(const List& units, Vec3 from)
{
    const auto best = Lowest(units, [&](const auto& unit) { return -engine::Distance(unit->Position, from); });
    return best && engine::Distance(best->Position, from) > 0 ? best : nullptr;
}

/// The unit with the lowest measure; the nearer wins among equals.
template <class List, class Measure>
Ref<UnitBase> LowestThenNearest(const List& units, Vec3 from, Measure measure)
{
    // Pairs compare their first part first: of 30 HP at distance 8, 30 HP at 3 and 20 HP at 50,
    // the last wins, and without it the one at 3.
    return Lowest(units,
                  [&](const auto& unit) { return std::pair(measure(*unit), engine::Distance(unit->Position, from)); });
}

int64_t HpOf(const UnitBase& unit)
{
    return unit.DamageCtrl->HP();
}

Vec3 PositionOf(const Ref<UnitBase>& unit)
{
    return unit ? unit->Position : Vec3::Zero;
}

PlayerList MeleeOnly(PlayerList players)
{
    std::erase_if(players, [](const Ref<PlayerBase>& player) {
        // Relies on the order of JOB_TYPE: whatever lies from FENCER to THIEF counts as melee,
        // except MAGICIAN. A job added to the enum between those two is included unless it is
        // excluded here.
        const JOB_TYPE job = player->UnitParam->Job;
        return job < JOB_TYPE::FENCER || job > JOB_TYPE::THIEF || job == JOB_TYPE::MAGICIAN;
    });
    return players;
}

std::vector<Vec3> PositionsOf(const PlayerList& players)
{
    std::vector<Vec3> positions;
    for (const Ref<PlayerBase>& player : players)
        positions.push_back(player->Position);
    return positions;
}

// FindWeakJob picks the lowest value first and lets distance decide only among equals, so an
// ARCHER at 20 comes before a THIEF at 1.
int Sturdiness(const UnitBase& unit)
{
    switch (unit.UnitParam->Job)
    {
    case JOB_TYPE::MAGICIAN:
    case JOB_TYPE::MONK:
    case JOB_TYPE::ARCHER: return 0;
    case JOB_TYPE::THIEF: return 1;
    default: return 2;
    }
}
} // namespace character_search

Ref<UnitBase> CharacterActBase::FindNearestPlayer() const
{
    if (const auto nearest = character_search::Nearest(character_search::Targets(), Unit->Position))
        return nearest;
    // With everybody dead, the first targetable player still serves as an aim; the result is empty
    // only if that list is empty too.
    const PlayerList fallen = GameMain::Instance()->TargetablePlayers();
    return fallen.empty() ? nullptr : fallen.front();
}

// Vec3::Zero also stands for no player at all, so a caller cannot tell that case from a player at
// the origin.
Vec3 CharacterActBase::FindNearestPlayerPos() const
{
    return character_search::PositionOf(FindNearestPlayer());
}

Ref<UnitBase> CharacterActBase::FindFarthestPlayer() const
{
    return character_search::Farthest(character_search::Targets(), Unit->Position);
}

// The maxima come before the minima in the parameters. Angles include their limits and distances
// do not: with 45, 0, 10, 0 a player at 45 degrees passes, but one exactly 10 away fails.
bool CharacterActBase::FindPlayer(Ref<UnitBase> target, float maxAngle, float minAngle, float maxDist,
                                  float minDist) const
{
    if (!target || target->IsDead)
        return false;

    const Ref<engine::Node> node = Unit->GetNode();
    const float angle = engine::Angle(node->Forward(), (target->GetNode()->Position() - node->Position()).Normalized());
    const float distance = engine::Distance(target->Position, Unit->Position);
    return angle >= minAngle && angle <= maxAngle && distance > minDist && distance < maxDist;
}

PlayerList CharacterActBase::FindPlayers(float maxAngle, float minAngle, float maxDist, float minDist) const
{
    PlayerList players = character_search::Targets();
    std::erase_if(players,
                  [&](const auto& player) { return !FindPlayer(player, maxAngle, minAngle, maxDist, minDist); });
    return players;
}

Ref<PlayerBase> CharacterActBase::FindNearestPlayerByRange(float maxAngle, float minAngle, float maxDist,
                                                           float minDist) const
{
    return character_search::Nearest(FindPlayers(maxAngle, minAngle, maxDist, minDist), Unit->Position);
}

Vec3 CharacterActBase::FindNearestPlayerPos(float maxAngle, float minAngle, float maxDist, float minDist) const
{
    return character_search::PositionOf(FindNearestPlayerByRange(maxAngle, minAngle, maxDist, minDist));
}

PlayerList CharacterActBase::FindPlayersSquare(float halfWidth, float maxLength, float minLength) const
{
    const Vec3 forward = Unit->GetNode()->Forward();
    PlayerList players = character_search::Targets();
    std::erase_if(players, [&](const Ref<PlayerBase>& player) {
        const Vec3 offset = player->Position - Unit->Position;
        // This is the part of the offset along forward; what remains is the distance to the side.
        // With forward +Z, a player at (1, 0, 4) is 4 ahead and 1 aside. With a level forward,
        // height counts as aside too.
        const float ahead = engine::Dot(forward, offset);
        return ahead <= minLength || ahead >= maxLength || engine::Distance(offset, forward * ahead) >= halfWidth;
    });
    return players;
}

Ref<UnitBase> CharacterActBase::FindLowestLifePlayer(bool imFriend) const
{
    using namespace character_search;
    return LowestThenNearest(Targets(imFriend), Unit->Position, HpOf);
}

Vec3 CharacterActBase::FindLowestLifePlayerPos() const
{
    return character_search::PositionOf(FindLowestLifePlayer(false));
}

Ref<UnitBase> CharacterActBase::FindHighestLifePlayer(bool imFriend) const
{
    using namespace character_search;
    return LowestThenNearest(Targets(imFriend), Unit->Position, [](const UnitBase& unit) { return -HpOf(unit); });
}

Ref<UnitBase> CharacterActBase::FindHighestLifeRatioPlayer(bool imFriend) const
{
    using namespace character_search;
    return LowestThenNearest(Targets(imFriend), Unit->Position,
                             [](const UnitBase& unit) { return -unit.DamageCtrl->HPRatio(); });
}

Ref<UnitBase> CharacterActBase::FindInterceptPlayer(Ref<UnitBase> target, float visibleLength, bool imFriend) const
{
    if (!target)
        return nullptr;

    const Vec3 path = target->Position - Unit->Position;
    // Only this vector is normalised, so a dot product with it is a distance, while the one with
    // path is used for its sign alone. For a target at (0, 0, 10) and a visibleLength of 2, a
    // player at (1, 0, 4) is in the way: nearer than 10, in front, and 1 aside.
    const Vec3 side = engine::Cross(path, Vec3::Up).Normalized();
    PlayerList inTheWay = character_search::Targets(imFriend);
    std::erase_if(inTheWay, [&](const Ref<PlayerBase>& player) {
        const Vec3 offset = player->Position - Unit->Position;
        return player->UID == target->UID || offset.Length() >= path.Length() || engine::Dot(offset, path) <= 0 ||
               std::abs(engine::Dot(offset, side)) >= visibleLength;
    });
    return character_search::Nearest(inTheWay, Unit->Position);
}

Ref<UnitBase> CharacterActBase::FindWeakJob() const
{
    using namespace character_search;
    return LowestThenNearest(Targets(), Unit->Position, Sturdiness);
}

Ref<UnitBase> CharacterActBase::FindNearestMeleeAttacker() const
{
    using namespace character_search;
    return Nearest(MeleeOnly(Targets()), Unit->Position);
}

Ref<UnitBase> CharacterActBase::FindLastPlayer() const
{
    // The highest PlayerOrder wins, and a negative one counts as none. Dead players are not
    // filtered out here.
    const auto last = character_search::Lowest(GameMain::Instance()->TargetablePlayers(),
                                               [](const Ref<PlayerBase>& player) { return -player->PlayerOrder; });
    return last && last->PlayerOrder >= 0 ? last : nullptr;
}

Vec3 CharacterActBase::FindEscapePointFromAllPlayers() const
{
    using namespace character_search;
    return findEscapePosin(PositionsOf(GameMain::Instance()->Players), EscapeDistance);
}

Vec3 CharacterActBase::FindEscapePointFromMeleeAttackers() const
{
    using namespace character_search;
    return findEscapePosin(PositionsOf(MeleeOnly(Targets(true))), EscapeDistance);
}

Vec3 CharacterActBase::findEscapePosin(const std::vector<Vec3>& attackerPositions, float escapeLength) const
{
    const Vec3 here = Unit->Position;
    if (!BgCollision::Instance() || attackerPositions.empty())
        return here;

    // The best corner has the fewest attackers on its side and lies farthest from them on average.
    Vec3 best = here;
    int bestCount = character_search::EscapeAttackersMax;
    float bestAverage = std::numeric_limits<float>::lowest();
    for (const Vec3& point : BgCollision::Instance()->GetWayPoint(1))
    {
        int onThatSide = 0;
        float sum = 0;
        float nearest = std::numeric_limits<float>::max();
        for (const Vec3& attacker : attackerPositions)
        {
            // A positive dot product means that the attacker stands in the half of the field that
            // the point lies in, so going there would lead toward them.
            onThatSide += engine::Dot(point - here, attacker - here) > 0 ? 1 : 0;
            sum += engine::Distance(point, attacker);
            nearest = std::min(nearest, engine::Distance(point, attacker));
        }

        const float average = sum / static_cast<float>(attackerPositions.size());
        // All three tests have to hold. With 1 attacker and an average of 6 as the best so far, a
        // point with 1 and 7 replaces it, and one with 2 and 9 does not. If no point passes, the
        // unit's own position is returned.
        if (onThatSide <= bestCount && nearest > escapeLength && average > bestAverage)
        {
            best = point;
            bestCount = onThatSide;
            bestAverage = average;
        }
    }
    return best;
}

Ref<UnitBase> CharacterActBase::FindNearestEnemy() const
{
    return character_search::Nearest(character_search::EnemiesExcept(Unit), Unit->Position);
}

Ref<UnitBase> CharacterActBase::FindFarthestEnemy() const
{
    return character_search::Farthest(character_search::EnemiesExcept(Unit), Unit->Position);
}

Ref<UnitBase> CharacterActBase::FindLowestLifeEnemy() const
{
    using namespace character_search;
    // The acting unit is not taken out of this list, so an enemy can find itself.
    return LowestThenNearest(Living(GameMain::Instance()->Enemies()), Unit->Position, HpOf);
}

Ref<UnitBase> CharacterActBase::FindMoreInvolveEnemy() const
{
    using namespace character_search;
    const UnitList enemies = EnemiesExcept(Unit);
    // Each enemy is scored by how many stand within 20 degrees of its direction as seen from the
    // unit, itself included. With enemies at 0, 15 and 30 degrees the counts are 2, 3 and 2, so
    // the middle one wins.
    return Lowest(enemies, [&](const Ref<UnitBase>& enemy) {
        return -std::ranges::count_if(enemies, [&](const Ref<UnitBase>& other) {
            return engine::Angle(enemy->Position - Unit->Position, other->Position - Unit->Position) <
                   SameDirectionAngle;
        });
    });
}
