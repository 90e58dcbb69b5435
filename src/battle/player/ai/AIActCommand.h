#pragma once

#include "battle/player/ai/AIActBase.h"
#include "battle/player/ai/PvpAiCommand.h"

/// Scores by the arena tactic of the character, in place of the skill's own evaluator.
class AIActCommand : public AIActBase
{
public:
    float Evaluate() override;
    int GetFriendAliveNum() const;

private:
    float ScoreBy(PVP_AI_COMMAND command);
    float ScoreForNeighbour(int step);
    float PreferredScore() const;
    Ref<UnitBase> PreferredTarget(PVP_AI_COMMAND command) const;
    /// The nearest living ally before (-1) or after (+1) the character in turn order.
    Ref<UnitBase> Neighbour(int step) const;
};
