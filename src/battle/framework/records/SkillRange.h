#pragma once

#include "battle/framework/records/SkillInfo.h"
#include "core/Table.h"

/// How far one skill reaches and what the battle AI uses it for.
struct SkillRangeData : TableData
{
    SkillInfo::SKILL_ID SkillID = SkillInfo::NONE;
    float Lv1 = 0;
    float Lv3 = 0;
    float RangeLege1 = 0;
    float RangeLege3 = 0;
    bool NoSelfTarget = false;
    bool Continue = false;
    std::string AIAction;
    SkillInfo::PURPOSE Purpose = SkillInfo::PURPOSE::ATTACK;
    SkillInfo::COMMAND Command = SkillInfo::COMMAND::OFFENCE;
};

/// The range rows of all skills.
class SkillRange : public Table<SkillRangeData>
{
};

/// A skill's AI tuning asset.
class SkillAIParam : public engine::Asset
{
};
