/*
 * Shows one passive skill as name, description, current value and highest value. Both SetPassive
 * overloads find the master row and meet in ShowPassive, one with the row's own value and the
 * other with the value of the owned passive; without a row the texts are emptied.
 */
#include "ui/character/cards/PassiveStatus.h"

#include "engine/platform/Strings.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataEquipment.h"

REFLECT(PassiveStatus, engine::Component,
        OPTIONAL_FIELDS(EnchantButton, Name, Desc, CurrentValue, MaxValue, MaterailCount),
        FIELDS(NormalColor, RareColor));

void PassiveStatus::OnCreated()
{
    if (EnchantButton)
        EnchantButton->OnClick.Add(this, &PassiveStatus::OnEnchant);
}

void PassiveStatus::OnEnchant()
{
    if (_OnEnchant)
        _OnEnchant(_PassiveId);
}

void PassiveStatus::ClearPassive()
{
    parts::SetAll("", Name, Desc, CurrentValue, MaxValue);
}

void PassiveStatus::SetPassive(const Shared<MasterDataPassiveSkillRow>& passive)
{
    if (passive && passive->id != 0)
        ShowPassive(*passive, passive->effect_value);
    else
        ClearPassive();
}

void PassiveStatus::SetPassive(const UserDataPassiveSkill& passive)
{
    const auto row =
        passive.skill_id != 0 ? MasterDataSystem::Instance()->PassiveSkillData().GetData(passive.skill_id) : nullptr;
    if (row)
        ShowPassive(*row, passive.effect_value);
    else
        ClearPassive();
}

void PassiveStatus::SetMaterialCount(int count)
{
    parts::SetNumber(MaterailCount, count);
}

void PassiveStatus::ShowPassive(const MasterDataPassiveSkillRow& passive, int value)
{
    // The amount put into name and description has no percent sign, unlike the two values below.
    const std::string amount = ValueToText(passive, value, false);
    parts::SetText(Name, engine::ReplaceAll(passive.name, "<pev>", amount));
    parts::SetColor(Name, passive.is_precious ? RareColor : NormalColor);
    parts::SetText(Desc, engine::ReplaceAll(passive.description, "<pev>", amount));

    const bool canBeRaised = passive.up_effect_value != 0;
    // Counts from the row's base and not from value, so raising a passive does not move its
    // maximum: a base of 500 raised by 50 up to 10 times gives 1000, shown as 10％ for a rate.
    const int highest = passive.effect_value + passive.up_effect_value * passive.max_synthesis_count;
    parts::SetText(CurrentValue, canBeRaised ? ValueToText(passive, value, true) : "なし");
    parts::SetText(MaxValue, canBeRaised ? ValueToText(passive, highest, true) : "なし");
    _PassiveId = passive.id;
}

// Dividing by 100.0 keeps the fraction and the format drops trailing zeros: 1250 becomes 12.5 and
// 500 becomes 5. An effect without a row counts as a plain number, which gets no sign.
std::string PassiveStatus::ValueToText(const MasterDataPassiveSkillRow& passive, int value, bool withPercentSign)
{
    const auto effect = MasterDataSystem::Instance()->AbilityParamData().GetData(passive.effect_id);
    if (!effect || !effect->is_percent)
        return std::to_string(value);
    return engine::Format("{:.7g}{}", value / 100.0, withPercentSign ? "％" : "");
}

std::string PassiveStatus::ValueToText(const UserDataPassiveSkill& passive, int value, bool withPercentSign)
{
    const auto row = MasterDataSystem::Instance()->PassiveSkillData().GetData(passive.skill_id);
    return row ? ValueToText(*row, value, withPercentSign) : std::to_string(value);
}
