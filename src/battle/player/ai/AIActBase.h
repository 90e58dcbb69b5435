#pragma once

#include "core/Core.h"

#include <vector>

class AIManager;
class EnemyBase;
class PlayerBase;
class PvPAIParam;
class SkillParam;
class UnitBase;

/// One candidate of the battle AI, the use of a skill slot on a target, and the evaluations that score it.
class AIActBase : public engine::Object
{
public:
    /// The candidate's worth; 0 or less means that it is never taken.
    virtual float Evaluate() = 0;

    Ref<::AIManager> AIManager;
    Shared<::PvPAIParam> PvPAIParam;
    Ref<PlayerBase> Player;
    Shared<::SkillParam> SkillParam;
    Ref<UnitBase> TargetUnit;
    std::vector<Ref<UnitBase>> TargetUnits;
    std::vector<Ref<UnitBase>> FriendUnits;
    Vec3 FlickDir;
    float FlickLevel = 0;
    float Score = 0;

    bool IsFriend(Ref<UnitBase> unit) const;

protected:
    /// Scores by the skill's purpose.
    float EvaluateDefault();
    float EvaluateDefaultAttack();
    float EvaluateDefaultDefence();
    float EvaluateDefaultHeal();
    float EvaluateDefaultBuff();
    float EvaluateDefaultTrap();
    float EvaluateDefaultHate();
    float EvaluateRandom();
    float EvaluateCure();
    /// Scores putting out at least `count` burning allies and hostile fires within `range`.
    float EvaluateSplash(float range, int count);
    bool CheckRange() const;

    /// A random factor for a score, from the choices of the character that thinks.
    float Draw(Vec2 range) const;
    bool IsTauntedByAnother() const;
    bool IsSelfTarget() const;

private:
    float BaseScore() const;
    bool IsForbiddenSelfTarget() const;
    int CountKillerMatches() const;
    float LowHpFactor() const;
    bool IsPathBlocked() const;
    bool HasTargetActedInLastTurn() const;
};
