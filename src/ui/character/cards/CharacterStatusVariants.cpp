/*
 * Specialises the character card for the detail page, the growth screens and the sorted list, and
 * adds a plain icon. The card variants override the virtual SetCharacter, let the base class do
 * the common fill, and then add or replace their own parts. Because the base fill calls the
 * virtual ClearCharacter, the detail card's extra rows are reset in the same pass. The growth card
 * also has a coroutine that shows the old totals first and then animates each change in turn.
 */
#include "ui/character/cards/CharacterStatusVariants.h"

#include "core/Defines.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/AbilityStatus.h"
#include "ui/character/cards/SkillStatus.h"
#include "ui/character/sort/CharacterSortMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataUser.h"

REFLECT(CharacterDetailStatus, CharacterStatus, OPTIONAL_FIELDS(_SecretNoteSkill, _SecretNoteAbility),
        FIELDS(_ActiveColor, _InActiveColor));
REFLECT(CharacterStatusOpenSphere, CharacterStatus, OPTIONAL_FIELDS(UpHp, UpAttack, UpDefense, UpMagic),
        FIELDS(NormalParamColor, UpParamColor));
REFLECT(CharacterStatusSort, CharacterStatus, OPTIONAL_FIELDS(PanelInfoSortTypeName, PanelInfoSortTypeValue));
REFLECT(CharacterIcon, engine::Component, FIELDS(Icon, Type, Stars));

namespace character_status_variants
{
// Compared with the text that the sort menu returns, so these must stay identical to the menu's
// own labels.
constexpr const char* SortByArrival = "入手順";
constexpr const char* SortByLuck = "ラック";
} // namespace character_status_variants

MasterRows<MasterDataAbilityRow> CharacterDetailStatus::_GetDisableAbility(const UserDataCharacter& character)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // The master row is used without a check; SetCharacter gets this far only after the base class
    // has found that row.
    const int identityId = master->CharacterData().GetData(character.character_id)->identity_id;
    MasterRows<MasterDataAbilityRow> abilities;
    for (const auto& sphere : master->FindAllSpheresByCharacterIdentityId(identityId))
    {
        // Here the sphere's own position is tested, not the one before it. A position past the end
        // of the character's list counts as closed, so a list of 10 entries leaves position 10
        // closed.
        const size_t position = sphere->position;
        const auto effect = FirstRow(master->FindAllSphereEffectsBySphereId(sphere->id),
                                     [](const auto& row) { return row.EffectType() == SPHERE_EFFECT_TYPE::ABILITY; });
        if (effect && (position >= character.spheres.size() || !character.spheres[position]))
            abilities.push_back(master->AbilityData().GetData(effect->master_ability_id));
    }
    return abilities;
}

void CharacterDetailStatus::ClearCharacter()
{
    CharacterStatus::ClearCharacter();
    // The base class only empties these rows; here they are hidden too, so a blank detail card
    // shows none of them.
    parts::ShowFirst(_SkillStatuses, 0);
    parts::ShowFirst(_AbilityStatus, 0);
    parts::Hide(_SecretNoteSkill, _SecretNoteAbility);
}

void CharacterDetailStatus::SetCharacter(const Shared<UserDataCharacter>& character)
{
    CharacterStatus::SetCharacter(character);
    // The base class leaves -1 when the character is null or has no master row, so past this point
    // the pointer can be dereferenced.
    if (CharacterIdNum() < 0)
        return;
    // The base class has just hidden the rows without a skill. This shows them again, still
    // cleared, so the page keeps its full set of skill rows.
    parts::ShowFirst(_SkillStatuses, static_cast<int>(_SkillStatuses.size()));
    ShowAbilities(*character);
    _SetSecretNoteSkill(*character);
}

void CharacterDetailStatus::ShowAbilities(const UserDataCharacter& character)
{
    // Discards what the base class put in these rows, its hint for a character without abilities
    // included. Present then shows each row again as it is filled.
    parts::ShowFirst(_AbilityStatus, 0);
    size_t filled = 0;
    const auto fillNextRow = [&](const auto& ability, bool isUsable) {
        if (filled == _AbilityStatus.size())
            return;
        _AbilityStatus[filled]->SetAbility(ability);
        Present(*_AbilityStatus[filled++], isUsable);
    };

    // Usable abilities come first, so when rows run short it is the closed ones that are dropped.
    for (const UserDataAbility& ability : character.SortedAbility())
        if (ability.position != DEFINES::SECRET_NOTE_ABILITY_POSITION)
            fillNextRow(ability, true);
    if (IsNotOpenSphereView)
        for (const auto& ability : _GetDisableAbility(character))
            fillNextRow(ability, false);
}

void CharacterDetailStatus::_SetSecretNoteSkill(const UserDataCharacter& character)
{
    for (const UserDataActiveSkill& skill : character.active_skills)
    {
        // Secret note entries sit among the ordinary ones and are told apart by position alone.
        // Without a match the row stays hidden, as ClearCharacter left it.
        if (skill.position != DEFINES::SECRET_NOTE_SKILL_POSITION || !_SecretNoteSkill)
            continue;
        _SecretNoteSkill->SetSkill(skill,
                                   UserDataSystem::Instance()->GetUserData()->GetCharacterEquipments(character.id));
        parts::Show(_SecretNoteSkill, true);
    }
    for (const UserDataAbility& ability : character.abilities)
    {
        if (ability.position != DEFINES::SECRET_NOTE_ABILITY_POSITION || !_SecretNoteAbility)
            continue;
        _SecretNoteAbility->SetAbility(ability);
        Present(*_SecretNoteAbility, true);
    }
}

