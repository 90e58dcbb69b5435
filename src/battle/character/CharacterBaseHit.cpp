/*
 * Answers a character's combat callbacks: attacking, being hit, guarding, buffs, wall contact and
 * death. Many of the hit callbacks pass both HitInfo sides to the current acts of the main and the
 * sub action manager and fold the answers into one bool. OnDamage is the hub: it records the
 * attacker and the running damage total, flashes the model, updates DamageCtrl and, if the hit is
 * marked so, calls OnDie. Wall contact has two steps: OnScrPush corrects position and velocity,
 * then OnPostScrPush turns a fresh contact into a wall hit.
 */
#include "battle/character/CharacterBase.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/arena/DamageWallCtrl.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/ColorManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionBase.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/StageCtrl.h"
#include "core/audio/AudioSystem.h"
#include "core/math/FixedPoint.h"
#include "masterdata/tables/SkillTables.h"
#include "net/multi/MultiManager.h"

#include <optional>

namespace character_hit
{
using ActHook = bool (ActionBase::*)(HitInfo&, HitInfo&);

constexpr float SameWallCosine = 0.8660254f; // 30 degrees
constexpr float WallHitRepeatFrames = 30;

// Visits the main manager's act before the sub manager's, an order LastActDecides depends on. A
// manager without a current action is skipped, so the visitor may not run at all.
template <class Visit>
void ForEachAct(const CharacterBase& character, Visit visit)
{
    for (const Ref<ActionManager>& manager : {character.ActionManager, character.ActionManagerSub})
    {
        if (const Shared<CharacterActBase> act = manager->CurrentAction)
            visit(*act);
    }
}

/// Asks the main act and then the sub act; each is asked even when the answer is already no.
bool AllActsAgree(const CharacterBase& character, bool result, ActHook hook, HitInfo& mine, HitInfo& other)
{
    ForEachAct(character, [&](ActionBase& act) { result &= (act.*hook)(mine, other); });
    return result;
}

/// Asks both acts; the last answer replaces the others.
bool LastActDecides(const CharacterBase& character, bool result, ActHook hook, HitInfo& mine, HitInfo& other)
{
    // With the main act answering true and the sub act false, the outcome is false. With no act
    // running, the result passed in survives.
    ForEachAct(character, [&](ActionBase& act) { result = (act.*hook)(mine, other); });
    return result;
}

void TellActs(const CharacterBase& character, ActHook hook, HitInfo& mine, HitInfo& other)
{
    ForEachAct(character, [&](ActionBase& act) { (act.*hook)(mine, other); });
}

int SmashFlagOf(const HitInfo& attacker)
{
    const bool noSmash = attacker.AttackParam() && attacker.AttackParam()->NoSmash;
    return noSmash ? CharacterBase::NO_SMASH_DAMAGE : CharacterBase::CAN_SMASH_DAMAGE;
}

// The attacker must have an AttackParam, since it is read unchecked; FlashOnDamage tests that
// first. A shell brings its own level, while a direct hit takes the level from the player's skill.
bool HasElementAdvantage(const HitInfo& attacker, Ref<PlayerBase> player, Ref<EnemyBase> enemy)
{
    const int skillId = attacker.AttackParam()->SkillId;
    if (const Ref<ShlBase> shell = attacker.Unit.As<ShlBase>())
        return StageCtrl::Instance()->IsDominantElement(skillId, shell->Level, player, enemy);

    const auto skill = player->GetSkillParam();
    const bool isActiveSkill = skillId > SkillInfo::SKILL_ID_RESERVED_END && skillId < SkillInfo::SKILL_ID_MAX;
    return isActiveSkill && skill &&
           StageCtrl::Instance()->IsDominantElement(skillId, skill->SkillLevel, player, enemy);
}

/// Where an attack comes from, seen from the guard; none when it cannot be guarded by angle.
std::optional<Vec3> DirectionOfAttack(const HitInfo& mine, const HitInfo& other)
{
    using GUARD_TYPE = AttackParam::GUARD_TYPE;
    // FORCE_GUARD needs no case because CheckCanGuardByAngle settles it before asking for a
    // direction.
    switch (other.AttackParam()->GuardType)
    {
    case GUARD_TYPE::UNIT_POS: {
        const Vec3 toAttacker = other.Unit->Position - mine.CollisionPrimitive->OldPos0;
        return Vec3{toAttacker.x, 0, toAttacker.z};
    }
    case GUARD_TYPE::COLLISION_CENTER: return other.CollisionPrimitive->Pos0 - mine.CollisionPrimitive->OldPos0;
    case GUARD_TYPE::PARENT_POS: {
        const Ref<ShlBase> shell = other.Unit.As<ShlBase>();
        if (!shell)
            return std::nullopt;
        // A shell with a ParentShl is judged from that shell; ParentUnit counts only when there is
        // none.
        const Ref<UnitBase> parent = shell->ParentShl ? Ref<UnitBase>(shell->ParentShl) : shell->ParentUnit;
        if (!parent)
            return std::nullopt;
        return parent->Position - mine.CollisionPrimitive->OldPos0;
    }
    case GUARD_TYPE::HIT_NORMAL: return -mine.HitNormal;
    default: return std::nullopt;
    }
}

void PlaceOnWall(VfxHandle vfx, const BgHitInfo& contact, Vec3 up)
{
    if (!vfx)
        return;
    vfx->GetNode()->SetPosition(UnitUtil::ToGamePlane(contact.HitEdgePos));
    vfx->GetNode()->SetRotation(MathExt::LookAtYZ(Quat::Identity, up, contact.HitNormal));
}
} // namespace character_hit

