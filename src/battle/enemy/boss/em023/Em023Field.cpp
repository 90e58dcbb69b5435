/*
 * Handles what the boss leaves in the arena and how it finds its way there: pools, ice balls and
 * posts, laser angles, dashes and bounds. Pools are kept in one channel, which CreatePoolChannel
 * makes for fire and wood only; adding or deleting without it does nothing. CreatePool builds a
 * pool and registers it in one go, so its callers needn't add it. The searches give null when
 * nothing fits.
 */
#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em023/Em023.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/shell/enemy/em023/ShlEm023IceBall.h"
#include "battle/shell/enemy/em023/ShlEm023IcePost.h"
#include "battle/shell/enemy/em023/ShlEm023Pool.h"
#include "battle/shell/framework/ShlSetup.h"

namespace em023_field
{
// The pools' places among the bundle's optional assets.
constexpr size_t PoisonPoolAsset = 0;
constexpr size_t FirePoolAsset = 1;
} // namespace em023_field

void Em023::CreatePoolChannel()
{
    const bool isFire = Element() == ElementID::ELEMENT::FIRE;
    if (!isFire && Element() != ElementID::ELEMENT::WOOD)
        return;
    Pools = New<RetainUnitsCtrl>(Ref<UnitBase>(this));
    // Makes a pool where the boss stands and hands back its message, or null if no pool could be
    // made. The callback holds this, so it must not run after the boss is gone.
    Pools->CreateMessage = [this, isFire]() -> Shared<MsgRetainUnitsSync> {
        const Ref<ShlEm023Pool> pool = isFire ? SetFirePool(*this) : SetPoisonPool();
        return pool ? pool->msg : nullptr;
    };
}

Ref<ShlEm023Pool> Em023::CreatePool(size_t assetIndex, Vec3 position, Quat rotation)
{
    const std::vector<Shared<engine::Asset>>& assets = CharacterBundle()->OptionalAssets;
    // The assets are optional: a short list or an asset of another type gives no setup, and so no
    // pool.
    const auto setup = assetIndex < assets.size() ? assets[assetIndex].As<ShlSetup>() : nullptr;
    if (!setup)
        return nullptr;
    const auto pool = ShlBase::CreateShl(setup, position, rotation, {}, this).As<ShlEm023Pool>();
    AddPool(pool);
    return pool;
}

Ref<ShlEm023Pool> Em023::SetPoisonPool(float offset, float angle)
{
    // The angle turns both the direction of the offset and the pool itself. With an offset of 0
    // the pool lies under the boss, whatever the angle.
    const Quat turn = Quat::Euler(0, angle, 0);
    return CreatePool(em023_field::PoisonPoolAsset, Position + turn * Forward() * offset, Rotation * turn);
}

Ref<ShlEm023Pool> Em023::SetFirePool(const UnitBase& at)
{
    return CreatePool(em023_field::FirePoolAsset, at.Position, at.Rotation);
}

void Em023::TrailPoison(bool drop)
{
    // Time counts even when nothing may be dropped, so after a long pause the first call with drop
    // set leaves a pool at once.
    poisonTimer += DeltaTimeSec();
    if (!drop || poisonTimer <= poisonTime)
        return;
    poisonTimer = 0;
    SetPoisonPool();
}

void Em023::AddPool(Ref<ShlEm023Pool> pool)
{
    if (Pools && pool)
        Pools->add(pool, pool->msg);
}

void Em023::DeletePool(Ref<ShlEm023Pool> pool)
{
    if (Pools)
        Pools->del(pool);
}

void Em023::AllShlActionEnd()
{
    if (Pools)
        Pools->delall();
}

void Em023::AllIcePostBreak()
{
    for (const Ref<ShlEm023IcePost>& post : icePostList)
        post->ShiftBreak();
}

bool Em023::NeedsIcePosts() const
{
    // With a maximum of 900 the HP must be below 600; exactly 600 isn't enough. The count may
    // equal IceAtkNum: at 1, one standing post still allows more, two don't.
    return static_cast<float>(DamageCtrl->HP()) < static_cast<float>(DamageCtrl->HPMax()) * 2 / 3 &&
           icePostList.size() <= IceAtkNum;
}

