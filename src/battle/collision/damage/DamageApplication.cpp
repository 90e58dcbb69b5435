/*
 * Carries out one hit on a unit, with the damage already held in the DamageCtrl: spends counted
 * buffs, takes the HP, settles death, updates ailments, chooses a reaction and shows the tags.
 * Apply fixes the order, because the later steps read what the earlier ones leave behind: death is
 * judged on the lowered HP, and the reaction on the death and the ailments. The steps share their
 * state through _Ctrl and two HitInfo records, _Mine for the unit that is hit and _Theirs for the
 * attacker. The answer of Apply tells whether one of the hooks has handled the hit.
 */
#include "battle/collision/damage/DamageApplication.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/collision/damage/HitSource.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/object/framework/OmBase.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/drop/DropData.h"
#include "core/audio/AudioSystem.h"

#include <algorithm>

namespace damage_application
{
// The tags lean this far to one side of the hit's direction, then to the other.
constexpr int TagAngleMin = 30;
constexpr int TagAngleEnd = 50;
constexpr int TagsWithoutNumber = -1;

/// Enough for a flinch to count as moving.
constexpr float StunFlinchSpeed = 0.001f;

// A player character is covered by one of two battle flags, chosen by IsPlayer. An enemy is spared
// by the battle's flag or by its own, and any other unit gets false.
bool IsSparedByBattle(Ref<UnitBase> unit)
{
    const GameMain& game = *GameMain::Instance();
    if (const Ref<PlayerBase> player = unit.As<PlayerBase>())
        return game.HasFlag(player->IsPlayer ? GameMain::PLAYER_NO_DEATH : GameMain::NPC_NO_DEATH);
    const Ref<EnemyBase> enemy = unit.As<EnemyBase>();
    return enemy && (game.HasFlag(GameMain::ENEMY_NO_DEATH) || (enemy->EnemyFlag & EnemyBase::ENEMY_FLAG::NO_DEATH));
}
} // namespace damage_application

DamageApplication::DamageApplication(DamageCtrl& ctrl, HitInfo& myHitInfo, HitInfo& attackerHitInfo)
    : _Ctrl(ctrl), _Mine(myHitInfo), _Theirs(attackerHitInfo), _Attack(attackerHitInfo.AttackParam()), _Unit(ctrl.Unit),
      _Character(ctrl.Unit.As<CharacterBase>()), _Enemy(ctrl.Unit.As<EnemyBase>()), _IsBossSize(ctrl.IsBossSize())
{
}

bool DamageApplication::Apply()
{
    // OnDie marks only the hit that kills; a further hit on a dead unit must not raise it again.
    const bool wasDead = _Unit->IsDead;
    if (_Attack->RemoveTemporarySuperArmor)
        _Ctrl._SuperArmor3 = false;
    // The temporary armor is lifted above, so this question already gets the answer that holds for
    // the present hit.
    if (!_Ctrl.IsSuperArmor())
        _Ctrl.NotBlownAlongWall = false;

    // A buff whose last count is spent here is gone before ONCE_ALIVE is looked up below. That
    // lookup in turn comes before AddBuff, so buffs that this hit brings do not change its answer.
    UseUpHitBuffs();
    const Protection protection = FindProtection();
    const bool onceAlive = _Unit->BuffParam && _Unit->BuffParam->IsBuff(SkillEffectID::ONCE_ALIVE);
    if (_Ctrl.isCritical || _Ctrl.isBackAttack || _Ctrl.isWeak)
        AudioSystem::Instance()->Play("attack_hit_critical");

    // NoDamage only turns the amount into 0; buffs, ailments, reaction and tags still take their
    // course.
    TakeDamage(Capped(protection.NoDamage ? 0 : engine::ToInt(_Ctrl.EveryDamage)));
    if (!_Attack->NoBuff)
        _Ctrl.AddBuff(_Mine, _Theirs, true);
    SettleDeath(protection.NoDeath, onceAlive);
    if (!wasDead && _Unit->IsDead)
        _Mine.OnDie = true;
    if (_Character)
        UpdateAilments();

    const bool isHandled = React(protection.NoBlow);
    ShowTags();
    return isHandled;
}