// Credits a shell's hit to the unit behind it, so that damage totals, the flash and BlowUnit refer
// to a fighter and not to a projectile. The result is null for a shell without a ParentUnit.
Ref<UnitBase> CharacterBase::CasterOf(Ref<UnitBase> unit)
{
    const Ref<ShlBase> shell = unit.As<ShlBase>();
    return shell ? shell->ParentUnit : unit;
}

bool CharacterBase::OnAttack(HitInfo& mine, HitInfo& other)
{
    return character_hit::AllActsAgree(*this, UnitBase::OnAttack(mine, other), &ActionBase::OnAttack, mine, other);
}

bool CharacterBase::OnAttackResult(HitInfo& mine, HitInfo& other)
{
    const bool result = character_hit::AllActsAgree(*this, UnitBase::OnAttackResult(mine, other),
                                                    &ActionBase::OnAttackResult, mine, other);
    // AMBUSH is dropped after the acts have run, so their hooks come before the buff goes. An
    // attack whose AttackRate is 0, or that has no AttackParam, does not use it up.
    if (BuffParam->IsBuff(SkillEffectID::AMBUSH) && mine.AttackParam() && mine.AttackParam()->AttackRate != 0)
        BuffParam->DeleteBuff(SkillEffectID::AMBUSH);
    return result;
}

// No UnitBase version is consulted here, so the vote starts at true and a character without acts
// passes.
bool CharacterBase::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    return character_hit::AllActsAgree(*this, true, &ActionBase::OnAttackCheck, mine, other);
}

bool CharacterBase::OnCalcDamage(HitInfo& mine, HitInfo& other)
{
    DamageCtrl->CalcDamage(mine, other);
    return true;
}

bool CharacterBase::OnPreHitDamage(HitInfo& mine, HitInfo& other)
{
    return character_hit::AllActsAgree(*this, true, &ActionBase::OnPreHitDamage, mine, other);
}

bool CharacterBase::OnPreHitCheck(HitInfo& mine, HitInfo& other)
{
    return character_hit::AllActsAgree(*this, true, &ActionBase::OnPreHitCheck, mine, other);
}

bool CharacterBase::OnPreHitBuff(HitInfo& mine, HitInfo& other)
{
    return character_hit::AllActsAgree(*this, true, &ActionBase::OnPreHitBuff, mine, other);
}

bool CharacterBase::OnPreHitDebuff(HitInfo& mine, HitInfo& other)
{
    return character_hit::AllActsAgree(*this, true, &ActionBase::OnPreHitDebuff, mine, other);
}

bool CharacterBase::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    return character_hit::AllActsAgree(*this, true, &ActionBase::OnPreDamage, mine, other);
}

