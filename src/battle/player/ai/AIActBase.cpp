/*
 * Scores the use of one skill on one target, so that the battle AI can compare candidates.
 * EvaluateDefault picks an evaluator by the skill's purpose; the evaluators return 0 where the
 * skill would be wasted and otherwise multiply a base by rates from PvPAIParam, in many cases with
 * a random draw. Attack scores also grow with the killer tables and a weakened target, and trap
 * scores build on attack scores. Player, TargetUnit, SkillParam and PvPAIParam are dereferenced
 * unchecked, so they must be set before an evaluator runs.
 */
#include "battle/player/ai/AIActBase.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionCollider.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/SkillRange.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/framework/OmBase.h"
#include "battle/object/framework/OmSetup.h"
#include "battle/player/ai/AIManager.h"
#include "battle/player/ai/PvPAIParam.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"

REFLECT(AIActBase, engine::Object);

namespace ai_act_base
{
using enum SkillEffectID::SKILL_EFFECT;

/// The passives that make a character strong against a race or an element.
template <class Key>
struct Killer
{
    Key Against;
    // Plus and PerUp are alternatives for one key: a character with either or both counts as a
    // single match.
    SkillEffectID::SKILL_EFFECT Plus;
    SkillEffectID::SKILL_EFFECT PerUp;
};

constexpr Killer<RaceID::PL> PlKillerTbl[] = {{RaceID::PL::HUMAN, HUMAN_KILLER_PLUS, HUMAN_KILLER_PERUP},
                                              {RaceID::PL::ELF, ELF_KILLER_PLUS, ELF_KILLER_PERUP},
                                              {RaceID::PL::DWARF, DWARF_KILLER_PLUS, DWARF_KILLER_PERUP}};

constexpr Killer<RaceID::EM> EmKillerTbl[] = {{RaceID::EM::BEAST, BEAST_ATK_PLUS, BEAST_ATK_PERUP},
                                              {RaceID::EM::DRAGON, DRAGON_ATK_PLUS, DRAGON_ATK_PERUP},
                                              {RaceID::EM::SPIRIT, SPIRIT_ATK_PLUS, SPIRIT_ATK_PERUP},
                                              {RaceID::EM::DEMON, DEMON_ATK_PLUS, DEMON_ATK_PERUP},
                                              {RaceID::EM::GOD, GOD_ATK_PLUS, GOD_ATK_PERUP},
                                              {RaceID::EM::DEMI_HUMAN, DEMI_HUMAN_ATK_PLUS, DEMI_HUMAN_ATK_PERUP},
                                              {RaceID::EM::UNDEAD, UNDEAD_ATK_PLUS, UNDEAD_ATK_PERUP},
                                              {RaceID::EM::CRUST, CRUST_ATK_PLUS, CRUST_ATK_PERUP}};

constexpr Killer<ElementID::ELEMENT> EmElemTbl[] = {{ElementID::ELEMENT::FIRE, FIRE_KILLER_PLUS, FIRE_KILLER_PERUP},
                                                    {ElementID::ELEMENT::WATER, WATER_KILLER_PLUS, WATER_KILLER_PERUP},
                                                    {ElementID::ELEMENT::WOOD, WOOD_KILLER_PLUS, WOOD_KILLER_PERUP},
                                                    {ElementID::ELEMENT::LIGHT, LIGHT_KILLER_PLUS, LIGHT_KILLER_PERUP},
                                                    {ElementID::ELEMENT::DARK, DARK_KILLER_PLUS, DARK_KILLER_PERUP}};

constexpr int HighSkillLevel = 3;
constexpr float LowHpRatio = 0.5f;
constexpr float SweepRadius = 0.5f;
// A flat score that ignores mana cost and DemandResult; cures and splashes share it.
constexpr float UrgentScore = 6;
constexpr Vec2 CureRandom{1, 1.1f};

// Counts matching rows, not passives. The tables above list each key once, so the result for them
// is 0 or 1.
template <class Table, class Key>
int CountMatches(const Table& table, Key key, const PassiveParam& passives)
{
    return static_cast<int>(std::ranges::count_if(table, [&](const auto& row) {
        return row.Against == key && (passives.IsExist(row.Plus) || passives.IsExist(row.PerUp));
    }));
}

bool IsLastArenaTurn()
{
    const Ref<GameMain> game = GameMain::Instance();
    // With a PvPEndTurn of 10 this holds only while CurrentTurnCount is 9. Outside the arena it is
    // false.
    return BattleContext::IsCategory(QUEST_CATEGORY::PVP) && game->CurrentTurnCount == game->PvPEndTurn - 1;
}

/// No blow follows any more, so nothing is worth guarding against.
bool IsVeryLastTurn()
{
    return IsLastArenaTurn() && GameMain::Instance()->IsNpcTurn;
}

bool IsOnFire(const UnitBase& unit)
{
    return unit.IsBurning() || unit.IsKokuen();
}
} // namespace ai_act_base

