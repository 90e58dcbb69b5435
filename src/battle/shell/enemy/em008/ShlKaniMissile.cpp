/*
 * Aims a volley of missiles, shows their landing markers and releases them together. The volley or
 * its acts write TargetPosOrg, the standby acts copy that into TargetPos, and the marker is drawn
 * at TargetPos. Shoot on the volley sets a flag on each missile it holds, and the missiles'
 * standby acts wait for that flag. Both types share the KaniMissile list: a missile's Final erases
 * its own entry, while the volley's Final empties the list and kills what was in it.
 */
#include "battle/shell/enemy/em008/ShlKaniMissile.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/enemy/boss/em008/Em008.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

REFLECT(ShlKaniMissile, ShlBase);
REFLECT(ShlKaniMissileParent, ShlBase);
REFLECT(ShlKaniBlackHole, ShlBase);

namespace shl_kani_missile
{
constexpr int Fire = 1;
constexpr int Dark = 5;
constexpr int FanSize = 3;
constexpr float FanTurn = 60;
constexpr float RingStep = 90;
constexpr float RingStart = 45;
constexpr int RingSize = 4;
} // namespace shl_kani_missile

// Init does not reset these two values, so a marker name or scale set after this call is the one
// PlaySign uses.
void ShlKaniMissile::CreateComponent()
{
    ShlBase::CreateComponent();
    SignVfxScale = 1;
    SignVfxName = DefaultSign;
}

void ShlKaniMissile::Init()
{
    ShlBase::Init();
    shoot = false;
    Kani = ParentUnit.As<CharacterBase>();
    Rno = RNO::PLAY;
    PlaySign();
}

void ShlKaniMissile::PlaySign()
{
    if (SignVfx)
        std::exchange(SignVfx, nullptr)->Stop();
    SignVfx = VfxSystem::Instance()->Play(SignVfxName, UnitUtil::ToDispPosition(TargetPos), Quat::Identity,
                                          Vec3::One * SignVfxScale);
}

void ShlKaniMissile::Move()
{
    ShlBase::Move();
    // A missile without a crab counts the crab as idle, so its marker stays up.
    const bool crabActs = Kani && Kani->ActionType() != ActionParam::ACTION_TYPE::NONE;
    if (Rno == RNO::PLAY)
    {
        if (crabActs)
        {
            if (SignVfx)
                std::exchange(SignVfx, nullptr)->Stop();
            Rno = RNO::STOP;
        }
        else if (SignVfx)
        {
            SignVfx->GetNode()->SetPosition(UnitUtil::ToDispPosition(TargetPos));
            SignVfx->GetNode()->SetLocalScale(Vec3::One * SignVfxScale);
        }
    }
    else if (!crabActs && !shoot && !SignVfx)
    {
        SignVfx = VfxSystem::Instance()->Play(DefaultSign, UnitUtil::ToDispPosition(TargetPos));
        Rno = RNO::PLAY;
    }
}

bool ShlKaniMissile::OnAttack(HitInfo& mine, HitInfo& other)
{
    if (CollisionOff)
        return false;
    // Characters blown into the air are passed over, while one lying at height 0 can still be hit.
    if (const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        character && character->ActionType() == ActionParam::ACTION_TYPE::BLOWN && character->Position.y > 0)
        return false;
    return ShlBase::OnAttack(mine, other);
}

void ShlKaniMissile::Final()
{
    ShlBase::Final();
    if (SignVfx)
        std::exchange(SignVfx, nullptr)->StopForce();
    // When the volley itself is ending, its list is already empty and this erases nothing.
    if (const Ref<ShlKaniMissileParent> volley = ParentShl.As<ShlKaniMissileParent>())
        std::erase(volley->KaniMissile, Ref<ShlKaniMissile>(this));
}