DamageApplication::Protection DamageApplication::FindProtection() const
{
    if (const Ref<CharacterBase> character = _Mine.Unit.As<CharacterBase>())
    {
        // The values stand in the order NoDeath, NoDamage, NoBlow. Only characters are also spared
        // by the battle's flags; objects and shells leave NoBlow at its default.
        return {character->CheckFlag(CharacterBase::NO_DEATH) || damage_application::IsSparedByBattle(character),
                character->CheckFlag(CharacterBase::NO_DAMAGE), character->CheckFlag(CharacterBase::NO_BLOW)};
    }
    if (const Ref<OmBase> object = _Mine.Unit.As<OmBase>())
        return {object->CheckFlag(OmBase::NO_DEATH), object->CheckFlag(OmBase::NO_DAMAGE)};
    if (const Ref<ShlBase> shell = _Mine.Unit.As<ShlBase>())
        return {shell->CheckFlag(ShlBase::NO_DEATH), shell->CheckFlag(ShlBase::NO_DAMAGE)};
    return {};
}

void DamageApplication::UseUpHitBuffs() const
{
    // One hit costs one count on both sides: from the attacker's ATTACK buffs and from the
    // target's DEFENCE buffs.
    if (_Theirs.Unit && _Theirs.Unit->BuffParam)
        _Theirs.Unit->BuffParam->DecrementCountBuff(BuffData::DEC_TYPE::ATTACK);
    if (_Unit->BuffParam)
        _Unit->BuffParam->DecrementCountBuff(BuffData::DEC_TYPE::DEFENCE);
}

int DamageApplication::Capped(int damage) const
{
    const DamageCtrlParam& tuning = DamageTuning();
    const bool isDefenceRaid = BattleContext::IsCategory(QUEST_CATEGORY::DEFENCE_RAID_QUEST) ||
                               BattleContext::IsCategory(QUEST_CATEGORY::DEFENCE_RAID_BOSS);
    // A cap of 0 means no limit, which is what a unit gets that is neither an enemy nor a player.
    int cap = 0;
    if (_Enemy)
        cap = isDefenceRaid ? tuning.EnemyDamageMaxDefenceRaid : tuning.EnemyDamageMax;
    else if (_Unit.As<PlayerBase>())
        cap = isDefenceRaid ? tuning.PlayerDamageMaxDefenceRaid : tuning.PlayerDamageMax;

    // The cap limits the running total, not the single hit. With a cap of 1000 and a total of 900,
    // a hit of 250 is cut to 100, and the next one gives 0.
    if (cap >= 1 && static_cast<float>(damage) + _Ctrl.TotalDamage > static_cast<float>(cap))
        return engine::ToInt(static_cast<float>(cap) - _Ctrl.TotalDamage);
    return damage;
}

void DamageApplication::TakeDamage(int damage)
{
    // The HP must be read before SubHP lowers it. With 30 HP left and a damage of 100, DamageValue
    // is 100 but TrueDamage is 30.
    const auto trueDamage = static_cast<int>(std::min<int64_t>(damage, _Ctrl.HP()));
    _Ctrl.SubHP(damage);
    _Mine.DamageValue = static_cast<float>(damage);
    _Mine.TrueDamage = static_cast<float>(trueDamage);
    _Mine.IsArrowDamage = _Ctrl.isArrowDamage;
    _Mine.IsMagicDamage = _Ctrl.isMagicDamage;
    _Mine.AttackerElement = _Ctrl.attackerElement;
    if (damage >= 1)
    {
        _Ctrl.TotalDamage += static_cast<float>(damage);
        _Ctrl.TotalDamageDisp = true;
    }

    GameMain& game = *GameMain::Instance();
    // A hit of 0 damage still adds to the combo. The general total takes the full damage, while
    // the boss total below takes only what the HP could lose.
    if (_Ctrl.isPlayerAttack && (_Ctrl.isPowerAttr || _Ctrl.isMagicAttr) && _Mine.Unit.As<CharacterBase>())
    {
        game.AddCombo();
        game.AddTotalDamage(damage);
    }
    if (_Enemy && _Enemy->IsBoss)
        game.AddBossTotalDamage(trueDamage);
}

void DamageApplication::SettleDeath(bool noDeath, bool onceAlive) const
{
    if (_Ctrl.HP() <= 0 && !_Unit->IsDead)
    {
        const bool isSpared = noDeath || _Ctrl.isNoKill;
        if (isSpared || onceAlive)
            _Ctrl.SetHP(1);
        else
            _Unit->IsDead = true;
        // The flag is cleared only when ONCE_ALIVE alone saved the unit. If NoDeath or isNoKill
        // would have spared it anyway, the flag stays as it was.
        if (onceAlive && !isSpared)
            _Unit->OnceAliveFlag = false;
    }

    // An object with a maximum of 1 HP breaks at any hit, even one of 0 damage. This comes last
    // and so overrules the protection above.
    const bool breaksAtATouch = _Mine.Unit.As<OmBase>() && _Ctrl.HPMax() == 1;
    if (breaksAtATouch)
    {
        _Ctrl.SetHP(0);
        _Unit->IsDead = true;
    }
}

