/*
 * Scores one candidate, a skill aimed at one target, for the battle AI. AIManager fills in the
 * caster, the skill, the target and the weights before it calls Evaluate, so the methods here read
 * those fields instead of taking arguments. They start from the base class's scores and bend them
 * by what they find on the field. The highest score wins, but only if it is above zero, so
 * returning 0 is how an evaluator rules its candidate out.
 */
#include "battle/player/ai/AIEvaluators.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/player/ai/PvPAIParam.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/support/ShlSkillCtrl.h"

REFLECT(AIActDefault, AIActBase);
REFLECT(AIActCure, AIActBase);
REFLECT(AIActGisei, AIActBase);
REFLECT(AIActFireHydra, AIActBase);
REFLECT(AIActSplashPress, AIActBase);
REFLECT(AIActHeal, AIActBase);
REFLECT(AIActAntiUndead, AIActBase);
REFLECT(AIActBerserker, AIActBase);
REFLECT(AIActPowerUp, AIActBase);
REFLECT(AIActIronMaiden, AIActBase);
REFLECT(AIActDangerouswitch, AIActBase);
REFLECT(AIActYamabiko, AIActBase);

namespace ai_evaluators
{
using Line = UnitManager::MOVE_LINE;

UnitList UnitsOfClass(Line line, std::string_view className)
{
    const engine::ClassInfo* wanted = engine::FindClass(className);
    UnitList units = UnitManager::Instance()->UnitsOf(line);
    // A class name that is not found empties the list rather than letting the whole line through,
    // so callers then count nothing.
    std::erase_if(units, [wanted](const Ref<UnitBase>& unit) {
        return !wanted || !unit || !engine::ClassOf(*unit).IsA(*wanted);
    });
    return units;
}

bool HasBuff(const UnitBase& unit)
{
    return unit.BuffManager && unit.BuffManager->GetBuffCount() >= 1;
}

float BuffRateOf(JOB_TYPE job, const PvPAIParam& rates)
{
    switch (job)
    {
    case JOB_TYPE::FENCER: return rates.BuffJobRateFencer;
    case JOB_TYPE::KNIGHT: return rates.BuffJobRateKnight;
    case JOB_TYPE::WARIER: return rates.BuffJobRateWarrior;
    case JOB_TYPE::MAGICIAN: return rates.BuffJobRateMagician;
    case JOB_TYPE::MONK: return rates.BuffJobRateMonk;
    case JOB_TYPE::ARCHER: return rates.BuffJobRateArcher;
    case JOB_TYPE::THIEF: return rates.BuffJobRateThief;
    // A job without a weight gets the neutral factor and keeps its score.
    default: return 1;
    }
}
} // namespace ai_evaluators

float AIActDefault::Evaluate()
{
    return EvaluateDefault();
}

float AIActCure::Evaluate()
{
    return EvaluateCure();
}

float AIActGisei::Evaluate()
{
    return EvaluateDefault() / 2;
}

float AIActFireHydra::Evaluate()
{
    constexpr float Range = 6;
    return EvaluateSplash(Range, 1);
}

float AIActSplashPress::Evaluate()
{
    constexpr float Range = 20;
    constexpr int ManyFires = 5;
    const float attack = EvaluateDefault();
    // The splash score can only raise the result: few fires never make the skill worth less than
    // its plain attack.
    return std::max(attack, EvaluateSplash(Range, ManyFires));
}

float AIActHeal::Evaluate()
{
    const bool alsoCures = Player->PassiveParam->IsExist(SkillEffectID::HEAL_BALL_LEGE1) ||
                           SkillParam->SkillId == SkillInfo::PERFECT_SERVICE ||
                           SkillParam->SkillId == SkillInfo::IYASHI_NO_CHOU_MARYOKU;
    const float heal = EvaluateDefault();
    // The better of the two uses counts, not their sum: a heal of 3 and a cure of 5 give 5.
    return std::max(heal, alsoCures ? EvaluateCure() : 0);
}

float AIActAntiUndead::Evaluate()
{
    constexpr float AlreadyBuffedRate = 0.2f;
    const bool facesUndead = std::ranges::any_of(Player->TargetableEnemyUnits(), [](const Ref<UnitBase>& unit) {
        // The cast comes first because a foe may be something other than an EnemyBase, and such a
        // foe does not count as undead.
        return unit.As<EnemyBase>() && unit->UnitParam->EmRace == RaceID::EM::UNDEAD;
    });
    // Any buff on the target, not just this one, cuts the score to a fifth: 10 becomes 2.
    return facesUndead ? EvaluateDefault() * (ai_evaluators::HasBuff(*TargetUnit) ? AlreadyBuffedRate : 1) : 0;
}

float AIActBerserker::Evaluate()
{
    constexpr float Eagerness = 1.5f;
    const bool isRunning = std::ranges::any_of(Player->ShlSkillCtrlList, [](const Ref<ShlSkillCtrl>& running) {
        return running && running->SkillId == SkillInfo::BERSERKER;
    });
    return IsSelfTarget() && !isRunning ? EvaluateDefaultBuff() * Eagerness : 0;
}

float AIActPowerUp::Evaluate()
{
    const float score = EvaluateDefaultBuff();
    // The job's weight and the draw apply only to a player who carries no buff yet; all other
    // targets keep the plain score. With a score of 10, a job rate of 1.2 and a draw of 0.5, an
    // unbuffed player gets 6.
    if (!TargetUnit.As<PlayerBase>() || ai_evaluators::HasBuff(*TargetUnit))
        return score;
    return score * ai_evaluators::BuffRateOf(TargetUnit->UnitParam->Job, *PvPAIParam) *
           Draw(PvPAIParam->BuffRandomRate);
}

float AIActIronMaiden::Evaluate()
{
    using namespace ai_evaluators;
    // Only traps on the caster's own side are looked through, and NPCs keep theirs in a separate
    // line.
    for (const Ref<UnitBase>& trap :
         UnitsOfClass(Player->IsNpc ? Line::NPC_SHELL_SUB : Line::PLAYER_SHELL_SUB, "ShlIronMaiden"))
        if (trap.As<ShlBase>()->AttachUnit == TargetUnit)
            return 0;
    return EvaluateDefault();
}

float AIActDangerouswitch::Evaluate()
{
    using namespace ai_evaluators;
    constexpr size_t BombWorth = 2;
    // The target plays no part in the count. Three Om0600 and two bombers give 3 + 2 * 2 = 7
    // before the draw; an empty arena gives 0, so the skill is not cast.
    size_t worth = UnitsOfClass(Line::OM, "Om0600").size();
    for (const Line line : {Line::PLAYER_SHELL, Line::NPC_SHELL, Line::ENEMY_SHELL})
        worth += BombWorth * UnitsOfClass(line, "ShlBomberBase").size();
    return static_cast<float>(worth) * Draw(PvPAIParam->AttackRandom);
}

float AIActYamabiko::Evaluate()
{
    const SkillInfo::SKILL_ID last = Player->PreSelectedSkillId;
    return last == SkillInfo::NONE || last == SkillInfo::YAMABIKO_NO_UTA ? 0 : EvaluateDefault();
}