float AIActBase::Draw(Vec2 range) const
{
    return AIManager->Choices.Range(range.x, range.y);
}

bool AIActBase::IsFriend(Ref<UnitBase> unit) const
{
    return std::ranges::count(FriendUnits, unit) > 0;
}

bool AIActBase::IsTauntedByAnother() const
{
    // Without a taunt HateTargetUnit is null and the answer is false, as it is when the taunter is
    // the target itself.
    return Player->HateTargetUnit && Player->HateTargetUnit != TargetUnit;
}

bool AIActBase::IsSelfTarget() const
{
    return TargetUnit == Player;
}

bool AIActBase::IsForbiddenSelfTarget() const
{
    // A skill without range data may be used on its owner.
    return IsSelfTarget() && SkillParam->SkillRangeData && SkillParam->SkillRangeData->NoSelfTarget;
}

float AIActBase::BaseScore() const
{
    // The added 1 keeps a skill that costs no mana above 0, where later factors could not raise
    // it; a cost of 4 gives 5.
    return SkillParam->UseMana + 1.0f;
}

bool AIActBase::CheckRange() const
{
    // The leading :: is needed because the member SkillParam hides the class of the same name.
    const Shared<SkillRangeData> row = ::SkillParam::FindRangeData(SkillParam->SkillId);
    if (!row)
        return false;
    const bool isHighLevel = SkillParam->SkillLevel >= ai_act_base::HighSkillLevel;
    // A skill without an effect has no legendary range, and 0 makes the return below fall back on
    // the plain one.
    const float legendary = SkillParam->EffectId == 0 ? 0 : (isHighLevel ? row->RangeLege3 : row->RangeLege1);
    // At level 3 with Lv1 = 4 and Lv3 = 0, the range stays 4.
    const float plain = isHighLevel && row->Lv3 > 0 ? row->Lv3 : row->Lv1;
    // The comparison is strict, so a target exactly at the range is out of reach.
    return Distance(Player->Position, TargetUnit->Position) < (legendary > 0 ? legendary : plain);
}

float AIActBase::EvaluateDefault()
{
    switch (SkillParam->Purpose)
    {
    case SkillInfo::PURPOSE::ATTACK:
    case SkillInfo::PURPOSE::DEBUFF: return EvaluateDefaultAttack();
    case SkillInfo::PURPOSE::DEFENCE: return EvaluateDefaultDefence();
    case SkillInfo::PURPOSE::HEAL: return EvaluateDefaultHeal();
    case SkillInfo::PURPOSE::BUFF: return EvaluateDefaultBuff();
    case SkillInfo::PURPOSE::TRAP: return EvaluateDefaultTrap();
    case SkillInfo::PURPOSE::HATE: return EvaluateDefaultHate();
    case SkillInfo::PURPOSE::NOUSE: return 0;
    // A purpose without a case above still gets a chance, through a random score.
    default: return EvaluateRandom();
    }
}

float AIActBase::EvaluateDefaultAttack()
{
    if (!CheckRange() || TargetUnit->IsDead || IsPathBlocked())
        return 0;
    if (ai_act_base::IsLastArenaTurn() && SkillParam->SkillRangeData && SkillParam->SkillRangeData->Continue)
        return 0;

    // A plain attack starts from 1 whatever its DemandResult; a skill of 3 mana with a
    // DemandResult of 1 starts from 4.
    float score = SkillParam->IsSkill ? BaseScore() * SkillParam->DemandResult : 1;
    // Every match makes its own draw and the draws multiply: 1.2 and 1.5 together give 1.8.
    for (int matches = CountKillerMatches(); matches > 0; --matches)
        score *= Draw(PvPAIParam->AttackKillerRate);
    if (IsTauntedByAnother())
        score *= PvPAIParam->AttackHateRate;
    return score * LowHpFactor() * Draw(PvPAIParam->AttackRandom);
}

