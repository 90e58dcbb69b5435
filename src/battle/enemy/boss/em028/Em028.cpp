#include "battle/enemy/boss/em028/Em028.h"

#include "battle/character/HitInfo.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em018/Em018AdjustParam.h"
#include "battle/enemy/family/Em025.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/shell/enemy/em018/ShlEm018BlackHole.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/wave/WaveManager.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/bundles/AssetBundleSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

REFLECT(Em028, EnemyBase);

namespace em028
{
using REACTION = AttackParam::DAMAGE_REACTION;

constexpr int ChildEnemyRow = 1100802;
constexpr float EggReach = 5;
constexpr float FrontHitDegrees = 30;

// Shift uses a state's number as its index into these names, so they must stand in the enum's
// order, with fw, number 0, first.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em028State)).Values)
        names.emplace_back(name);
    return names;
}
} // namespace em028

void Em028::Init()
{
    EnemyBase::Init();
    turnCount = 0;
    NowSituation = OldSituation = EmSituation::IDLE;
    ActTimer = AttackTimer = 0;
    StateIdOld = Fsm->CurrentStateId();
    toShrink = toBlown = toStun = toDown = false;
    EmState = ::EmState(em028::StateNames(), *Fsm, true);
    VfxTarget.InitCircle(this, {}, true, true);
    adjparam = CharacterSetup()->AdjustParam.As<Em018AdjustParam>();
    ChildEnemyId = em028::ChildEnemyRow;
    Children.clear();
    // A request left from before would otherwise hatch a slime on the first Move.
    BirthChildReq = false;
}

void Em028::Move()
{
    // Written ahead of EnemyBase::Move, so what runs in there reads the life at the start of this
    // frame. 300 of 1200 HP gives 0.25; the floor of 1 under the maximum avoids a division by
    // zero.
    Fsm->SetParameter("LifeRate", static_cast<float>(DamageCtrl->HP()) /
                                      static_cast<float>(std::max<int64_t>(DamageCtrl->HPRawMax(), 1)));
    EnemyBase::Move();
    // Taken after the base has moved, so until the next Move it holds the state in which this one
    // ended.
    StateIdOld = Fsm->CurrentStateId();
    VfxTarget.Move(DeltaTime60());
    if (BirthChildReq)
        BirthChild();
}

void Em028::Final()
{
    EnemyBase::Final();
    VfxTarget.Final();
}

void Em028::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)));
}

// A repeat of the current value is dropped only when `overwrite` is false. Otherwise it is written
// again, and OldSituation becomes equal to NowSituation.
void Em028::SetSituation(EmSituation value, bool overwrite)
{
    if (!overwrite && value == NowSituation)
        return;
    OldSituation = NowSituation;
    NowSituation = value;
    Fsm->SetParameter("SituationId", static_cast<int>(value));
}

void Em028::ClearVfxTarget()
{
    VfxTarget.SetRange(0, 0);
}

void Em028::DeleteBlackHole()
{
    // The black hole is told to end, and the reference is dropped so that a second call does
    // nothing.
    if (ShlBlackHole)
        ShlBlackHole->SetProgress(ShlEm018BlackHole::PROGRESS::END);
    ShlBlackHole = nullptr;
}

void Em028::SetBirthChildReq(Vec3 position)
{
    BirthChildReq = true;
    BirthPos = position;
}

// Spreads the eggs evenly about the boss's facing, 180 / BirthNum degrees apart. With 4 eggs the
// first angle is (0 - 1.5) * 45 = -67.5, then come -22.5, 22.5 and 67.5; a single egg goes
// straight ahead. BirthNum is the divisor and must be above zero.
Vec3 Em028::GetBirthChildrenPos(int num) const
{
    const float angle =
        (static_cast<float>(num) - static_cast<float>(BirthNum - 1) / 2) * 180 / static_cast<float>(BirthNum);
    const Vec3 forward = Quat::AngleAxis(angle, Vec3::Up) * MathExt::GetAxisZ(Rotation).Normalized();
    const Vec3 candidate = Position + forward * em028::EggReach;
    // The path is tested with the slime's own collision size, not the boss's. Without a bundle or
    // its setup, radius and offset fall back to 0.
    const auto bundle = AssetBundleSystem::Instance()->GetAsset<::CharacterBundle>(std::string(ChildBundle));
    const float radius = bundle && bundle->UnitSetup ? bundle->UnitSetup->BgCollisionSize : 0;
    const float offset = bundle && bundle->UnitSetup ? bundle->UnitSetup->BgCollisionOfsZ : 0;
    BgHitInfo wall;
    if (BgCollision::Instance()->IsHit(Position, candidate + Vec3{0, 0, offset}, radius, wall,
                                       Ref<UnitBase>(const_cast<Em028*>(this))))
        return wall.HitPos;
    return candidate;
}