Ref<ShlEm023IceBall> Em023::FindIceBall() const
{
    Ref<ShlEm023IceBall> farthest;
    // Starting at BodySize rules out balls that touch or overlap the boss, even when no other is
    // free.
    float distance = BodySize;
    for (const Ref<ShlEm023IceBall>& ball : iceBallList)
    {
        if (!ball->Busy() && engine::Distance(ball->Position, Position) > distance)
        {
            distance = engine::Distance(ball->Position, Position);
            farthest = ball;
        }
    }
    return farthest;
}

Ref<PlayerBase> Em023::FindPoisonPlayer() const
{
    Ref<PlayerBase> healthiest;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
    {
        // The comparison is strict, so of two poisoned players with equal HP the earlier one stays
        // chosen.
        if (!player->IsDead && player->IsPoison() &&
            (!healthiest || player->DamageCtrl->HP() > healthiest->DamageCtrl->HP()))
            healthiest = player;
    }
    return healthiest;
}

void Em023::SetLaserRotation()
{
    const Vec3 target = TargetUnitPos();
    // The angles come from the target's place in hundredths, so the same place gives the same
    // angles. A target at (1.25, -0.5) gives the numbers 0, 125, -50 and 75, and so 0, 225, 90 and
    // 135 degrees.
    const int x = static_cast<int>(std::floor(100 * target.x));
    const int z = static_cast<int>(std::floor(100 * target.z));
    laserRotationList.clear();
    for (const int number : {0, x, z, x + z})
        AddRotationList(number);
}

void Em023::AddRotationList(int number)
{
    constexpr int Directions = 8;
    constexpr int Stride = 3; // Reaches every direction.
    const auto angleOf = [](int index) { return static_cast<float>(index) * 360 / Directions; };
    // The remainder of a negative number is negative or zero in C++, hence the absolute value: -50
    // leaves -2, which becomes index 2.
    int index = std::abs(number % Directions);
    // A taken direction moves on by the stride: for a target at the origin all four numbers are 0,
    // and the list becomes 0, 135, 270 and 45 degrees. The loop needs a free direction to end, so
    // the list must hold fewer than eight different ones.
    while (std::ranges::count(laserRotationList, angleOf(index)) > 0)
        index = (index + Stride) % Directions;
    laserRotationList.push_back(angleOf(index));
}

Quat Em023::AimRotation() const
{
    return Quat::Euler(0, YawTo(TempTargetUnitPosition - Position), 0);
}

bool Em023::DashMove(CharacterActBase& act, Vec3 goal, float speed, MoveCheckType check, float arrival, float turnRate)
{
    // The boss turns first and then steps along its new facing, not straight at the goal, so a low
    // turnRate makes a wide arc. For ROTATION the arrival distance plays no part.
    const bool isFacing = act.TurnToTarget(goal, turnRate);
    Position += Forward() * (speed * DeltaTimeSec());
    return check == MoveCheckType::ROTATION ? isFacing : engine::Distance(Position, goal) < arrival;
}

void Em023::AddIgnoreList(Ref<UnitBase> unit)
{
    CollisionManager->IgnoreList.push_back(unit);
}

void Em023::ResetCollisionList()
{
    CollisionManager->IgnoreList.clear();
}

Vec2 Em023::ArenaSize()
{
    return BgCollision::Instance()->BgCollisionAsset->SquareSize;
}

Vec2 Em023::RoamingExtent()
{
    const Vec2 half = ArenaSize() / 2;
    // A side of 20 with a BodySize of 3 leaves 7 each way. The floor of 0 matters to
    // PlayersCentroid, since std::clamp needs a lower bound that isn't above the upper one.
    return {std::max(half.x - BodySize, 0.0f), std::max(half.y - BodySize, 0.0f)};
}

Vec3 Em023::PlayersCentroid()
{
    const PlayerList players = GameMain::Instance()->TargetablePlayers();
    Vec3 mean;
    // Without players the body never runs, so nothing is divided by zero.
    for (const Ref<PlayerBase>& player : players)
        mean += player->Position / static_cast<float>(players.size());
    const Vec2 extent = RoamingExtent();
    return {std::clamp(mean.x, -extent.x, extent.x), mean.y, std::clamp(mean.z, -extent.y, extent.y)};
}
