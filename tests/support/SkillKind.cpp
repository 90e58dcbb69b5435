#include "support/SkillKind.h"

#include "battle/player/skill/SkillParam.h"
#include "masterdata/tables/SkillTables.h"

#include <set>

namespace support
{
namespace
{
/// Skills whose effect is mana that they bring to the caster's allies.
const std::set<int> GivesMana{SkillInfo::EDEN};
} // namespace

SkillRecords RecordsOf(const SkillParam& skill)
{
    const auto& row = *skill.MasterDataActiveSkill;
    return {.Skill = skill.SkillId,
            .IsDefence = skill.SkillInfo && skill.SkillInfo->IsDefenceSkill,
            .AIAction = skill.AIAction,
            .Purpose = skill.Purpose,
            .EffectId = row.effect_id,
            .HasPower = row.power_rate != 0 || row.magic_rate != 0};
}

Kind KindOf(const SkillRecords& skill)
{
    // The echo song's effect is the skill that it plays again, which in the sweeps is a fire ball.
    if (skill.Skill == SkillInfo::YAMABIKO_NO_UTA)
        return Kind::DAMAGE;
    if (skill.IsDefence)
        return Kind::STANCE;
    if (skill.Skill == SkillInfo::RESCUE_ANCHOR)
        return Kind::HAUL;
    // Perfect Service's first serving is a cure; the buffs of the next two come from its tuning, not its row.
    if (skill.Skill == SkillInfo::PERFECT_SERVICE)
        return Kind::CURE;
    if (GivesMana.contains(skill.Skill))
        return Kind::MANA;
    if (skill.AIAction == "AIActCure")
        return Kind::CURE;
    if (skill.Purpose == SkillInfo::PURPOSE::HEAL)
        return Kind::HEAL;
    if (skill.EffectId != 0)
        return Kind::BUFF;
    return skill.HasPower ? Kind::DAMAGE : Kind::SELF_BUFF;
}

bool HelpsAnAlly(Kind kind)
{
    return kind == Kind::HEAL || kind == Kind::CURE || kind == Kind::BUFF || kind == Kind::MANA || kind == Kind::HAUL;
}

} // namespace support