// When the bundle is not there or the new enemy is no Em025, nobody is born, yet the request is
// still dropped, so it is not tried again on each frame.
void Em028::BirthChild()
{
    const auto bundle = AssetBundleSystem::Instance()->GetAsset<::CharacterBundle>(std::string(ChildBundle));
    const Ref<Em025> child = bundle ? CreateEnemy(ChildEnemyId, 1, 0, bundle).As<Em025>() : nullptr;
    if (child)
    {
        WaveManager::Instance()->AddUnit(child);
        TurnManager::Instance()->Entry(child, child->UnitParam ? child->UnitParam->Agility : 1);
        child->Position = child->DispPosition = BirthPos;
        child->Rotation = Quat::LookRotation((BirthPos - Position).Normalized());
        child->DispRotation = Rotation;
        child->AppearType = ChildAppearType;
        Children.push_back(child);
    }
    BirthChildReq = false;
}

bool Em028::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReactionCrying(mine, other, toStun);
}

bool Em028::OnShrink(HitInfo& mine, HitInfo& other)
{
    // The verdict goes back to the caller and is also kept for SetDamageReaction; OnBlown and
    // OnKnockDownDamage work the same way.
    return toShrink = BossShrink(mine, other);
}

bool Em028::OnBlown(HitInfo& mine, HitInfo& other)
{
    return toBlown = BossBlown(mine, other, true);
}

bool Em028::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    return toDown = BossKnockDown(mine, other);
}

bool Em028::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    return BossBurning(mine, other);
}

bool Em028::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnFreezeDamage(mine, other);
    ClearVfxTarget();
    return DefaultFreeze(mine, other);
}

void Em028::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    toStun = true;
}

// Ranks what has happened: death, being felled, freeze or trap, a weak hit or stagger, then
// bigchef. A hit that both fells and freezes therefore takes the felled branch alone.
void Em028::SetDamageReaction()
{
    using em028::REACTION;
    using enum Em028State;
    const REACTION reaction = DamageCtrl->DamageReaction;
    const bool isStaggered = toShrink || toBlown || toStun;
    const bool isFelled = toDown;
    // Cleared before any of the returns below, so a mark counts for one call and cannot colour a
    // later hit.
    toShrink = toBlown = toStun = toDown = false;
    const bool isWeak = reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;

    if (IsDead)
    {
        // Until IsInDieState holds, the boss is sent to `dead`. After that the body only bounces,
        // and only for a weak hit or a stagger.
        if (!IsInDieState)
            Shift(dead);
        else if (isWeak || isStaggered)
            Shift(dead_bound);
        return;
    }
    if (isFelled)
    {
        if (IsInDown)
            Shift(dm_bound);
        else
            setDefaultReaction(true);
        ClearVfxTarget();
        return;
    }
    if (reaction == REACTION::FREEZE || reaction == REACTION::TRAP)
    {
        Shift(reaction == REACTION::FREEZE ? freeze : IsInDown ? dm_bound : trap);
        ClearVfxTarget();
        return;
    }
    if (isWeak || isStaggered)
    {
        if (IsInDown)
            Shift(dm_bound);
        else if (IsBigchef())
            Shift(dm_f);
        else
            setDefaultReaction(false);
        return;
    }
    if (reaction == REACTION::BIGCHEF)
    {
        Shift(bigchef);
        ClearVfxTarget();
    }
}

void Em028::setDefaultReaction(bool down)
{
    ShiftToBossReaction<Em028State>(DefaultBossReaction(down), [this](Em028State state) { Shift(state); });
}

bool Em028::ToTrap()
{
    const bool result = EnemyBase::ToTrap();
    if (result)
        ClearVfxTarget();
    return result;
}

bool Em028::ToBigchef()
{
    if (!EnemyBase::ToBigchef())
        return false;
    // SetDamageReaction reads the reaction from DamageCtrl and shifts to the bigchef state on this
    // value.
    DamageCtrl->SetDamageReaction(em028::REACTION::BIGCHEF, true);
    SetIsInDown(false);
    DeleteBlackHole();
    ClearVfxTarget();
    return true;
}

bool Em028::CheckAnger()
{
    if (DamageCtrl->IsSuperArmor() || AppearType == WaveUnitAppearType::Em018Punch1 ||
        AppearType == WaveUnitAppearType::Em018Punch2)
        return false;
    return EnemyBase::CheckAnger();
}

// Compares the boss's facing with the reversed hit normal. Facing +Z and struck with a normal of
// -Z gives 0 degrees and the full value; a normal turned 45 degrees aside gives a value of 0,
// though the base is still called. The clamp stops rounding from handing acos a number beyond 1,
// which would yield NaN.
void Em028::AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker)
{
    // Only a blow to its face shakes it.
    const float off =
        engine::RadToDeg *
        std::acos(std::clamp(engine::Dot(MathExt::GetAxisZ(Rotation).Normalized(), (-mine.HitNormal).Normalized()),
                             -1.0f, 1.0f));
    EnemyBase::AddKnockDownGauge(off <= em028::FrontHitDegrees ? value : 0, mine, attacker);
}

bool Em028::CheckKnockDown()
{
    // While the boss is down the base is not asked at all, so it cannot be felled twice.
    return !IsInDown && EnemyBase::CheckKnockDown();
}