void DamageApplication::UpdateAilments() const
{
    if (_Ctrl.iceBreakFlg && _Unit->IsFreeze())
    {
        // A small body that dies in the ice shatters with it, later.
        if (!_Unit->IsDead || (_Enemy && _IsBossSize))
            _Unit->OffFreeze();
        else
            _Unit->StatusManager->GetStatus(StateID::FREEZE)->IsDieReaction = true;
    }
    if (_Unit->IsDead && _Unit->IsStun())
        _Unit->OffStun();
    // The states must be added before React runs, since it reads IsFirstHit from the stun.
    if (_Unit->StatusManager)
        _Unit->StatusManager->AddState(_Theirs);

    const bool isLivingBoss = _Enemy && !_Enemy->IsDead && (_Enemy->IsBoss || _IsBossSize);
    if (isLivingBoss && _Enemy->DropData && HitSource(_Theirs).Attacker.As<PlayerBase>())
        _Enemy->DropData->DropFruitBoss();
}

bool DamageApplication::React(bool noBlow)
{
    // Blown builds up over several hits until ChooseReaction finds that it has reached BlownMax;
    // armor and NoBlow keep this hit from adding to it.
    if (!_Ctrl.IsSuperArmor() && !noBlow)
        _Ctrl.Blown += static_cast<float>(_IsBossSize ? _Attack->BossBlow : _Attack->Blow);

    // Death, and the hit that stuns, both get through super armor.
    const bool mustShowDeath = _Unit->IsDead && _Ctrl.IsSuperArmorDieReaction();
    const Shared<StatusBase> stun =
        _Character && _Unit->StatusManager ? _Unit->StatusManager->GetStatus(StateID::STUN) : nullptr;
    const bool isStunningHit = stun && stun->IsFirstHit;
    const bool hasArmor = _Ctrl.IsSuperArmor() && !mustShowDeath && !isStunningHit;

    // The ailment hooks come first, then the knockdown, which may replace their answer. An
    // ordinary reaction is chosen only if the hit is still not handled.
    bool isHandled = CallAilmentHooks();
    if (_Enemy)
        KnockDown(isHandled);
    isHandled = isHandled || ChooseReaction(hasArmor);

    // From here on, a reaction is forced only where none has been requested, so that one set by a
    // hook is kept.
    if (!_Ctrl.DamageReactionReq && mustShowDeath && _Character)
        ForceDeathReaction();
    // The hit that brings the stun makes even an armored unit flinch, unless it is already
    // flinching or being blown away.
    if (!_Ctrl.DamageReactionReq && isStunningHit && !IsReeling())
    {
        _Ctrl.Speed = damage_application::StunFlinchSpeed;
        _Ctrl.SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
    }
    return isHandled;
}

bool DamageApplication::Call(const DamageCtrl::DAMAGE_CALLBACK_HANDLER& hook)
{
    return hook && hook(_Mine, _Theirs);
}

bool DamageApplication::CallAilmentHooks()
{
    // Each answer gets its own variable so that every hook whose ailment is present is called; one
    // chain of || would stop at the first that answers true.
    const bool byStun = _Unit->IsStun() && Call(_Ctrl.OnStun);
    const bool byFire = _Unit->IsBurning() && Call(_Ctrl.OnBurning);
    const bool byIce = _Unit->IsFreeze() && Call(_Ctrl.OnFreeze);
    const bool byPoison = _Unit->IsPoison() && Call(_Ctrl.OnPoison);
    return byStun || byFire || byIce || byPoison;
}

void DamageApplication::KnockDown(bool& isHandled)
{
    // The attacker's passive raises the value by bonus times FRACTION of itself, and the raised
    // value is stored in _Ctrl before the gauge takes it.
    const int bonus = DamageCtrl::getParam(_Theirs.Unit).Passive.GetValue(SkillEffectID::KNOCKDOWN_PERUP);
    if (bonus >= 1)
        _Ctrl.KnockDownValue = engine::ToInt(static_cast<float>(_Ctrl.KnockDownValue) *
                                             (static_cast<float>(bonus) * DamageCtrl::FRACTION + 1));
    _Enemy->AddKnockDownGauge(_Ctrl.KnockDownValue, _Mine, _Theirs);
    if (!_Enemy->CheckKnockDown())
        return;

    if (!_Enemy->IsKnockDown)
        _Enemy->OnKnockDown();
    if (!_Ctrl.OnKnockDown)
        return;
    // The answer of this hook replaces that of the ailment hooks, so a false here lets
    // ChooseReaction go ahead. A hook that leaves the reaction at NONE also has the request
    // withdrawn.
    isHandled = Call(_Ctrl.OnKnockDown);
    if (_Ctrl.DamageReaction == AttackParam::DAMAGE_REACTION::NONE)
        _Ctrl.DamageReactionReq = false;
}