// Ids 0 to 2 form the fan and 3 to 5 negate its offsets. With the crab facing Forward, id 1 gives
// k = 1, no turn and the offset (4, 0, 0), so id 4 gives (-4, 0, 0). Ids 0 and 2 start from (3, 0,
// -2) and (3, 0, 2), turned by -60 and 60 degrees.
void ShlKaniMissile::CalcTargetPos(int id)
{
    using namespace shl_kani_missile;
    if (!Kani)
        return;
    const int k = id < FanSize ? id : id - FanSize;
    const Vec3 facing = MathExt::GetAxisZ(Kani->Rotation);
    const float a = engine::Angle(facing, Vec3::Forward);
    Vec3 offset = Quat::Euler(0, static_cast<float>(k - 1) * FanTurn + a, 0) *
                  Vec3{static_cast<float>(k % 2 + 3), 0, static_cast<float>(k - 1) * 2};
    if (id >= FanSize)
        offset = -offset;
    TargetPosOrg = Kani->Position + offset;
}

// The points lie round the world origin, not round the crab. Idx 0 to 3 sit at 45, 135, 225 and
// 315 degrees; idx 5 gives 5 / 4 + 1 = 2, so it lies at 135 degrees on a ring of twice the range.
void ShlKaniMissile::CalcTargetPosDark(int idx, int /*number*/)
{
    using namespace shl_kani_missile;
    const Ref<Em008> crab = ParentUnit.As<Em008>();
    const float range = crab ? crab->Tuning().MissileRangeDark : 0;
    const float angle = (RingStart + RingStep * static_cast<float>(idx)) * engine::DegToRad;
    const float ring = static_cast<float>(idx / RingSize + 1);
    TargetPosOrg = {std::cos(angle) * range * ring, 0, std::sin(angle) * range * ring};
}

// The volley --------------------------------------------------------------------------------------------------------

void ShlKaniMissileParent::Init()
{
    ShlBase::Init();
    const Ref<Em008> crab = ParentUnit.As<Em008>();
    // Without an Em008 parent the element is 0, which matches neither the fire nor the dark
    // branch.
    Element = crab ? crab->Element() : 0;
    if (Fsm)
    {
        Fsm->SetParameter("ElementId", Element);
        Fsm->SetParameter("IsHuge", crab && crab->IsHuge);
    }
}

void ShlKaniMissileParent::Move()
{
    ShlBase::Move();
    const Ref<Em008> crab = ParentUnit.As<Em008>();
    if (!crab)
        return;
    // This fan is aimed anew on each Move so that it follows the crab. Other volleys keep the aim
    // they got at spawn.
    if (Element == shl_kani_missile::Fire && !crab->IsHuge)
    {
        for (size_t index = 0; index < KaniMissile.size(); ++index)
        {
            if (KaniMissile[index])
                KaniMissile[index]->CalcTargetPos(static_cast<int>(index));
        }
    }
    Position = crab->Position;
    Rotation = crab->Rotation;
}

void ShlKaniMissileParent::Shoot()
{
    // Units are shared out before the flags are set, so each dark missile has its list when it
    // leaves standby.
    if (Element == shl_kani_missile::Dark)
        SetNearList();
    for (const Ref<ShlKaniMissile>& missile : KaniMissile)
    {
        if (missile)
            missile->Shoot();
    }
    if (Fsm)
        Fsm->SetParameter("IsActionEnd", true);
}

// Each unit joins at most one list. Missiles that have a target unit are left out, and a tie goes
// to the earlier missile: distances 5, 3, 3 pick the second.
void ShlKaniMissileParent::SetNearList()
{
    // Taken as a copy because the enemies are appended to it; the manager's own list must not
    // grow.
    UnitList units = UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER);
    const UnitList& enemies = UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY);
    units.insert(units.end(), enemies.begin(), enemies.end());
    for (const Ref<UnitBase>& unit : units)
    {
        if (!unit || unit == ParentUnit)
            continue;
        Ref<ShlKaniMissile> best;
        float bestDistance = 0;
        for (const Ref<ShlKaniMissile>& missile : KaniMissile)
        {
            if (!missile || missile->TargetUnit())
                continue;
            const float distance = engine::Distance(missile->TargetPosOrg, unit->Position);
            if (!best || distance < bestDistance)
            {
                best = missile;
                bestDistance = distance;
            }
        }
        if (best)
            best->NearList.push_back(unit);
    }
}

void ShlKaniMissileParent::Final()
{
    ShlBase::Final();
    // The list is moved out first: a killed missile's Final erases from KaniMissile, which would
    // otherwise upset this loop.
    for (const Ref<ShlKaniMissile>& missile : std::exchange(KaniMissile, {}))
    {
        if (missile)
            missile->Kill();
    }
}
