// Whom the poison boss aims at, the marks it lays, and the balls of poison it spits.
#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/enemy/boss/em036/Em036.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em036/ShlEm036Poisonball.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

namespace em036_targets
{
constexpr int DamageHistoryLength = 32;
constexpr float MarkSinkDepth = 12;
constexpr float MarkStartAhead = 2;
} // namespace em036_targets

// Tests whether the target lies in a ring around the boss and within a band of angles from its
// facing. The angle has no sign, so 30 degrees to the left and 30 to the right both count as 30.
bool Em036::findPlayer(const Ref<UnitBase>& target, float maxAng, float minAng, float maxDist, float minDist) const
{
    if (!target)
        return false;
    const Vec3 offset = target->GetNode()->Position() - GetNode()->Position();
    const float distance = offset.Length();
    // A distance equal to either limit fails. With a minDist of 0 this also turns away a target on
    // the very same spot, whose offset has no direction to normalise.
    if (distance <= minDist || distance >= maxDist)
        return false;
    const Vec3 forward = GetNode()->Rotation() * Vec3::Forward;
    // Rounding can push the dot product just past 1, where acos gives NaN and both comparisons
    // below fail; without the clamp a target straight ahead could be missed.
    const float cosine = std::clamp(engine::Dot(forward.Normalized(), offset.Normalized()), -1.0f, 1.0f);
    const float angle = engine::RadToDeg * std::acos(cosine);
    return minAng <= angle && angle <= maxAng;
}

std::vector<Ref<PlayerBase>> Em036::findPlayers(float maxAng, float minAng, float maxDist, float minDist) const
{
    std::vector<Ref<PlayerBase>> found;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
    {
        if (player && !player->IsDead && findPlayer(player, maxAng, minAng, maxDist, minDist))
            found.push_back(player);
    }
    return found;
}

// Gives null when no living player is poisoned, so the caller has to allow for that.
Ref<PlayerBase> Em036::findNearestPoisonPlayer() const
{
    Ref<PlayerBase> nearest;
    // Starting from the largest float lets the first candidate win. Squared distances keep the
    // same order without a root (3 and 4 compare as 9 and 16), and on a tie the earlier player
    // stays.
    float nearestSq = std::numeric_limits<float>::max();
    for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
    {
        if (!player || player->IsDead || !(player->IsPoison() || player->IsDeadlyPoison()))
            continue;
        if (const float sq = (player->Position - Position).LengthSquared(); sq < nearestSq)
        {
            nearest = player;
            nearestSq = sq;
        }
    }
    return nearest;
}

Ref<PlayerBase> Em036::findNearestMeleePlayer() const
{
    const PlayerList players = GameMain::Instance()->TargetablePlayers();
    Ref<PlayerBase> nearest;
    float nearestSq = std::numeric_limits<float>::max();
    for (const Ref<PlayerBase>& player : players)
    {
        if (!player || player->IsDead || !player->IsMeleeClass())
            continue;
        if (const float sq = (player->Position - Position).LengthSquared(); sq < nearestSq)
        {
            nearest = player;
            nearestSq = sq;
        }
    }
    // With no living melee player the first one in the list is taken, whatever the distance or
    // class. The result is null if the list is empty.
    if (!nearest && !players.empty())
        nearest = players.front();
    return nearest;
}

Ref<PlayerBase> Em036::getTargetPlayer()
{
    // The player with the highest summed damage comes first, taken from the history that OnDamage
    // fills. An entry without a unit is passed over.
    if (const auto top =
            damageHistory.getMaxDamageInfo(DamageHistory::DamageCheckType::Sum, em036_targets::DamageHistoryLength))
    {
        if (top->atkUnit)
            return top->atkUnit;
    }
    // The boss's own search below is reached only when there is no current action.
    if (const Shared<CharacterActBase> act = ActionManager ? ActionManager->CurrentAction : nullptr)
        return act->FindNearestPlayer().As<PlayerBase>();
    return FindNearestPlayer();
}