// The steps depend on each other: the attacker is compared before it is replaced, FlashOnDamage
// reads the new AttackerUnit, and the armour state reaches DamageCtrl before UpdateDamage. The
// returned bool is that of the last act asked, or of UnitBase when no act runs.
bool CharacterBase::OnDamage(HitInfo& mine, HitInfo& other)
{
    bool result = UnitBase::OnDamage(mine, other);
    DamageTimer = 0;

    const Ref<UnitBase> attacker = CasterOf(other.Unit);
    // TotalDamage adds up hits in a row from one attacker. Hits of 30 and 20 from the same unit
    // give 50; a following 10 from another unit restarts it at 10. SetHitDelay reads this sum as a
    // share of the maximum HP.
    if (attacker != AttackerUnit)
        TotalDamage = 0;
    TotalDamage += mine.Unit->DamageCtrl->TotalDamage;
    AttackerUnit = attacker;
    FlashOnDamage(other);

    // The flag is raised for the rest of this call and cleared near its end, so a return added in
    // between would leave it set.
    if (IsTemporarySuperArmorByTimer() || TemporarySuperArmorFlag)
        InstantFlag |= TEMPORARY_SUPER_ARMOR;
    SetHpGaugeRno(HP_GAUGE_RNO::DAMAGE);
    DamageCtrl->SetSuperArmor(CheckFlag(SUPER_ARMOR));
    DamageCtrl->SetTemporarySuperArmor(CheckFlag(TEMPORARY_SUPER_ARMOR));
    DamageCtrl->UpdateDamage(mine, other);

    result = character_hit::LastActDecides(*this, result, &ActionBase::OnDamage, mine, other);
    if (mine.OnDie)
        OnDie(mine, other);
    SetHitVfx(mine, other);

    // Armour granted by the hit starts only now, after DamageCtrl has been updated, so it does not
    // count for the hit that grants it. A time of 0 leaves a running timer alone.
    if (other.AttackParam() && other.AttackParam()->TemporarySuperArmorTime != 0)
        TemporarySuperArmorTimer = other.AttackParam()->TemporarySuperArmorTime;
    InstantFlag &= ~TEMPORARY_SUPER_ARMOR;
    if (BuffParam->IsBuff(SkillEffectID::AMBUSH) && !DamageCtrl->isPlayerAttack)
        BuffParam->DeleteBuff(SkillEffectID::AMBUSH);
    SmashFlag |= character_hit::SmashFlagOf(other);
    return result;
}

// Relies on OnDamage having stored the caster in AttackerUnit, which is why a player's shell
// causes the flash too. Attacks from other units and hits on a dead character give none.
void CharacterBase::FlashOnDamage(const HitInfo& other)
{
    const Ref<PlayerBase> player = AttackerUnit.As<PlayerBase>();
    if (IsDead || !player)
        return;

    const auto model = CharacterModelSetup();
    engine::Color color{model->FlashColorR, model->FlashColorG, model->FlashColorB, 1};
    const Ref<EnemyBase> enemy = Ref<CharacterBase>(this).As<EnemyBase>();
    if (enemy && other.AttackParam() && character_hit::HasElementAdvantage(other, player, enemy))
        color = {1, 0, 0, 1};
    ColorManager->SetColor(ColorManager::TYPE::DAMAGE, color, model->FlashFrame, model->FlashFadeIn,
                           model->FlashFadeOut);
}

// Guarding does not stop the attack's buffs, which are still handed to DamageCtrl. Unlike in
// OnDamage, SmashFlag is replaced, so flags from earlier hits do not carry over.
bool CharacterBase::OnGuard(HitInfo& mine, HitInfo& other)
{
    const bool result =
        character_hit::LastActDecides(*this, UnitBase::OnGuard(mine, other), &ActionBase::OnGuard, mine, other);
    DamageCtrl->AddBuff(mine, other, false);
    SetHitVfx(mine, other);
    SmashFlag = character_hit::SmashFlagOf(other);
    return result;
}

bool CharacterBase::OnGuarded(HitInfo& mine, HitInfo& other)
{
    return character_hit::LastActDecides(*this, true, &ActionBase::OnGuarded, mine, other);
}

void CharacterBase::OnPushNotify(HitInfo& mine, HitInfo& other)
{
    character_hit::TellActs(*this, &ActionBase::OnPush, mine, other);
}

void CharacterBase::OnPushReboundNotify(HitInfo& mine, HitInfo& other)
{
    character_hit::TellActs(*this, &ActionBase::OnPushRebound, mine, other);
}

bool CharacterBase::OnBuff(HitInfo& mine, HitInfo& other)
{
    character_hit::TellActs(*this, &ActionBase::OnBuff, mine, other);
    return true;
}

// The last argument of AddBuff tells the two kinds apart: false here and in OnGuard, true in
// OnDebuffed.
bool CharacterBase::OnBuffed(HitInfo& mine, HitInfo& other)
{
    UnitBase::OnBuffed(mine, other);
    character_hit::TellActs(*this, &ActionBase::OnBuffed, mine, other);
    DamageCtrl->AddBuff(mine, other, false);
    return true;
}

bool CharacterBase::OnDebuff(HitInfo& mine, HitInfo& other)
{
    character_hit::TellActs(*this, &ActionBase::OnDebuff, mine, other);
    return true;
}

bool CharacterBase::OnDebuffed(HitInfo& mine, HitInfo& other)
{
    UnitBase::OnDebuffed(mine, other);
    DamageCtrl->AddBuff(mine, other, true);
    return true;
}

bool CharacterBase::OnBlown(HitInfo&, HitInfo& other)
{
    BlowUnit = CasterOf(other.Unit);
    return true;
}