bool DamageApplication::ChooseReaction(bool hasArmor)
{
    // An attack with DoNotDisturbOthersDamage moves only a unit that is in no action and has no
    // reaction pending. The question is asked anew for the flinch, because OnBlown may have
    // changed the state by then.
    const auto mayDisturb = [&] {
        const bool isAtRest = _Unit->ActionType() == ActionParam::ACTION_TYPE::NONE && !_Ctrl.DamageReactionReq;
        return !hasArmor && (!_Attack->DoNotDisturbOthersDamage || isAtRest);
    };
    // Bodies of boss size are judged by their own pair of fields in the attack.
    const bool blows = _IsBossSize ? _Attack->BossBlownReaction != AttackParam::BOSS_BLOWN::NONE
                                   : _Attack->BlownReaction != AttackParam::DAMAGE_BLOWN::NONE;
    const bool flinches = _IsBossSize ? _Attack->BossShrinkReaction != AttackParam::BOSS_SHRINK::NONE
                                      : _Attack->ShrinkReaction != AttackParam::DAMAGE_SHRINK::NONE;

    // A blow that no hook handles falls through to the flinch, and from there to OnNoReaction.
    if (_Ctrl.Blown >= _Ctrl.BlownMax && TryReaction(_Ctrl.OnBlown, blows && mayDisturb()))
        return true;
    return TryReaction(_Ctrl.OnShrink, flinches && mayDisturb()) || Call(_Ctrl.OnNoReaction);
}

bool DamageApplication::TryReaction(const DamageCtrl::DAMAGE_CALLBACK_HANDLER& hook, bool isAllowed)
{
    // A hook that is set but not allowed is replaced by OnNoReaction, whose answer then counts. A
    // hook that is not set gives false, and nothing is called.
    return hook && Call(isAllowed ? hook : _Ctrl.OnNoReaction);
}

void DamageApplication::ForceDeathReaction()
{
    // A small body that is already reeling needs no further help to show its death.
    if (!_IsBossSize)
    {
        if (!IsReeling())
            _Character->InsuranceDie();
        return;
    }
    // The flinch is set up only for a unit at rest, but the reaction is requested in either case.
    if (_Unit->ActionType() == ActionParam::ACTION_TYPE::NONE)
        _Character->SetupShrink(_Mine, _Theirs, 1);
    _Ctrl.SetDamageReaction(AttackParam::DAMAGE_REACTION::SHRINK, true);
}

bool DamageApplication::IsReeling() const
{
    const ActionParam::ACTION_TYPE action = _Unit->ActionType();
    return action == ActionParam::ACTION_TYPE::SHRINK || action == ActionParam::ACTION_TYPE::BLOWN;
}

void DamageApplication::ShowTags()
{
    using namespace damage_application;
    const Ref<CharacterBase> character = _Mine.Unit.As<CharacterBase>();
    if (!character)
        return;

    // The sides alternate with the count: 0 gives -1, 1 gives 1, 2 gives -1 again, so the tags of
    // successive hits spread apart.
    const int side = _Ctrl.damageCount++ % 2 == 0 ? -1 : 1;
    const auto angle = static_cast<float>(side * engine::Random::Range(TagAngleMin, TagAngleEnd));
    // The backward direction is first turned by the angle about the vertical axis, then carried
    // over to the hit's normal. Only x and z are passed on, so the tags get a level direction.
    const Vec3 direction = Quat::FromTo(Vec3::Forward, _Mine.HitNormal) * (Quat::Euler(0, angle, 0) * -Vec3::Forward);
    character->DamageDisp({direction.x, direction.z}, TagsWithoutNumber, _Ctrl.isBackAttack, _Ctrl.isWeak,
                          _Ctrl.isCritical);

    // Because of the early return above, these counters rise only for hits on characters.
    if (_Ctrl.isBackAttack)
        ++GameMain::Instance()->BackAttackCount;
    if (_Ctrl.isWeak)
        ++GameMain::Instance()->HitWeakCount;
    _Mine.IsShiningStageCritical = _Ctrl.isShiningStageCritical;
}