int AIActBase::CountKillerMatches() const
{
    using namespace ai_act_base;
    const PassiveParam& passives = *Player->PassiveParam;
    // Against a PlayerBase only the race passives count; dominance, exorcism and element are left
    // to enemies.
    if (TargetUnit.As<PlayerBase>())
        return CountMatches(PlKillerTbl, TargetUnit->UnitParam->PlRace, passives);
    const Ref<EnemyBase> enemy = TargetUnit.As<EnemyBase>();
    if (!enemy)
        return 0;

    const UnitParam& target = *enemy->UnitParam;
    const bool isDominant = StageCtrl::IsDominantElement(SkillParam->SkillId, SkillParam->SkillLevel,
                                                         GameMain::Instance()->ActivePlayer(), enemy);
    const bool isExorcism = Player->UnitParam->Job == JOB_TYPE::MONK && target.EmRace == RaceID::EM::UNDEAD;
    // The two flags add 0 or 1 each, so the sum reaches at most 4. A monk with UNDEAD_ATK_PLUS
    // gets 2 from an undead target before dominance and element are added.
    return isDominant + isExorcism + CountMatches(EmKillerTbl, target.EmRace, passives) +
           CountMatches(EmElemTbl, target.Element, passives);
}

float AIActBase::LowHpFactor() const
{
    const Ref<EnemyBase> enemy = TargetUnit.As<EnemyBase>();
    // Bosses and targets without a DamageCtrl get the neutral factor 1.
    if (!TargetUnit->DamageCtrl || (enemy && enemy->IsBoss))
        return 1;
    // With an AttackKillDemand of 2, an HP ratio of 0.2 gives (0.5 - 0.2) * 2 + 1 = 1.6. The max
    // with 0 keeps the factor at 1 for targets at half HP or more.
    return std::max(ai_act_base::LowHpRatio - TargetUnit->DamageCtrl->HPRatio(), 0.0f) * PvPAIParam->AttackKillDemand +
           1;
}

// Spells and arrows fly over what stands in the way.
bool AIActBase::IsPathBlocked() const
{
    const bool isMagic = SkillParam->MasterDataActiveSkill && SkillParam->MasterDataActiveSkill->magic_flag != 0;
    if (isMagic || SkillParam->Job == JOB_TYPE::ARCHER)
        return false;
    const Ref<OmBase> obstacle =
        CollisionCollider::Instance()
            ->CheckThrough(Player->Position, TargetUnit->Position, ai_act_base::SweepRadius, Player, nullptr)
            .As<OmBase>();
    // Only an unbreakable OmBase blocks. A breakable one, or a hit on something that is not an
    // OmBase, leaves the path open.
    return obstacle && obstacle->OmSetup()->UnBreakable;
}

float AIActBase::EvaluateDefaultDefence()
{
    // The same skill running at another level does not count as already up.
    const bool isAlreadyUp = std::ranges::any_of(Player->ShlSkillCtrlList, [this](const Ref<ShlSkillCtrl>& running) {
        return running && running->SkillId == SkillParam->SkillId && running->SkillLevel == SkillParam->SkillLevel;
    });
    if (isAlreadyUp || ai_act_base::IsVeryLastTurn())
        return 0;
    const Ref<EnemyBase> enemy = TargetUnit.As<EnemyBase>();
    // The null check comes first, so a target that is no enemy skips the element lookup and keeps
    // the rate 1.
    const bool isDominant =
        enemy && StageCtrl::IsDominantElement(SkillParam->SkillId, SkillParam->SkillLevel, Player, enemy);
    return BaseScore() * (isDominant ? PvPAIParam->DefendElementRate : 1) * SkillParam->DemandResult;
}

float AIActBase::EvaluateDefaultHeal()
{
    if (TargetUnit->IsDead || IsForbiddenSelfTarget() || ai_act_base::IsVeryLastTurn())
        return 0;
    // A target at full HP has lost 0, which makes the whole score 0; at a ratio of 0.25 it has
    // lost 0.75. Mana cost plays no part here.
    const float lost = 1 - TargetUnit->DamageCtrl->HPRatio();
    return PvPAIParam->HealRate * lost * Draw(PvPAIParam->HealRandom) * SkillParam->DemandResult;
}

