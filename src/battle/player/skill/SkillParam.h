#pragma once

#include "battle/framework/records/SkillInfo.h"
#include "core/Core.h"
#include "masterdata/enums/JobType.h"
#include "masterdata/enums/RaceID.h"
#include "masterdata/tables/SkillTables.h"

namespace SorvaneLibrary
{
class Fsm;
}
class CharacterBase;
class EnemyBase;
class PlayerBase;
class UnitBase;
struct SkillRangeData;

/// One skill slot of a character; a skill that keeps state over turns derives its own record from it.
class SkillParam : public engine::Object
{
public:
    /// The skill's row of the battle's range table, if it has one.
    static Shared<::SkillRangeData> FindRangeData(int skillId);

    /// Forgets the skill; the AI's scratch values stay.
    void Clear();

    virtual void Init() {}
    virtual void Move() {}
    virtual void MoveSecond() {}
    virtual void MoveAfter() {}
    virtual void Final() {}
    /// Runs at every launch of the skill.
    virtual void OnSkillExecuted() {}

    /// The owner as each kind; empty when it is of another kind.
    Ref<CharacterBase> Character() const;
    Ref<PlayerBase> Player() const;

    ::SkillInfo::SKILL_ID SkillId = ::SkillInfo::NONE;
    int SkillLevel = 1;
    std::string SkillName;
    bool IsSkill = false; ///< False for the job's plain flick attack.
    int IconId = 0;
    Shared<::SkillInfo> SkillInfo;
    Ref<SorvaneLibrary::Fsm> Fsm;
    int UseHp = 0;
    int UseMana = 0;
    bool IsSkillUnusable = false; ///< Set anew every frame by whatever locks the skill.
    ElementID::ELEMENT Element = ElementID::ELEMENT::NONE;
    int EffectId = 0;
    int EffectValue = 0;
    int TurnNum = 0;
    int CountNum = 0;
    float Range = 0;
    std::string AIAction; ///< The class that scores the skill for the battle AI.
    float Laziness = 0;
    float Demand = 0;
    float DemandResult = 0;
    ::SkillInfo::PURPOSE Purpose = ::SkillInfo::PURPOSE::ATTACK;
    ::SkillInfo::PHYSICAL_TYPE PhysicalType = ::SkillInfo::PHYSICAL_TYPE::PHYSICAL;
    float KnockDown = 0;
    JOB_TYPE Job = JOB_TYPE::NONE;
    RaceID::PL PlRace = RaceID::PL::NONE;
    RaceID::EM EmRace = RaceID::EM::NONE;
    Shared<::SkillRangeData> SkillRangeData;
    Shared<::MasterDataNormalSkill::DataFormat> MasterDataNormalSkill;
    Shared<::MasterDataActiveSkill::DataFormat> MasterDataActiveSkill;
    Ref<UnitBase> Unit;
};
