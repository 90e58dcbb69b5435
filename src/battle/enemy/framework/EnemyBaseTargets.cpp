/*
 * Chooses whom an enemy aims at and where it can go, from positions, the hit list and past damage.
 * The target searches start from living, targetable players, and CalcArea's quadrant numbers mean
 * the same to FindEscapeArea and CalcEscapePos. NeckCtrl works out a head turn, which
 * MoveAfterNeckCtrl blends and spreads over the joints; the caller must keep the returned rotation
 * and pass it in next time. DamageHistory finds the unit that has hurt the most.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/TurnManager.h"

namespace enemy_base_targets
{
constexpr int QuadrantCount = 4;
constexpr float NeckTurnRate = 0.1f;
constexpr float NeckReturnRate = 0.4f;

PlayerList LivingTargets()
{
    PlayerList players = GameMain::Instance()->TargetablePlayers();
    std::erase_if(players, [](const Ref<PlayerBase>& player) { return !player || player->IsDead; });
    return players;
}

PlayerList NotYetHit(const EnemyBase& enemy)
{
    PlayerList players = LivingTargets();
    std::erase_if(players, [&](const Ref<PlayerBase>& player) { return enemy.checkHitList(player); });
    return players;
}

Ref<PlayerBase> Nearest(const PlayerList& players, Vec3 position)
{
    const auto nearest = std::ranges::min_element(
        players, {}, [&](const Ref<PlayerBase>& player) { return engine::Distance(player->Position, position); });
    // For an empty list min_element returns the end, which must not be dereferenced and becomes
    // null here.
    return nearest != players.end() ? *nearest : nullptr;
}
} // namespace enemy_base_targets

int EnemyBase::getNotHitPlayerCount() const
{
    return static_cast<int>(enemy_base_targets::NotYetHit(*this).size());
}

Ref<PlayerBase> EnemyBase::getNotHitNearestPlayer() const
{
    return enemy_base_targets::Nearest(enemy_base_targets::NotYetHit(*this), Position);
}

Ref<PlayerBase> EnemyBase::FindNearestPlayer() const
{
    const auto nearest = enemy_base_targets::Nearest(enemy_base_targets::LivingTargets(), Position);
    // With no living target left, this falls back to the first targetable player, even a dead one,
    // so that list must not be empty.
    return nearest ? nearest : GameMain::Instance()->TargetablePlayers().at(0);
}

int EnemyBase::CalcArea(Vec3 position)
{
    // For example, x = 3 and z = -2 give 2 + 1 = 3. An x of 0 counts as positive and a z of 0 as
    // negative, so a point on an axis still has one quadrant.
    return (position.z > 0 ? 0 : 2) + (position.x < 0 ? 0 : 1);
}

int EnemyBase::FindEscapeArea()
{
    using enemy_base_targets::QuadrantCount;
    for (int area = 0; area < QuadrantCount; ++area)
    {
        const auto standsThere = [area](const Ref<PlayerBase>& player) {
            return !player->IsDead && CalcArea(player->Position) == area;
        };
        if (std::ranges::none_of(GameMain::Instance()->Players, standsThere))
            return area;
    }
    // With a living player in each quadrant, the turn number picks one in rotation: turn 6 gives
    // 2.
    return TurnManager::Instance()->CurrentTurn % QuadrantCount;
}

Vec3 EnemyBase::CalcEscapePos(int area, float distance, Ref<UnitBase> unit)
{
    constexpr float ProbeRadius = 0.1f;
    constexpr float ProbeReach = 100;
    // Rebuilds the signs that CalcArea tests: area 1 gives x = 1 and z = 1, area 2 gives -1 and
    // -1.
    const Vec3 diagonal{area % 2 == 0 ? -1.0f : 1.0f, 0, area < 2 ? 1.0f : -1.0f};
    BgHitInfo wall;
    BgCollision::Instance()->IsHit(Vec3::Zero, diagonal * ProbeReach, ProbeRadius, wall, unit);
    // Only the direction of the hit point is used, so the distance is measured from the world
    // origin and not from the unit.
    return wall.HitPos.Normalized() * distance;
}

std::vector<Ref<PlayerBase>> EnemyBase::FindPlayersAround(Ref<UnitBase> unit, float maxAngle, float minAngle,
                                                          float maxDistance)
{
    PlayerList players = enemy_base_targets::LivingTargets();
    std::erase_if(players, [&](const Ref<PlayerBase>& player) {
        const float angle =
            engine::Angle(unit->GetNode()->Forward(), player->GetNode()->Position() - unit->GetNode()->Position());
        const float distance = engine::Distance(unit->Position, player->Position);
        const bool isAround = angle >= minAngle && angle <= maxAngle && distance > 0 && distance < maxDistance;
        return !isAround || player == GameMain::Instance()->ActivePlayer();
    });
    return players;
}

Ref<UnitBase> EnemyBase::FindMoreInvolvePlayer(float angle) const
{
    const PlayerList players = enemy_base_targets::LivingTargets();
    // Scores a candidate by how many players lie within the angle of the line towards it. On a
    // tie, max_element keeps the earlier player.
    const auto caughtWith = [&](const Ref<PlayerBase>& aim) {
        return std::ranges::count_if(players, [&](const Ref<PlayerBase>& other) {
            return engine::Angle(aim->Position - Position, other->Position - Position) < angle;
        });
    };
    const auto best = std::ranges::max_element(players, {}, caughtWith);
    return best != players.end() ? *best : nullptr;
}

Quat EnemyBase::NeckCtrl(Ref<engine::Node> target, Ref<engine::Node> eye, float limitAngle)
{
    const Vec3 direction = eye->Rotation().Inverse() * (target->Position() - eye->Position()).Normalized();
    const Quat turn = Quat::FromTo(Vec3::Forward, direction);
    const float angle = engine::Angle(Vec3::Forward, direction);
    // Past the limit the turn fades instead of stopping. With a limit of 60, a target at 120
    // degrees gets a factor of 0.5 and one right behind gets 0, so the neck doesn't snap across
    // when the target passes behind.
    return angle > limitAngle ? engine::Slerp(Quat::Identity, turn, (180 - angle) / (180 - limitAngle)) : turn;
}

Quat EnemyBase::MoveAfterNeckCtrl(Quat neckRot, const std::vector<Ref<engine::Node>>& joints, Ref<UnitBase> baseUnit,
                                  Ref<UnitBase> targetUnit, float limit)
{
    using namespace enemy_base_targets;
    if (joints.empty())
        return neckRot;
    // A dead or missing target, or a limit of 0, lets the neck ease back to rest, at 0.4 of the
    // way per call against 0.1 when following.
    if (limit > 0 && targetUnit && !targetUnit->IsDead)
        neckRot = engine::Slerp(neckRot, NeckCtrl(targetUnit->GetNode(), baseUnit->GetNode(), limit), NeckTurnRate);
    else
        neckRot = engine::Slerp(neckRot, Quat::Identity, NeckReturnRate);

    // The joints take equal parts that add up along the chain: with four joints, each turns by a
    // quarter of the angle.
    const Quat share = engine::Slerp(Quat::Identity, neckRot, 1.0f / static_cast<float>(joints.size()));
    for (const auto& joint : joints)
    {
        if (joint)
            joint->SetLocalRotation(share * joint->LocalRotation());
    }
    return neckRot;
}

Ref<PlayerBase> EnemyBase::DamageHistory::getAsPlayer(Ref<UnitBase> unit)
{
    // A shell's hit is credited to its ParentUnit, so a player's projectile counts as that player.
    const auto shell = unit.As<ShlBase>();
    return (shell ? shell->ParentUnit : unit).As<PlayerBase>();
}

std::optional<EnemyBase::DamageHistory::CheckInfo> EnemyBase::DamageHistory::getMaxDamageInfo(DamageCheckType type,
                                                                                              int historyMax) const
{
    // The clamp keeps the start iterator inside the list: asking for 10 of 4 entries reads 4, and
    // a negative number reads none.
    const auto window = std::clamp<ptrdiff_t>(historyMax, 0, std::ssize(damageList));
    std::vector<CheckInfo> totals;
    for (auto hit = damageList.end() - window; hit != damageList.end(); ++hit)
    {
        if (!hit->atkUnit || hit->atkUnit->IsDead)
            continue;
        const auto total = std::ranges::find(totals, hit->atkUnit, &CheckInfo::atkUnit);
        // If one unit hits for 30, another for 50 and the first again for 30, Sum picks the first
        // with 60; otherwise the second wins with 50.
        if (total == totals.end())
            totals.push_back(*hit);
        else
            total->atkDamage = type == DamageCheckType::Sum ? total->atkDamage + hit->atkDamage
                                                            : std::max(total->atkDamage, hit->atkDamage);
    }
    if (totals.empty())
        return std::nullopt;
    return *std::ranges::max_element(totals, {}, &CheckInfo::atkDamage);
}