// IsDead and the state machine parameter are set wherever this runs, while DieReq and the
// multiplayer death message belong to the master alone.
void CharacterBase::OnDie(HitInfo& mine, HitInfo& other)
{
    UnitBase::OnDie(mine, other);
    IsDead = true;
    setFsmParameter("IsDead", true);

    const Ref<GameMain> game = GameMain::Instance();
    if (game->IsMaster)
    {
        DieReq = true;
        if (game->IsMulti)
            MultiManager::Instance()->sendDieSync(static_cast<uint16_t>(UID));
    }
    PlayVoice("vo_dead");
}

// maxAngle is the full width of the guarded arc around Forward: 120 covers attacks less than 60 to
// either side. An attack without AttackParam or without a usable direction cannot be guarded,
// while FORCE_GUARD is guarded from any side.
bool CharacterBase::CheckCanGuardByAngle(HitInfo& mine, HitInfo& other, float maxAngle)
{
    if (!other.AttackParam())
        return false;
    if (other.AttackParam()->GuardType == AttackParam::GUARD_TYPE::FORCE_GUARD)
        return true;

    const std::optional<Vec3> direction = character_hit::DirectionOfAttack(mine, other);
    return direction && engine::Angle(direction->Normalized(), Forward()) < maxAngle * 0.5f;
}

void CharacterBase::PushOutOfWall(const BgHitInfo& contact)
{
    // NORMAL moves the character along the wall normal onto the wall plane and keeps its place
    // along the wall. With normal (1, 0, 0), HitPos.x 5 and Position.x 4.7 the dot product is
    // -0.3, so x becomes 5 and z stays. This needs a normal of unit length.
    if (BgPushType() == ActionParam::BG_PUSH_TYPE::NORMAL)
        Position -= contact.HitNormal * engine::Dot(contact.HitNormal, Position - contact.HitPos);
    else if (BgPushType() == ActionParam::BG_PUSH_TYPE::STRAIGHT)
        Position = contact.HitPos;
}

bool CharacterBase::OnScrPush(const BgHitInfo& contact)
{
    ActionManager->OnScrPush(contact);
    PushOutOfWall(contact);

    // A reflect rate of 1 stops the motion into the wall, 2 mirrors it.
    const float intoWall = engine::Dot(Velocity, contact.HitNormal * ReflectRate);
    // With normal (1, 0, 0) and Velocity.x -4, a rate of 1 gives intoWall -4 and x ends at 0; a
    // rate of 2 gives -8 and x ends at 4. Movement away from the wall is not negative and stays
    // untouched.
    if (BgPushType() == ActionParam::BG_PUSH_TYPE::NORMAL && intoWall < 0)
        Velocity -= contact.HitNormal * intoWall;
    return true;
}

bool CharacterBase::OnPostScrPush(const BgHitInfo& contact)
{
    ActionManager->OnPostScrPush(contact);
    ActionManagerSub->OnPostScrPush(contact);

    // Scraping along one wall shows one hit, not one in every frame.
    const bool isSameWall = engine::Dot(contact.HitNormal, ScrLastHitNormal) >= character_hit::SameWallCosine;
    // A normal of nearly zero length names no wall. In a corner the second wall still counts while
    // the timer runs: normals at right angles give a dot product of 0, below the limit.
    if (contact.HitNormal.Length() <= 0.01f || (ScrLastHitTimer != 0 && isSameWall))
        return true;

    ScrLastHitTimer = character_hit::WallHitRepeatFrames;
    ScrLastHitNormal = contact.HitNormal;
    if (const Ref<DamageWallCtrl> walls = DamageWallCtrl::Instance())
        walls->OnPostScrPushCallBack(contact, this);
    if (!CheckFlag(NO_WALL_HIT_FX) && Busy())
        ShowWallHit(contact);
    // Set for a fresh wall hit whether or not its effect was shown.
    BlowContact = true;
    return true;
}

void CharacterBase::ShowWallHit(const BgHitInfo& contact)
{
    const Ref<VfxSystem> effects = VfxSystem::Instance();
    const bool isLowGraphics = GameMain::GetGraphicsLevel() != GRAPHICS_LEVEL::HIGH;
    character_hit::PlaceOnWall(effects->Play("efp_wall_refrect", false), contact, StageCtrl::Instance()->AxisY);
    character_hit::PlaceOnWall(effects->Play("efp_normalwallimpact_00", isLowGraphics), contact, Vec3::Up);
    AudioSystem::Instance()->Play(Ref<CharacterBase>(this).As<EnemyBase>() ? "collide_wall_01" : "move_dashbound");
}