float AIActBase::EvaluateDefaultBuff()
{
    if (TargetUnit->IsDead || IsForbiddenSelfTarget() || HasTargetActedInLastTurn())
        return 0;
    return BaseScore() * Draw(PvPAIParam->AttackRandom) * SkillParam->DemandResult;
}

// On the last arena turn a buff is wasted on an ally with no action left. This tells such allies
// by comparing their order with the caster's, within the side whose turn it is.
bool AIActBase::HasTargetActedInLastTurn() const
{
    const Ref<PlayerBase> ally = TargetUnit.As<PlayerBase>();
    if (!ally || !ai_act_base::IsLastArenaTurn())
        return false;
    const Ref<GameMain> game = GameMain::Instance();
    // The <= takes in the caster itself. For a caster of order 1, allies 0 and 1 are done, while
    // ally 2 can still use the buff.
    return (game->IsPlayerTurn && Player->IsPlayer && ally->IsPlayer && ally->PlayerOrder <= Player->PlayerOrder) ||
           (game->IsNpcTurn && Player->IsNpc && ally->IsNpc && ally->NpcOrder <= Player->NpcOrder);
}

float AIActBase::EvaluateDefaultTrap()
{
    const Ref<EnemyBase> enemy = TargetUnit.As<EnemyBase>();
    // A 0 from the attack score, for range, a dead target or a blocked path, stays 0 here.
    return EvaluateDefaultAttack() * (enemy && enemy->IsBossSize() ? PvPAIParam->TrapBossRate : 1);
}

float AIActBase::EvaluateDefaultHate()
{
    // A target that already hates this character gains nothing from another taunt.
    if (TargetUnit->IsDead || TargetUnit->HateTargetUnit == Player || ai_act_base::IsVeryLastTurn())
        return 0;
    return BaseScore() * Draw(PvPAIParam->HateRandomRate) * SkillParam->DemandResult;
}

float AIActBase::EvaluateRandom()
{
    // Truncation leaves whole multiples of the base: a draw of 1.4 counts as 1, and one of 0.9
    // drops the score to 0.
    return BaseScore() * std::trunc(Draw(PvPAIParam->RandomRandomRate));
}

float AIActBase::EvaluateCure()
{
    using namespace ai_act_base;
    // A target outside FriendUnits becomes null here and scores 0.
    const Ref<CharacterBase> ally = IsFriend(TargetUnit) ? TargetUnit.As<CharacterBase>() : nullptr;
    if (!ally || ally->IsDead || IsForbiddenSelfTarget())
        return 0;
    const bool isAiling = IsOnFire(*ally) || ally->IsStun() || ally->IsFreeze() || ally->IsPoison() ||
                          ally->IsSpiderweb() || ally->IsDeadlyPoison() || ally->IsGravityControl();
    // One ailment is enough and more add nothing; the score lies between about 6 and 6.6.
    return isAiling ? UrgentScore * Draw(CureRandom) : 0;
}

float AIActBase::EvaluateSplash(float range, int count)
{
    using enum UnitManager::MOVE_LINE;
    // Distance is measured from the character, not from the target.
    const auto isNear = [&](const Ref<UnitBase>& unit) { return Distance(unit->Position, Player->Position) < range; };
    auto fires = std::ranges::count_if(FriendUnits,
                                       [&](const auto& ally) { return ai_act_base::IsOnFire(*ally) && isNear(ally); });
    // Shell lines of both sides are searched, since ParentUnit and not the line decides whether a
    // shell is hostile.
    for (const auto line :
         {ENEMY_SHELL, ENEMY_SHELL_SUB, ENEMY_SHELL_SUB2, PLAYER_SHELL, PLAYER_SHELL_SUB, PLAYER_SHELL_SUB2})
    {
        fires += std::ranges::count_if(UnitManager::Instance()->UnitsOf(line), [&](const Ref<UnitBase>& unit) {
            const Ref<ShlBase> shell = unit.As<ShlBase>();
            return shell && shell->CheckFlag(ShlBase::SPLASHABLE) && !IsFriend(shell->ParentUnit) && isNear(unit);
        });
    }
    // Allies and shells share one count: with a count of 2, one burning ally and one hostile shell
    // suffice. Further fires do not raise the score.
    return TargetUnit->IsDead || fires < count ? 0 : ai_act_base::UrgentScore;
}
