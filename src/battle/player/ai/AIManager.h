#pragma once

#include "battle/player/ai/PvpAiCommand.h"
#include "core/Core.h"
#include "core/RandomExt.h"

#include <vector>

class AIActBase;
class PlayerBase;
class PvPAIParam;
class SkillParam;
class UnitBase;

/// What the computer does with a turn.
struct AIResult
{
    int SkillIndex = 0;
    Vec3 FlickDir;
    float FlickLevel = 0;
};

/// Plays a character's turn: scores every usable skill on every target and takes the best.
class AIManager : public engine::Component
{
public:
    AIResult ExecuteAI();
    /// Draws whether the skill is considered in this turn.
    void CalcDemand(SkillParam& skill);
    /// Adds a slot's candidates; `evaluator` overrides the skill's own.
    void AddSkillAI(int slot, const engine::ClassInfo* evaluator);
    void AddAI(Shared<SkillParam> skill, const std::vector<Ref<UnitBase>>& targets, const engine::ClassInfo* evaluator);

    Ref<PlayerBase> Player;
    std::vector<Shared<AIActBase>> AIActList;
    PVP_SELECTED_SKILL PvPSelectedSkill = PVP_SELECTED_SKILL::NONE;
    PVP_AI_COMMAND PvPAICommand = PVP_AI_COMMAND::NONE;
    Shared<::PvPAIParam> PvPAIParam;
    /// What the choices draw from, seeded anew for each turn.
    ::RandomExt Choices{0};

private:
    void SeedChoices();
    void BuildCandidates();
    AIResult Take(const AIActBase& winner);
    AIResult FallBack();
    Vec3 DirectionTo(Ref<UnitBase> unit) const;
    Vec3 AwayFromFriends() const;
};
