/*
 * Scores a candidate by the tactic held in AIManager->PvPAICommand. Evaluate drops targets out of
 * range, then ScoreBy favours one picked target, falls back on the skill's default evaluation or
 * returns a fixed score. Tactics about HP, distance or neighbours read SkillRangeData unchecked,
 * so it must be set for them.
 */
#include "battle/player/ai/AIActCommand.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/records/SkillRange.h"
#include "battle/player/ai/AIManager.h"
#include "battle/player/ai/PvPAIParam.h"
#include "battle/player/skill/SkillParam.h"

REFLECT(AIActCommand, AIActBase);

float AIActCommand::Evaluate()
{
    if (!CheckRange())
        return 0;
    // Only attacks are scaled for a taunt; other purposes keep their score.
    const bool isDistracted = SkillParam->Purpose == SkillInfo::PURPOSE::ATTACK && IsTauntedByAnother();
    return ScoreBy(AIManager->PvPAICommand) * (isDistracted ? PvPAIParam->AttackHateRate : 1);
}

int AIActCommand::GetFriendAliveNum() const
{
    return static_cast<int>(
        std::ranges::count_if(FriendUnits, [](const Ref<UnitBase>& unit) { return !unit->IsDead; }));
}

float AIActCommand::ScoreBy(PVP_AI_COMMAND command)
{
    switch (command)
    {
    case PVP_AI_COMMAND::LOW_HP:
    case PVP_AI_COMMAND::HIGH_HP:
    case PVP_AI_COMMAND::NEAR:
    case PVP_AI_COMMAND::FAR:
        if (SkillParam->SkillRangeData->Command != SkillInfo::COMMAND::OFFENCE)
            return EvaluateDefault();
        // Other targets keep a score of 1, so they remain possible choices.
        return PreferredTarget(command) == TargetUnit ? PreferredScore() : 1;
    case PVP_AI_COMMAND::SAME_AS_PREV:
    case PVP_AI_COMMAND::SAME_AS_NEXT: return 0;
    case PVP_AI_COMMAND::PREV_PLAYER: return ScoreForNeighbour(-1);
    case PVP_AI_COMMAND::NEXT_PLAYER: return ScoreForNeighbour(+1);
    default: return 1;
    }
}

float AIActCommand::ScoreForNeighbour(int step)
{
    // Defensive skills go to the neighbour alone; the rest are scored by default, and only on
    // targets that are not friends.
    if (SkillParam->SkillRangeData->Command == SkillInfo::COMMAND::DEFENCE)
        return Neighbour(step) == TargetUnit ? PreferredScore() : 0;
    return IsFriend(TargetUnit) ? 0 : EvaluateDefault();
}

float AIActCommand::PreferredScore() const
{
    return Draw(PvPAIParam->AttackRandom) * (SkillParam->IsSkill ? PvPAIParam->CommandSkillRate : 1);
}

Ref<UnitBase> AIActCommand::PreferredTarget(PVP_AI_COMMAND command) const
{
    const bool goesByHp = command == PVP_AI_COMMAND::LOW_HP || command == PVP_AI_COMMAND::HIGH_HP;
    // The sign turns every tactic into a search for the maximum: for LOW_HP, 30 and 80 become -30
    // and -80, and -30 wins.
    const double sign = command == PVP_AI_COMMAND::LOW_HP || command == PVP_AI_COMMAND::NEAR ? -1 : 1;
    Ref<UnitBase> best;
    double bestValue = 0;
    for (const Ref<UnitBase>& unit : TargetUnits)
    {
        // The character is skipped by distance, as its own 0 would always be nearest.
        if (goesByHp ? !unit->DamageCtrl : unit == Player)
            continue;
        const double value = sign * (goesByHp ? static_cast<double>(unit->DamageCtrl->HP())
                                              : Distance(unit->Position, Player->Position));
        // Testing best first lets a negative value replace the initial 0. On a tie the earlier
        // unit stays.
        if (!best || value > bestValue)
        {
            best = unit;
            bestValue = value;
        }
    }
    return best;
}

Ref<UnitBase> AIActCommand::Neighbour(int step) const
{
    if (GetFriendAliveNum() < 2)
        return nullptr;
    const int size = static_cast<int>(FriendUnits.size());
    const int order = Player->IsPlayer ? Player->PlayerOrder : Player->NpcOrder;
    // Adding size keeps the index from going negative: order 0 of 3 with step -1 visits 2, then 1.
    // Stopping before size leaves out the character's own slot, provided that FriendUnits is in
    // turn order.
    for (int distance = 1; distance < size; ++distance)
        if (const Ref<UnitBase>& ally = FriendUnits[(order + size + step * distance) % size]; !ally->IsDead)
            return ally;
    return nullptr;
}
