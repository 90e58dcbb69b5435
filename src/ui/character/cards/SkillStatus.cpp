/*
 * Fills a skill row from master data and, for an owned character, works in what the equipment does
 * to the skill. Both SetSkill overloads of SkillStatus send an empty skill to ClearSkill;
 * otherwise ShowSkill writes the texts and ApplyColors tints them. ApplyColors also runs when no
 * master row is found, then with no equipment effect. SkillStatusAnimation uses only the shared
 * basics, without equipment or tints.
 */
#include "ui/character/cards/SkillStatus.h"

#include "engine/animation/Animator.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataUser.h"

REFLECT(SkillRowBase, engine::Component, OPTIONAL_FIELDS(Face, Manas, Name, Desc));
REFLECT(SkillStatus, SkillRowBase, OPTIONAL_FIELDS(LegendaryDesc, Level, LevelLabel),
        FIELDS(LevelColor, LegendaryColor, NormalHeight, LegendaryHeight, IsSkillUnReleased));
REFLECT(SkillStatusAnimation, SkillRowBase, OPTIONAL_FIELDS(SetSkillAnimation));

namespace skill_status
{
constexpr int LegendLowersMana = 1;
constexpr float NormalDescHeight = 82;
constexpr float LegendaryDescHeight = 164;
} // namespace skill_status

void SkillRowBase::ShowBasics(int iconId, int mana, const std::string& name, const std::string& description)
{
    parts::SetSprite(Face, [&] { return IconHolderSystem::Instance()->Skill->GetIcon(iconId); });
    parts::ShowFirst(Manas, mana);
    parts::SetText(Name, name);
    parts::SetText(Desc, description);
}

void SkillStatus::ClearSkill()
{
    ShowBasics(0, 0, "", "");
    parts::SetAll("", Level, LevelLabel, LegendaryDesc);
}

void SkillStatus::SetSkill(const UserDataActiveSkill& skill, const UserDataEquipments& equipments)
{
    if (skill.skill_id == 0)
        return ClearSkill();

    EquipmentEffect effect;
    if (const auto row = MasterDataSystem::Instance()->ActiveSkillData().GetData(skill.skill_id))
    {
        // The braces fill IsStrong first and Legend second, in the order in which EquipmentEffect
        // declares them.
        effect = {UserDataUser::SetEquipmentPassiveStrongSkill(equipments, *row),
                  UserDataUser::SetEquipmentPassiveSkill(equipments, *row)};
        ShowSkill(*row, effect);
    }
    ApplyColors(effect);
}

void SkillStatus::SetSkill(const Shared<MasterDataActiveSkillRow>& skill)
{
    if (!skill)
        return ClearSkill();
    ShowSkill(*skill, {});
    ApplyColors({});
}

void SkillStatus::SetFaceColor(engine::Color color)
{
    parts::SetColor(Face, color);
}

void SkillStatus::ShowSkill(const MasterDataActiveSkillRow& skill, EquipmentEffect effect)
{
    // The next level of a skill is a row of its own at the following id: a strengthened skill 101
    // takes its description from row 102. Without such a row it keeps its own description, though
    // the level shown still rises by one.
    const auto stronger =
        effect.IsStrong ? MasterDataSystem::Instance()->ActiveSkillData().GetData(skill.id + 1) : nullptr;
    // Only the value 1 lowers the cost: a skill of 3 mana shows 2, while with Legend at 0 or above
    // 1 it still shows 3.
    const int mana = skill.use_mana - (effect.Legend == skill_status::LegendLowersMana ? 1 : 0);
    ShowBasics(skill.icon_id, mana, skill.name, stronger ? stronger->description : skill.description);
    if (LegendaryDesc)
        ShowLegendaryEffect(effect.Legend);
    parts::SetNumber(Level, skill.level + (effect.IsStrong ? 1 : 0));
    parts::SetText(LevelLabel, "Lv");
}

void SkillStatus::ShowLegendaryEffect(int legend)
{
    using namespace skill_status;
    // 0 and 1 carry no passive skill, so only higher values are looked up as row ids.
    const auto passive =
        legend > LegendLowersMana ? MasterDataSystem::Instance()->PassiveSkillData().GetData(legend) : nullptr;
    LegendaryDesc->SetText(passive ? "【覚醒効果】" + passive->description : "");
    // Both heights are set in either case, so a row that was tall for its last skill shrinks
    // again.
    GetComponent<engine::UiRect>()->SetHeight(passive ? LegendaryHeight : NormalHeight);
    if (Desc)
        Desc->GetRect()->SetHeight(passive ? LegendaryDescHeight : NormalDescHeight);
}

void SkillStatus::ApplyColors(EquipmentEffect effect)
{
    // The layout's colours are read on the first call only. Later the texts may already be orange
    // or grey, and reading them again would make that tint the normal colour.
    if (!std::exchange(_IsColorSet, true))
    {
        NameColor = Name ? Name->Color : engine::Color::White;
        DescColor = Desc ? Desc->Color : engine::Color::White;
    }
    // A raised value wins over the grey of an unreleased skill.
    const auto colorOf = [this](engine::Color normal, bool isRaised) {
        return isRaised ? LegendaryColor : (IsSkillUnReleased ? engine::Color::Gray : normal);
    };
    if (Face)
        Face->Saturation = IsSkillUnReleased ? 0 : 1;
    parts::SetColor(Name, colorOf(NameColor, effect.Legend > 0));
    parts::SetColor(Desc, colorOf(DescColor, effect.IsStrong));
    parts::SetColor(Level, colorOf(LevelColor, effect.IsStrong));
    parts::SetColor(LevelLabel, colorOf(LevelColor, effect.IsStrong));
}

void SkillStatusAnimation::SetSkill(const Shared<MasterDataActiveSkillRow>& skill)
{
    if (skill)
        ShowBasics(skill->icon_id, skill->use_mana, skill->name, skill->description);
    else
        ClearSkill();
}
