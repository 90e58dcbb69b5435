// The joint charge, which sends every ally that its buff shape reaches charging at its caster's target.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/shell/act/GenericShlActs.h"
#include "engine/object/Serialization.h"

/// Each ally that it reaches charges at the caster's target point, stopping float0 short of it on its own side, with
/// the caster's target and, for that charge, the caster's Sonic Assault.
class ShlActDaitotsugeki : public ShlActBuff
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
        ally->SetSubAction(PlayerBase::JOB, (goal - ally->Position).Normalized(), ChargeFlickLevel, "Daitotsugeki");
        ally->TargetPos = goal + (ally->Position - goal).Normalized() * ActParam->float0;
        ally->SetTargetUnit(caster->TargetUnit());
        if (const Ref<PlayerBase> leader = caster.As<PlayerBase>())
        {
            const int level = Shl()->Level;
            ally->SkillIdTmp = SkillInfo::SONIC_ASSAULT;
            ally->SkillTmp = leader->GetSkillInfo(SkillInfo::SONIC_ASSAULT, level);
            const Shared<::SkillParam> lent = leader->GetSkillParam(SkillInfo::SONIC_ASSAULT, level);
            ally->SkillParamTmp = lent ? engine::DeepCopy(lent) : nullptr;
        }
        return result;
    }
};

REFLECT(ShlActDaitotsugeki, ShlActBuff);