void Em036::SetVfxTargetSp2(Vec3 position, float size)
{
    if (const VfxHandle mark = VfxSystem::Instance()->Play("efp_attackrange_00", UnitUtil::ToDispPosition(position)))
    {
        // Only the two ground axes are scaled. The handle is kept in the list so that
        // ClearVfxTarget can stop the mark.
        mark->GetNode()->SetLocalScale({size, 1, size});
        VfxTargetList.push_back(mark);
    }
}

void Em036::SetVfxTargetSp3(float angle, float width, float range)
{
    // The strip's tilt and its shift in depth both come from the camera's view, so without a
    // camera no mark is laid.
    const auto camera = engine::Camera::Main();
    if (!camera)
        return;
    const Vec3 view = camera->GetNode()->Rotation() * Vec3::Forward;
    const Vec3 forward = Quat::AngleAxis(angle, Vec3::Up) * MathExt::GetAxisZ(Rotation);
    // Both ends are moved 2 forward, so the strip keeps its full length: a range of 10 runs from 2
    // to 12 ahead of the boss.
    const Vec3 start = UnitUtil::ToGamePlane(Position + forward * em036_targets::MarkStartAhead);
    const Vec3 end = UnitUtil::ToGamePlane(Position + forward * (range + em036_targets::MarkStartAhead));
    // The mark sits midway between the ends, pushed 12 along the view and so away from the camera.
    // A range of 10 and a width of 4 give scales of 2.5 and 2.
    if (const VfxHandle mark = VfxSystem::Instance()->Play(
            "efp_squarerange_00", (start + end) / 2 + view * em036_targets::MarkSinkDepth,
            MathExt::LookAtYX(Quat::Identity, view, end - start), {range * 0.25f, 1, width * 0.5f}))
        VfxTargetList.push_back(mark);
}

void Em036::ClearVfxTarget()
{
    // The exchange empties the member before the first Stop, so the loop walks its own list and a
    // second call finds nothing to stop.
    for (const VfxHandle& mark : std::exchange(VfxTargetList, {}))
    {
        if (mark)
            mark->Stop();
    }
}

Ref<ShlEm036Poisonball> Em036::setPoisonBall(Shared<ShlSetup> setup, Vec3 landing, bool isDirect)
{
    if (!setup)
        return nullptr;
    const Ref<engine::Node> mouth = FindTransform("Mouth");
    // With a mouth node the offset is taken in that node's space, turning with it; without one it
    // is simply added to the boss's display position.
    const Vec3 start = mouth ? mouth->TransformPoint(MouthOffs) : UnitUtil::ToDispPosition(Position) + MouthOffs;
    const Ref<ShlEm036Poisonball> ball =
        ShlBase::CreateShl(setup, Vec3::Zero, Quat::Identity, {}, this).As<ShlEm036Poisonball>();
    if (!ball)
        return nullptr;
    // The start is a display position, so x and z are converted back with the height set to 0, and
    // the mouth's own height is then put in unconverted.
    const Vec3 ground = UnitUtil::FromDispPosition({start.x, 0, start.z});
    ball->Position = {ground.x, start.y, ground.z};
    ball->SettingPos = landing;
    ball->IsDirect = isDirect;
    ball->SetAtkDamageRate(ShlBase::ATK_DAMAGE_RATE::PARENT, GetAtkDamageRate());
    return ball;
}

std::vector<Vec3> Em036::GetPoisonPositionList()
{
    const int pick = RandomExt.Range(0, 2);
    // A pick of 1 takes poisonpos1, 2 takes poisonpos2 and anything else poisonpos3.
    const std::array<PoisonInfo, 6>& pattern = pick == 1 ? poisonpos1 : pick == 2 ? poisonpos2 : poisonpos3;
    const Vec3 middle = BgCollision::Instance()->GetCecterPosition();
    std::vector<Vec3> positions;
    // Each point is an angle and a length around the middle: angle 0 with length 5 lies 5 along z
    // from it. The result has six positions.
    for (const PoisonInfo& point : pattern)
        positions.push_back(Quat::AngleAxis(point.angle, Vec3::Up) * Vec3{0, 0, point.len} + middle);
    return positions;
}
