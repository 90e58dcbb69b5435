#pragma once
// A rally shell that sends the ally it reaches charging at its caster's target, with the caster's skill lent to it.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/act/GenericShlActs.h"
#include "engine/object/Serialization.h"

/// Each ally that it reaches is put into the sub action `State` of its job's flow, aimed at the caster's target
/// point; it stops `float0` short of it on its own side, takes the caster's target and, when the caster is a party
/// member, borrows the caster's skill at the shell's level.
template <SkillInfo::SKILL_ID Skill>
class ShlActLentCharge : public ShlActBuff
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        constexpr float ChargeFlickLevel = 0.5f;
        const bool result = ShlActBuff::OnBuff(mine, other);
        const Ref<PlayerBase> ally = other.Unit.As<PlayerBase>();
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        if (!ally || !caster || (ally->InstantFlag & CharacterBase::CANNOT_DAIGOUREI) != 0)
            return result;

        const Vec3 goal = caster->TargetPos;
        ally->SetSubAction(PlayerBase::JOB, (goal - ally->Position).Normalized(), ChargeFlickLevel, State());
        ally->TargetPos = goal + (ally->Position - goal).Normalized() * ActParam->float0;
        ally->SetTargetUnit(caster->TargetUnit());
        if (const Ref<PlayerBase> leader = caster.As<PlayerBase>())
        {
            const int level = Shl()->Level;
            ally->SkillIdTmp = Skill;
            ally->SkillTmp = leader->GetSkillInfo(Skill, level);
            const Shared<::SkillParam> lent = leader->GetSkillParam(Skill, level);
            ally->SkillParamTmp = lent ? engine::DeepCopy(lent) : nullptr;
        }
        return result;
    }

protected:
    virtual const char* State() const = 0;
};
