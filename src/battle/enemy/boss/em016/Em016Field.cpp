// The fire boss's telegraphs and the pools of fire that it leaves.
#include "battle/character/CharacterActBase.h"
#include "battle/enemy/boss/em016/Em016.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em016/ShlEm016Firepool.h"
#include "battle/shell/framework/ShlSetup.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"
#include "net/multi/sync/RetainUnitsCtrl.h"

namespace em016_field
{
constexpr float Sp1Range = 14;
// The length factor times the authored 3.5 units gives a strip 12 units long.
const Vec3 Sp2Scale{3.4285715f, 1, 1.8f};
constexpr float SunkOffset = -12;
} // namespace em016_field

// The ring is the boss's own range marker, not an entry of VfxTargetList, so GetVfxTargetNum does
// not count it.
void Em016::SetVfxTargetSp1()
{
    VfxTarget.InitCircle(this, {}, true, true);
    VfxTarget.SetRange(em016_field::Sp1Range, 0);
}

void Em016::SetVfxTargetSp2()
{
    // The authored strip is 3.5 long along its X; it lies on the drawn arena under whoever stands on it.
    constexpr float AuthoredLength = 3.5f;
    constexpr float SinkDepth = 12;
    const auto camera = engine::Camera::Main();
    // Without a camera there is no direction to lay the strip along, and nothing is added to the
    // list. Em016ActSp02SignLoop relies on that to try again.
    if (!camera)
        return;
    const Vec3 view = camera->GetNode()->Rotation() * Vec3::Forward;
    const float length = em016_field::Sp2Scale.x * AuthoredLength;
    // Both ends are mapped to the game plane before the middle and the direction are taken, so the
    // strip follows the arena as drawn. The effect sits at its middle: for a boss at the origin, 6
    // units ahead before the mapping, then pushed 12 along the view, away from the camera.
    const Vec3 start = UnitUtil::ToGamePlane(Position);
    const Vec3 end = UnitUtil::ToGamePlane(Position + Forward().Normalized() * length);
    VfxTargetList.push_back(VfxSystem::Instance()->Play("efp_squarerange_00", (start + end) / 2 + view * SinkDepth,
                                                        MathExt::LookAtYX(Quat::Identity, view, end - start),
                                                        {em016_field::Sp2Scale.x, 1, em016_field::Sp2Scale.z}));
}

void Em016::SetVfxTargetExplosion()
{
    if (!fireCtrl)
        return;
    for (const RetainUnitsCtrl::UnitInfo& entry : fireCtrl->UnitList)
    {
        // An entry can be left without its unit; such a pool gets no mark.
        if (!entry.unit)
            continue;
        const VfxHandle mark =
            VfxSystem::Instance()->Play("efp_attackrange_00", UnitUtil::ToDispPosition(entry.unit->Position));
        mark->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
        mark->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
        mark->BillboardOffset = em016_field::SunkOffset;
        VfxTargetList.push_back(mark);
    }
}

void Em016::ClearVfxTarget()
{
    VfxTarget.SetRange(0, 0);
    // The exchange empties the list before the first mark is stopped, so the count is 0 at once
    // and a second call finds nothing left to stop.
    for (const VfxHandle& mark : std::exchange(VfxTargetList, {}))
        mark->Stop();
}

Ref<ShlEm016Firepool> Em016::SetFirePool(float offset, float angle)
{
    const std::vector<Shared<engine::Asset>>& assets = CharacterBundle()->OptionalAssets;
    const auto setup = assets.empty() ? nullptr : assets[0].As<ShlSetup>();
    if (!setup)
        return nullptr;
    const Quat turn = Quat::Euler(0, angle, 0);
    // The offset is measured along the facing after turning it by the angle. With offset 3 and
    // angle 120, the pool lies 3 units away, 1.5 of them behind the boss.
    const Vec3 position = Position + turn * (Rotation * Vec3::Forward).Normalized() * offset;
    const auto pool = ShlBase::CreateShl(setup, position, Rotation * turn, {}, this).As<ShlEm016Firepool>();
    // A null pool is ignored there, so the cast needs no check here.
    AddFireList(pool);
    return pool;
}

Shared<MsgRetainUnitsSync> Em016::CreateMessage()
{
    // Not a mere lookup: a real pool is laid under the boss, and its message is returned.
    const Ref<ShlEm016Firepool> pool = SetFirePool(0, 0);
    return pool ? pool->msg : nullptr;
}

void Em016::AddFireList(Ref<ShlEm016Firepool> pool)
{
    if (fireCtrl && pool)
        fireCtrl->add(pool, pool->msg);
}

void Em016::DelFireList(Ref<ShlEm016Firepool> pool)
{
    if (!fireCtrl)
        return;
    // Only a listed pool is passed on to del; an unknown one changes nothing.
    const auto entry = std::ranges::find_if(fireCtrl->UnitList, [&](const auto& info) { return info.unit == pool; });
    if (entry != fireCtrl->UnitList.end())
        fireCtrl->del(pool);
}

size_t Em016::FirePoolCount() const
{
    return fireCtrl ? fireCtrl->UnitList.size() : 0;
}

void Em016::FirePoolExplosion(Shared<ShlSequence> entry)
{
    if (!fireCtrl)
        return;
    if (entry && entry->ShlSetup)
    {
        // The bursts come before delall, because the list being cleared is where their positions
        // come from. Without a usable entry the pools still go, just without bursts.
        for (const RetainUnitsCtrl::UnitInfo& info : fireCtrl->UnitList)
        {
            if (info.unit)
                ShlBase::CreateShl(entry->ShlSetup, info.unit->Position, Quat::Identity, {}, this);
        }
    }
    fireCtrl->delall();
}

void Em016::AllShlActionEnd()
{
    if (fireCtrl)
        fireCtrl->delall();
}

bool Em016::DashMove(CharacterActBase& act, Vec3 goal, float speed, bool byRotation, float arrival)
{
    // The facing is judged before the step forward. The boss moves along its own facing, not
    // straight at the goal, so it flies a curve until it has turned.
    const bool isFacing = act.TurnToTarget(goal, MoveRotRate);
    Position += Forward() * (speed * DeltaTimeSec());
    // With the default arrival of 0 the distance test cannot be true, so a caller that leaves it
    // out has to check nearness itself, as Em016ActDashLoop does.
    return byRotation ? isFacing : engine::Distance(Position, goal) < arrival;
}