void CharacterDetailStatus::Present(AbilityStatus& row, bool isUsable) const
{
    // Colour and saturation are set in both cases, because a row that was grey for one character
    // may be usable for the next.
    row.SetFaceSaturation(isUsable ? 1 : 0);
    row.SetNameColor(isUsable ? _ActiveColor : _InActiveColor);
    row.SetLevelColor(isUsable ? engine::Color::White : _InActiveColor);
    row.GetNode()->SetActive(true);
}

void CharacterStatusOpenSphere::SetCharacter(const Shared<UserDataCharacter>& character)
{
    // Takes away the differences and the highlight colour of an earlier animation, which would
    // otherwise stay beside the new character's totals.
    ClearUpPoint();
    CharacterStatus::SetCharacter(character);
}

void CharacterStatusOpenSphere::ClearUpPoint()
{
    parts::SetAll("", UpHp, UpAttack, UpDefense, UpMagic);
    for (const Ref<engine::Text>& total : {Hp, Attack, Defense, Magic})
        parts::SetColor(total, NormalParamColor);
}

// Both characters must be non-null. They are taken by value, so the coroutine holds its own
// references across its waits.
engine::Task CharacterStatusOpenSphere::SetCharacter(Shared<UserDataCharacter> prevCharacter,
                                                     Shared<UserDataCharacter> nowCharacter)
{
    struct Change
    {
        Ref<engine::Text> Total, Difference;
        int Before, After;
    };
    const Change changes[] = {{Hp, UpHp, prevCharacter->hp.Total(), nowCharacter->hp.Total()},
                              {Attack, UpAttack, prevCharacter->atk.Total(), nowCharacter->atk.Total()},
                              {Magic, UpMagic, prevCharacter->magic.Total(), nowCharacter->magic.Total()},
                              {Defense, UpDefense, prevCharacter->defence.Total(), nowCharacter->defence.Total()}};
    // This fill writes the new totals, and the loop below puts the old ones back before the first
    // wait, so the new numbers do not flash up early. The bars are not put back and show the new
    // values from the start.
    SetCharacter(nowCharacter);
    for (const Change& change : changes)
        parts::SetNumber(change.Total, change.Before);

    for (const Change& change : changes)
    {
        // Unchanged statistics take no time. A change from 120 to 135 shows 135 with "(+15)" and
        // finishes its animation before the next one starts; a drop is animated in the same way.
        if (change.After == change.Before)
            continue;
        parts::SetNumber(change.Total, change.After);
        parts::SetColor(change.Total, UpParamColor);
        parts::SetText(change.Difference, GetUpParamText(change.After - change.Before));
        co_await UpParamAnimationAsync(change.Total, change.Difference);
    }
}

engine::Task CharacterStatusOpenSphere::UpParamAnimationAsync(Ref<engine::Text> mainText, Ref<engine::Text> upText)
{
    struct Phase
    {
        float Seconds, From, To;
    };
    // The text shrinks from three times its size to 0.7, then settles at 1, in about 0.2 seconds
    // altogether.
    constexpr Phase Slam{0.133f, 3.0f, 0.7f};
    constexpr Phase Settle{0.066f, 0.7f, 1.0f};
    const auto scaleBoth = [&](float scale) {
        for (const Ref<engine::Text>& text : {mainText, upText})
            if (text)
                text->GetNode()->SetLocalScale(Vec3::One * scale);
    };

    for (const Phase phase : {Slam, Settle})
    {
        for (float time = 0; time < phase.Seconds;)
        {
            // Time advances before the scale is set, so the first frame has already moved: at 60
            // frames a second it shows about 2.71 instead of 3.
            time += engine::Time::Delta();
            scaleBoth(engine::Lerp(phase.From, phase.To, time / phase.Seconds));
            co_await engine::NextFrame();
        }
    }
    // The last step of a phase can run past its end, so the scale is finally set to exactly 1.
    scaleBoth(1);
}

void CharacterStatusSort::SetCharacter(const Shared<UserDataCharacter>& character)
{
    CharacterStatus::SetCharacter(character);
    const Ref<CharacterSortMenu> sort = CommonHudManager::Instance()->CharacterSortMenu();
    if (!character || !sort)
        return;
    const std::string value = sort->GetCurrentSortValue(*character);
    // std::stoi throws on an empty string, so a sort without a value counts as 0.
    ShowSortValue(*character, sort->GetSortTypeString(), value.empty() ? 0 : std::stoi(value));
}

void CharacterStatusSort::ShowSortValue(const UserDataCharacter& character, const std::string& key, int value)
{
    using namespace character_status_variants;
    // Sorting by arrival has no number worth showing, so the tile gives the level under the label
    // for level instead.
    parts::SetText(PanelInfoSortTypeName, key == SortByArrival ? "レベル" : key);
    parts::SetNumber(PanelInfoSortTypeValue, key == SortByArrival ? character.level : value);
    // Reset each time, since a reused tile may still carry the luck colour.
    parts::SetColor(PanelInfoSortTypeValue, engine::Color::White);
    if (key != SortByLuck)
        return;
    // Replaces the value passed in with the boosted luck and its colour, computed by the same
    // OwnLuck that ShowLuck uses.
    const cards::OwnLuck luck(character.luck);
    parts::SetNumber(PanelInfoSortTypeValue, luck.Value);
    parts::SetColor(PanelInfoSortTypeValue, luck.Color);
}

void CharacterIcon::SetIcon(Shared<engine::Sprite> icon, Shared<engine::Sprite> type, int rarity)
{
    Icon->Sprite = std::move(icon);
    Type->Sprite = std::move(type);
    parts::ShowFirst(Stars, rarity);
}
