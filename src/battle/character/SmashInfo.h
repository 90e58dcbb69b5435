#pragma once

#include "battle/framework/records/SkillInfo.h"
#include "battle/framework/records/UnitSetup.h"
#include "core/Core.h"

/// How a job smashes: the flow of the swing and the test that starts it.
class SmashInfo : public engine::Asset
{
public:
    enum class CHECK_TYPE
    {
        NORMAL,
        RANGE,
    };

    Shared<SorvaneLibrary::FsmFlow> Fsm;
    CHECK_TYPE CheckType = CHECK_TYPE::NORMAL;
};

/// The root asset of a smash's bundle.
class SmashBundle : public UnitBundle
{
public:
    Shared<::SmashInfo> SmashInfo;
};

/// One of a player's two smashes, the normal and the boosted one.
class SmashParam
{
public:
    /// Not called yet: a skill record that is reused or copied would call these.
    void Clear() { SmashInfo = nullptr; }
    void Copy(const SmashParam& source) { SmashInfo = source.SmashInfo; }

    SkillInfo::SKILL_ID SkillId = SkillInfo::NONE;
    Shared<::SmashInfo> SmashInfo;
};
