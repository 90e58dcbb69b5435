/*
 * Fills a row with an ability's icon, name, description and level. Both SetAbility versions end in
 * the one that takes a master row, where a null row clears the display. The other setters adjust
 * single parts, and a later SetAbility overwrites a description set that way.
 */
#include "ui/character/cards/AbilityStatus.h"

#include "engine/animation/Animator.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataCharacter.h"

REFLECT(AbilityStatus, engine::Component, OPTIONAL_FIELDS(Face, Name, Desc, Level, LevelLabel));
REFLECT(AbilityStatusAnimation, AbilityStatus, OPTIONAL_FIELDS(SetAbilityAnimation));

void AbilityStatus::SetAbility(const UserDataAbility& ability)
{
    // An id of 0 stands for no ability and clears the row without a lookup.
    SetAbility(ability.ability_id != 0 ? MasterDataSystem::Instance()->AbilityData().GetData(ability.ability_id)
                                       : nullptr);
}

void AbilityStatus::SetAbility(const Shared<MasterDataAbilityRow>& ability)
{
    // The default row lets clearing take the same steps as filling, so nothing of the previous
    // ability is skipped over.
    static const MasterDataAbilityRow Nothing;
    const MasterDataAbilityRow& row = ability ? *ability : Nothing;
    parts::SetSprite(Face, [&] { return IconHolderSystem::Instance()->Ability->GetIcon(row.icon_id); });
    parts::SetText(Name, row.name);
    parts::SetText(Desc, row.description);
    // Level 0 means that there is no level to show, so the number is emptied and its label hidden
    // with it.
    parts::SetText(Level, row.level != 0 ? std::to_string(row.level) : "");
    parts::Show(LevelLabel, row.level != 0);
}

void AbilityStatus::SetDescription(const std::string& desc)
{
    parts::SetText(Desc, desc);
}

void AbilityStatus::SetFaceColor(engine::Color color)
{
    parts::SetColor(Face, color);
}

void AbilityStatus::SetFaceSaturation(float saturation)
{
    if (Face)
        Face->Saturation = saturation;
}

void AbilityStatus::SetNameColor(engine::Color color)
{
    parts::SetColor(Name, color);
}

void AbilityStatus::SetLevelColor(engine::Color color)
{
    parts::SetColor(Level, color);
    parts::SetColor(LevelLabel, color);
}
