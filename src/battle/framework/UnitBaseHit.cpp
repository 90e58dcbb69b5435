/*
 * Connects a unit to its collision manager and holds the base reactions to hits, pushes, buffs and
 * death. ListenToCollisions subscribes the handlers, and the collision events then drive them with
 * a pair of HitInfo, the unit's own and the other side's. Hits and buffs reorder the unit lists
 * kept in GameMain and may start a camera sequence. Pushes move the unit and its collision by the
 * same shift. Buffs from collision shapes are looked up in the master data by the skill's owner.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionBase.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/sequence/Sequences.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/TurnManager.h"
#include "core/math/MathExt.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"

namespace unit_base_hit
{
constexpr float EvenShare = 0.5f;
constexpr float CoincidentNormal = 1e-4f;
constexpr int EnemySkillBase = 4000000;
constexpr int OmSkillBase = 50000000;
// Leaves room for skill numbers 0 to 999 per owner; a larger number would run into the ids of the
// next owner.
constexpr int SkillsPerOwner = 1000;

/// From the moment the devices of a multiplayer battle exchange the turn's state until the next turn starts, units
/// that touch stay where they are: a push smaller than the synced grid is cut back toward zero, so a unit resting
/// against another would creep a grid step a frame, for as many frames as each device happens to wait, and a guest
/// that has just taken the host's poses would move on from them where the host does not.
bool IsPushHeld()
{
    const Ref<TurnManager> turns = TurnManager::Instance();
    return GameMain::Instance()->IsMulti && turns && turns->IsChangingTurnWithPeers();
}

// Keeps a unit in the list at most once, with the latest addition last.
void MoveToEnd(UnitList& units, Ref<UnitBase> unit)
{
    std::erase(units, unit);
    units.push_back(unit);
}

void RequestCamera(const UnitBase& unit, const Shared<AttackParam>& attack)
{
    if (attack && attack->Camera && !attack->Camera->CameraFsmState.empty() && unit.CameraSequenceCtrl)
    {
        unit.CameraSequenceCtrl->SetCameraSequence(attack->Camera);
    }
}

// A handler's owner may be a unit or an action; any other owner sorts as DEFAULT.
ON_PRE_DAMAGE_PRIORITY PriorityOf(Ref<engine::Object> owner)
{
    if (const Ref<UnitBase> unit = owner.As<UnitBase>())
    {
        return unit->OnPreDamagePriority;
    }
    const Ref<ActionBase> act = owner.As<ActionBase>();
    return act ? act->OnPreDamagePriority : ON_PRE_DAMAGE_PRIORITY::DEFAULT;
}

Vec3 HeadingOf(const UnitBase& unit)
{
    // A unit that is practically at rest has no usable direction of travel, so its facing is used.
    return unit.Velocity.Length() > MathExt::Epsilon ? unit.Velocity.Normalized() : MathExt::GetAxisZ(unit.Rotation);
}

/// The other unit's part of the pair's weight, or `fallback` when there are no weights to compare.
float WeightShare(Ref<UnitBase> me, Ref<UnitBase> other, float fallback)
{
    if (!me || !other || !me->CollisionManager || !other->CollisionManager)
    {
        return fallback;
    }
    const float total = me->CollisionManager->PushWeight() + other->CollisionManager->PushWeight();
    return total > 0 ? other->CollisionManager->PushWeight() / total : EvenShare;
}

// Needs a unit with a collision manager.
bool PushesEvenly(const UnitBase& unit)
{
    return unit.CollisionManager->PushWeightType == ActionParam::PUSH_WEIGHT_TYPE::EVEN;
}

int FindBuffSkillId(const CollisionManager& collision)
{
    // The first shape that carries a buff or debuff and has attack data decides; later ones are
    // ignored.
    for (const Shared<CollisionShape>& shape : collision.CollisionShapes)
    {
        const Shared<CollisionShapeAsset>& asset = shape->SrcCollisionShapeAsset;
        if (asset && (asset->Buff() || asset->Debuff()) && shape->SrcAttackParam)
        {
            return shape->SrcAttackParam->SkillId;
        }
    }
    return SkillInfo::NONE;
}

/// The effect of a skill row of any of the three tables; no effect without a row.
template <class Row>
BuffManager::BuffReserveInfo EffectOf(Ref<UnitBase> owner, const Shared<Row>& row)
{
    if (!row)
    {
        return {owner};
    }
    return {owner,
            row->effect_id,
            row->effect_value,
            row->effect_turn,
            row->effect_count,
            static_cast<BuffData::DEC_TYPE>(row->decrement_type)};
}

BuffManager::BuffReserveInfo FindSkillEffect(Ref<UnitBase> owner, int skillId)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    if (const Ref<PlayerBase> player = owner.As<PlayerBase>())
    {
        const Shared<SkillParam> skill = player->GetSkillParam(skillId, player->SelectedSkillLevel);
        // A player who lacks the skill gets the row for level 1.
        const int level = skill ? skill->SkillLevel : 1;
        return EffectOf(owner, FirstRow(master->ActiveSkill(), [skillId, level](const auto& row) {
                            return row.model_id == skillId && row.level == level;
                        }));
    }
    // Enemy and object skills are numbered by owner. Skill 3 of unit 12 gives 3 + 12 * 1000 =
    // 12003, which becomes row 4012003 for an enemy and 50012003 for a stage object.
    const int ownSkillId = owner && owner->UnitParam ? skillId + owner->UnitParam->Id * SkillsPerOwner : 0;
    if (owner.As<EnemyBase>())
    {
        return EffectOf(owner, master->EnemySkillData().GetData(EnemySkillBase + ownSkillId, true));
    }
    if (owner.As<OmBase>())
    {
        return EffectOf(owner, master->OmSkillData().GetData(OmSkillBase + ownSkillId, true));
    }
    return {owner};
}
} // namespace unit_base_hit

// The collision manager must exist before this is called. OnPreDamageSort and OnDie are not
// subscribed here.
void UnitBase::ListenToCollisions()
{
    ::CollisionManager& collision = *CollisionManager;
    collision.OnAttack.Add(this, &UnitBase::OnAttack);
    collision.OnAttackCheck.Add(this, &UnitBase::OnAttackCheck);
    collision.OnAttackResult.Add(this, &UnitBase::OnAttackResult);
    collision.OnCalcDamage.Add(this, &UnitBase::OnCalcDamage);
    collision.OnPreHitDamage.Add(this, &UnitBase::OnPreHitDamage);
    collision.OnPreHitCheck.Add(this, &UnitBase::OnPreHitCheck);
    collision.OnPreHitBuff.Add(this, &UnitBase::OnPreHitBuff);
    collision.OnPreHitDebuff.Add(this, &UnitBase::OnPreHitDebuff);
    collision.OnPreDamage.Add(this, &UnitBase::OnPreDamage);
    collision.OnDamage.Add(this, &UnitBase::OnDamage);
    collision.OnGuard.Add(this, &UnitBase::OnGuard);
    collision.OnGuarded.Add(this, &UnitBase::OnGuarded);
    collision.OnPush.Add(this, &UnitBase::OnPush);
    collision.OnPushRebound.Add(this, &UnitBase::OnPushRebound);
    collision.OnBuff.Add(this, &UnitBase::OnBuff);
    collision.OnBuffed.Add(this, &UnitBase::OnBuffed);
    collision.OnDebuff.Add(this, &UnitBase::OnDebuff);
    collision.OnDebuffed.Add(this, &UnitBase::OnDebuffed);
}

bool UnitBase::OnAttackResult(HitInfo& mine, HitInfo&)
{
    if (mine.AttackSuccessful)
    {
        unit_base_hit::RequestCamera(*this, mine.AttackParam());
        // HitShow::PlaySound reads this count on the attacker to decide whether a hit sound is
        // played at once or queued.
        ++InstantAttackCount;
    }
    return true;
}

void UnitBase::OnPreDamageSort(HitHandlerList& handlers)
{
    // Lower priority values come first, and the stable sort keeps handlers of equal priority in
    // their existing order.
    std::ranges::stable_sort(handlers, {},
                             [](const auto& handler) { return unit_base_hit::PriorityOf(handler.Owner()); });
}

bool UnitBase::OnDamage(HitInfo& mine, HitInfo&)
{
    unit_base_hit::MoveToEnd(GameMain::Instance()->AttackedUnits, mine.Unit);
    return true;
}

bool UnitBase::OnGuard(HitInfo& mine, HitInfo& other)
{
    // A guarded hit also enters AttackedUnits. The qualified call stays with this class's
    // OnDamage, even where a derived class overrides it.
    return UnitBase::OnDamage(mine, other);
}

bool UnitBase::OnBuffed(HitInfo& mine, HitInfo& other)
{
    unit_base_hit::RequestCamera(*this, other.AttackParam());
    unit_base_hit::MoveToEnd(GameMain::Instance()->BuffedUnits, mine.Unit);
    return true;
}

// May start the camera like OnBuffed, but leaves BuffedUnits alone.
bool UnitBase::OnDebuffed(HitInfo&, HitInfo& other)
{
    unit_base_hit::RequestCamera(*this, other.AttackParam());
    return true;
}

bool UnitBase::OnPush(HitInfo& mine, HitInfo& other)
{
    using namespace unit_base_hit;
    // Returning here skips the notification as well as the movement.
    if (IsTrap() || GameMain::Instance()->HasFlag(GameMain::NO_PUSH) || IsPushHeld())
    {
        return false;
    }
    // A unit that charges straight is never deflected, and deflects nobody: the push acts along its heading.
    const bool isStraight = PushType() == ActionParam::PUSH_TYPE::STRAIGHT;
    // Only the part of the push along the heading is kept: heading (0,0,1) and normal (0.6,0,0.8)
    // leave (0,0,0.8). When both units charge straight, each uses its own heading.
    if (isStraight || other.Unit->PushType() == ActionParam::PUSH_TYPE::STRAIGHT)
    {
        const Vec3 heading = HeadingOf(isStraight ? *mine.Unit : *other.Unit);
        mine.PushNormal = heading * engine::Dot(heading, mine.PushNormal);
    }
    // Called with the final straight-line normal but before the unit has moved, so listeners still
    // see the old position.
    OnPushNotify(mine, other);

    // One unit with even weighting is enough to split the push in half, whatever the weights.
    const float share = PushesEvenly(*this) || PushesEvenly(*other.Unit) ? EvenShare : CalcPushRate(this, other.Unit);
    // Two characters on the same spot have no direction to part in. The difference of their random
    // rates supplies one: 0.7 against 0.2 gives forward, and the other side, 0.2 against 0.7,
    // gives backward.
    if (mine.PushNormal.Length() < CoincidentNormal && mine.Unit.As<CharacterBase>() && other.Unit.As<CharacterBase>())
    {
        // The turn's draws are the same on every device, so all of them part the two alike.
        mine.PushNormal = (Vec3::Forward * (RandomRate - other.Unit->RandomRate)).Normalized();
    }
    // With share 0.25, a Distance of 0.4 moves the unit 0.1 against a unit-length PushNormal.
    const Vec3 shift = mine.PushNormal * share * -mine.Distance;
    Position += shift;
    // The collision gets the same shift as Position, so that the two stay in step.
    CollisionManager->CorrectPosition(shift);
    return true;
}

bool UnitBase::OnPushRebound(HitInfo& mine, HitInfo& other)
{
    const Vec3 normal = other.PushNormal;
    Vec3 shift = Vec3::Zero;
    // Any other push type leaves the shift at zero, yet listeners are still notified and the
    // result is true.
    if (BgPushType() == ActionParam::BG_PUSH_TYPE::STRAIGHT)
    {
        shift = normal * mine.Distance;
    }
    else if (BgPushType() == ActionParam::BG_PUSH_TYPE::NORMAL)
    {
        shift = normal * engine::Dot(normal, normal * mine.Distance);
        // Only motion along the normal is changed, so the unit keeps sliding sideways. With a unit
        // normal, a ReflectRate of 1 cancels that motion and 2 mirrors it: speed 3 gives approach
        // 6 and ends at -3. Without the test for a positive value, a unit moving the other way
        // would have its speed altered too.
        if (const float approach = engine::Dot(Velocity, normal * ReflectRate); approach > 0)
        {
            Velocity -= normal * approach;
        }
    }
    OnPushReboundNotify(mine, other);
    CollisionManager->CorrectPosition(shift);
    Position += shift;
    return true;
}

float UnitBase::CalcPushRate(Ref<UnitBase> me, Ref<UnitBase> other)
{
    // With no weights to compare, the unit isn't pushed at all.
    return unit_base_hit::WeightShare(me, other, 0);
}

float UnitBase::CalcBlownRate(Ref<UnitBase> me, Ref<UnitBase> other)
{
    // With no weights to compare, the full rate applies, the opposite of CalcPushRate.
    return unit_base_hit::WeightShare(me, other, 1);
}

void UnitBase::OnDie(HitInfo&, HitInfo&)
{
    DeadElapsedTurn = 0;
}

// Runs the death handling without a hit, so OnDie receives two blank HitInfo and can't count on a
// unit or an attack in them.
void UnitBase::OnSyncDie()
{
    HitInfo mine;
    HitInfo other;
    OnDie(mine, other);
}

// Adds the buff named by the unit's own collision shapes. The result tells whether a buff skill
// was found, not whether it was applied: it is true even without a buff manager.
bool UnitBase::AddBuffReferedCollisionSequence(Ref<CharacterBase>)
{
    const int skillId = unit_base_hit::FindBuffSkillId(*CollisionManager);
    if (skillId == SkillInfo::NONE)
    {
        return false;
    }
    const Ref<UnitBase> self = this;
    const Ref<ShlBase> shell = self.As<ShlBase>();
    if (BuffManager)
    {
        // A shell's skill belongs to the unit that fired it, so the effect is looked up with the
        // parent as owner, while the buff goes to this unit's own manager.
        BuffManager->AddBuff(unit_base_hit::FindSkillEffect(shell ? shell->ParentUnit : self, skillId));
    }
    return true;
}
