/*
 * Fills a character card from the player's data and the master tables, or leaves it blank when the
 * character or its master row is missing. Each way of showing a character starts from
 * ClearCharacter, so nothing of the previous one stays behind, and then writes the parts it has
 * data for. Initialize runs once before that and records the bar widths that later fills are
 * scaled from. Clearing also hides marks such as the selection, so callers set those after the
 * character. Clicks go out through Report with the id that the last fill stored.
 */
#include "ui/character/cards/CharacterStatus.h"

#include "app/overlay/WebWindow.h"
#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/AbilityStatus.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "ui/character/cards/SkillStatus.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/icons/NamedIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataUser.h"

// OnClick is not among the listed methods; Initialize attaches it to Button in code.
REFLECT(CharacterStatus, engine::Component,
        OPTIONAL_FIELDS(Button, Face, WeaponType, Stars, Name, EnglishName, Title, JobName, Detail, Gender, Luck, Honor,
                        Duplicate, LevelCurrent, LevelMax, Hp, Attack, Defense, Magic, HpRow, AttackRow, DefenseRow,
                        MagicRow, HpAdd, AttackAdd, DefenseAdd, MagicAdd, HpAddGauge, AttackAddGauge, DefenseAddGauge,
                        MagicAddGauge, HpGauge, AttackGauge, DefenseGauge, MagicGauge, ExpNeed, ExpGaugeMask, ExpDesc,
                        Selected, SelectedFrame, Current, Used, Flash, GuestTag, GuestMarker, BonusCharaIcon,
                        Bonus200CharaIcon, MovieButton, RestrictionDisp, LimitIcons, LimitName, _StatusWindow,
                        _SkillStatuses, _AbilityStatus, _EquipmentStatuses),
        FIELDS(statusMax, IsNotOpenSphereView),
        METHODS(OnClickWithIndex, OnDetail, OnDetailWithIndex, OnCharacterDetailStatus, OnOpenMovie));

namespace character_status
{
// The index of an equipment row on the card picks its slot here, so this order must match the
// order of _EquipmentStatuses in the layouts.
constexpr std::array RowPositions{EQUIPMENT_POSITION::WEAPON, EQUIPMENT_POSITION::ORNAMENT1,
                                  EQUIPMENT_POSITION::ORNAMENT2, EQUIPMENT_POSITION::ORNAMENT3};

/// The skills of spheres that lie behind a closed one, or need a later form; one for each skill, whatever its level.
MasterRows<MasterDataActiveSkillRow> UnreleasedSkills(const UserDataCharacter& character,
                                                      const MasterDataCharacterRow& row)
{
    // Skills are compared by model_id, not by id: if the character owns skill 12 of model 5, a
    // locked sphere that grants skill 13 of model 5 adds nothing to the list.
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    std::set<int> shownModels;
    for (const UserDataActiveSkill& owned : character.active_skills)
        if (const auto skill = master->ActiveSkillData().GetData(owned.skill_id))
            shownModels.insert(skill->model_id);

    // The row passed in must be the character's own, as its identity_id picks the board and its
    // evolved_count decides which spheres still need a later form.
    std::vector<int> lockedSpheres;
    for (const auto& sphere : master->FindAllSpheresByCharacterIdentityId(row.identity_id))
    {
        // What counts is the sphere before this one. With spheres 1 and 2 open and 3 closed,
        // sphere 4 is locked if its pre_position is 3, but sphere 3 itself, with pre_position 2,
        // is not. A pre_position of 0 never counts as closed, and one past the end of the
        // character's list does.
        const size_t before = sphere->pre_position;
        const bool isBehindClosed = before != 0 && (before >= character.spheres.size() || !character.spheres[before]);
        if (isBehindClosed || row.evolved_count < sphere->release_evlove_count)
            lockedSpheres.push_back(sphere->id);
    }

    MasterRows<MasterDataActiveSkillRow> skills;
    for (const auto& effect : master->FindAllSphereSkillsBySphereIds(lockedSpheres))
    {
        // insert reports whether the model is new, so the same set drops both the skills already
        // owned and repeats among the locked spheres.
        const auto skill = master->ActiveSkillData().GetData(effect->master_skill_id);
        if (skill && shownModels.insert(skill->model_id).second)
            skills.push_back(skill);
    }
    return skills;
}

// Reads the signed-in player's data by the character's id, so it suits owned characters;
// SetSharedCharacter is handed its equipment instead.
UserDataEquipments WornBy(const UserDataCharacter& character)
{
    return UserDataSystem::Instance()->GetUserData()->GetCharacterEquipments(character.id);
}
} // namespace character_status

// The width is read at construction, so a Bar must be made before anything resizes its rect. A
// part that the layout does not bind gives a width of 0.
CharacterStatus::Bar::Bar(Ref<engine::UiRect> rect) : Rect(rect), FullWidth(rect ? rect->Width() : 0) {}

void CharacterStatus::Bar::Fill(float rate) const
{
    // Scales from the recorded width, not the current one, so repeated fills do not add up: a bar
    // 200 wide at rate 0.25 becomes 50, and at rate 1 it is 200 again. The rate is not clamped
    // here.
    parts::SetWidth(Rect, FullWidth * rate);
}

void CharacterStatus::Initialize()
{
    // Must not run twice. A second pass would attach OnClick again and take the already shrunken
    // bars, often 0 wide after a clear, as their full width.
    if (std::exchange(_IsInitialized, true))
        return;
    if (Button)
        Button->OnClick.Add(this, &CharacterStatus::OnClick);
    // The columns follow StatDisplay: total, own part, bonus, then the bar of the total and the
    // bar of the own part. The AddGauge rects therefore show the total, and the plain gauges show
    // the character's own part.
    _Stats = {{&UserDataCharacter::hp, Hp, HpRow, HpAdd, HpAddGauge, HpGauge},
              {&UserDataCharacter::atk, Attack, AttackRow, AttackAdd, AttackAddGauge, AttackGauge},
              {&UserDataCharacter::defence, Defense, DefenseRow, DefenseAdd, DefenseAddGauge, DefenseGauge},
              {&UserDataCharacter::magic, Magic, MagicRow, MagicAdd, MagicAddGauge, MagicGauge}};
    _ExpBar = ExpGaugeMask;
    // The guest marks are hidden here and not in HideMarks, which is why they survive when the
    // card is filled with another character.
    parts::Hide(GuestTag, GuestMarker);
    HideMarks();
}

void CharacterStatus::HideMarks()
{
    parts::Hide(Selected, SelectedFrame, Current, Used, Flash, MovieButton, RestrictionDisp);
    parts::ShowFirst(LimitIcons, 0);
    parts::SetText(LimitName, "");
    parts::SetText(Honor, "-");
}

// Virtual, and called by every way of showing a character, so an override such as the detail
// card's also runs before each fill. Calling Initialize first lets a card be filled before
// OnCreated has run.
void CharacterStatus::ClearCharacter()
{
    Initialize();
    for (const Ref<SkillStatus>& row : _SkillStatuses)
        row->ClearSkill();
    for (const Ref<AbilityStatus>& row : _AbilityStatus)
        row->ClearAbility();
    // With an empty list no slot finds a piece, so each equipment row is given null.
    _SetEquipment({});

    parts::SetSprite(Face, [] { return IconHolderSystem::Instance()->CharacterPlM->GetIcon("pl0000"); });
    parts::ShowFirst(Stars, 0);
    ShowJob(0);
    parts::SetAll("", Name, EnglishName, Title, JobName, Detail);
    parts::SetAll("-", Luck, Duplicate, LevelCurrent, LevelMax, Gender, ExpNeed);
    parts::SetColor(Luck, engine::Color::White);
    for (const StatDisplay& stat : _Stats)
    {
        parts::SetAll("-", stat.Total, stat.Own);
        parts::SetText(stat.Bonus, "");
        stat.TotalBar.Fill(0);
        stat.OwnBar.Fill(0);
    }
    _ExpBar.Fill(0);
    // Also puts Honor back to "-" and empties LimitName, which is why neither is in the lists
    // above.
    HideMarks();
    parts::Hide(BonusCharaIcon, Bonus200CharaIcon);
    // The empty id and the -1 mark a card without a stored character; CharacterDetailStatus tests
    // the -1 to learn whether the fill succeeded.
    _CharacterId.clear();
    _CharacterIdNum = -1;
}

void CharacterStatus::SetCharacter(const Shared<UserDataCharacter>& character)
{
    // Clearing comes before the lookup, so a null character or an unknown character_id leaves a
    // blank card instead of the previous one.
    ClearCharacter();
    const MasterRow row =
        character ? MasterDataSystem::Instance()->CharacterData().GetData(character->character_id) : nullptr;
    if (!row)
        return;

    parts::ShowOnly(_StatusWindow, 0);
    // Layouts without such rows skip the work. For abilities the check is required, because
    // _SetAbility writes to row 0 without testing that it exists.
    if (!_SkillStatuses.empty())
        _SetSkill(*character, *row);
    if (!_AbilityStatus.empty())
        _SetAbility(*character);
    if (!_EquipmentStatuses.empty())
        _SetEquipment(character_status::WornBy(*character));

    ShowIdentity(*row, character->is_break);
    parts::SetText(EnglishName, row->english_name());
    parts::SetText(Gender, GenderTypeHelper::GetString(row->gender()));
    parts::SetText(LimitName, RaceID::GetPlRaceString(row->race_id()));
    ShowLuck(*character);
    parts::SetNumber(Honor, character->hero_point);
    parts::SetNumber(Duplicate, character->duplicate_point_current);
    parts::SetNumber(LevelCurrent, character->level);
    ShowStats(*character);
    ShowExperience(*character, *row);
    _CharacterId = character->id;
    _CharacterIdNum = character->character_id;
}

void CharacterStatus::SetCharacter(const Shared<UserDataCharacter>& character, int luckBoostValue)
{
    // A virtual call, so a derived card does its own fill first. That fill may have coloured the
    // luck and added a boost, so both are then replaced: luck 90 with a boost value of 20 shows 70
    // in white.
    SetCharacter(character);
    if (!character)
        return;
    parts::SetColor(Luck, engine::Color::White);
    parts::SetNumber(Luck, character->luck - luckBoostValue);
}

void CharacterStatus::SetCharacter(const MasterRow& data, bool isBreak)
{
    ClearCharacter();
    if (!data)
        return;
    // No id is stored, so CharacterId stays empty and CharacterIdNum stays -1. The current level,
    // gender and statistics keep the "-" from the clear, while the highest level comes from the
    // master row.
    ShowIdentity(*data, isBreak);
    parts::SetAll("0", Luck, Honor, Duplicate);
}

void CharacterStatus::SetSharedCharacter(const Shared<UserDataCharacter>& character,
                                         const UserDataEquipments& equipments)
{
    ClearCharacter();
    const MasterRow row =
        character ? MasterDataSystem::Instance()->CharacterData().GetData(character->character_id) : nullptr;
    if (!row)
        return;
    // Another player's character: who it is, with the equipment that its owner gave it.
    ShowIdentity(*row, character->is_break);
    _SetEquipment(equipments);
    _CharacterId = character->id;
    _CharacterIdNum = character->character_id;
    // The luck is written directly instead of through ShowLuck, so no boost of the viewing
    // player's is applied; it is still capped.
    parts::SetNumber(Luck, std::min(character->luck, DEFINES::CHARACTER_MAX_LUCK));
    parts::SetNumber(Honor, character->hero_point);
    parts::SetNumber(LevelCurrent, character->level);
}

void CharacterStatus::ShowIdentity(const MasterDataCharacterRow& row, bool isBreak)
{
    parts::SetSprite(Face, [&] { return cards::FaceOf(row, isBreak); });
    parts::ShowFirst(Stars, row.rare);
    ShowJob(row.job_type_id());
    parts::SetText(Name, row.name());
    parts::SetText(Title, row.sub_name);
    parts::SetText(JobName, row.job_name);
    parts::SetText(Detail, row.detail());
    parts::SetNumber(LevelMax, MasterDataSystem::Instance()->GetCharacterLevelMaxLevel(row.level_category));
    // Races count from 1 and the icons from 0, so race 3 shows the icon at index 2.
    parts::ShowOnly(LimitIcons, row.race_id() - 1);
}

void CharacterStatus::ShowJob(int jobId)
{
    parts::SetSprite(WeaponType, [&] { return IconHolderSystem::Instance()->WeaponType->GetIcon(jobId); });
}

void CharacterStatus::ShowLuck(const UserDataCharacter& character)
{
    // The colour below is written on Luck directly, so an unbound text has to be ruled out first.
    if (!Luck)
        return;
    int luck = character.luck;
    // The boost and its colour apply to the player's own characters; others keep their raw luck
    // and the white set by ClearCharacter. The cap is applied last, so a boost cannot carry the
    // number past it.
    if (!character.IsNotMyCharacter)
    {
        const cards::OwnLuck own(character.luck);
        luck = own.Value;
        Luck->Color = own.Color;
    }
    parts::SetNumber(Luck, std::min(luck, DEFINES::CHARACTER_MAX_LUCK));
}

void CharacterStatus::ShowStats(const UserDataCharacter& character)
{
    // statusMax is a float, so the division keeps its fraction: with 1000, a total of 250 fills a
    // quarter of the bar, and 1200 is held at 1 so that the bar does not outgrow its frame.
    const auto rateOf = [this](int value) { return value >= statusMax ? 1 : value / statusMax; };
    for (const StatDisplay& display : _Stats)
    {
        const UserDataCharacterStatus& stat = character.*display.Stat;
        parts::SetNumber(display.Total, stat.Total());
        parts::SetNumber(display.Own, stat.CharacterTotal());
        // The sign is part of the text, as in "+30" or "-5"; a bonus of 0 leaves it empty.
        parts::SetText(display.Bonus, stat.Add() != 0 ? engine::Format("{:+}", stat.Add()) : "");
        display.TotalBar.Fill(rateOf(stat.Total()));
        display.OwnBar.Fill(rateOf(stat.CharacterTotal()));
    }
}

void CharacterStatus::ShowExperience(const UserDataCharacter& character, const MasterDataCharacterRow& row)
{
    if (!ExpNeed && !ExpGaugeMask)
        return;
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // Tested before the level rows are read, since at the cap there may be no row for the next
    // level.
    const bool isAtCap = character.level >= master->GetCharacterLevelMaxLevelFromCharacterId(row.id);
    parts::Show(ExpDesc, !isAtCap);
    if (isAtCap)
    {
        parts::SetText(ExpNeed, "Max");
        _ExpBar.Fill(1);
        return;
    }
    const auto current = master->GetCharacterLevelByLevel(row.level_category, character.level);
    const auto next = master->GetCharacterLevelByLevel(row.level_category, character.level + 1);
    // With either level row missing, the "-" and the empty bar from ClearCharacter stay.
    if (!current || !next)
        return;
    // Experience is a running total over all levels. If this level starts at 100 and the next at
    // 300, a character with 150 needs 150 more and the bar stands at 0.25.
    parts::SetNumber(ExpNeed, next->total_exp - character.exp);
    _ExpBar.Fill(engine::InverseLerp(current->total_exp, next->total_exp, character.exp));
}

void CharacterStatus::_SetSkill(const UserDataCharacter& character, const MasterDataCharacterRow& row)
{
    int filled = 0;
    // Takes either an owned skill with the worn equipment or a master row alone, and passes it on
    // to the matching SetSkill. Once the rows are full, further skills are dropped.
    const auto fillNextRow = [&](bool isUnreleased, const auto&... skill) {
        if (filled == std::ssize(_SkillStatuses))
            return;
        _SkillStatuses[filled]->IsSkillUnReleased = isUnreleased;
        _SkillStatuses[filled++]->SetSkill(skill...);
    };

    // Owned skills take the rows first, so unreleased ones get only what is left. The secret
    // note's skill is skipped here; CharacterDetailStatus has a row of its own for it.
    const UserDataEquipments worn = character_status::WornBy(character);
    for (const UserDataActiveSkill& skill : character.SortedActiveSkills())
        if (skill.position != DEFINES::SECRET_NOTE_SKILL_POSITION)
            fillNextRow(false, skill, worn);
    if (IsNotOpenSphereView)
        for (const auto& skill : character_status::UnreleasedSkills(character, row))
            fillNextRow(true, skill);
    parts::ShowFirst(_SkillStatuses, filled);
}

void CharacterStatus::_SetAbility(const UserDataCharacter& character)
{
    int filled = 0;
    // Needs at least one row, which SetCharacter checks. The hint appears only if the character
    // has no abilities at all; one with just the secret note's ability shows no rows.
    if (character.abilities.empty())
        _AbilityStatus[filled++]->SetDescription("成長ボードで習得可能です。");
    for (const UserDataAbility& ability : character.SortedAbility())
        if (ability.position != DEFINES::SECRET_NOTE_ABILITY_POSITION && filled < std::ssize(_AbilityStatus))
            _AbilityStatus[filled++]->SetAbility(ability);
    parts::ShowFirst(_AbilityStatus, filled);
}

void CharacterStatus::_SetEquipment(const UserDataEquipments& equipments)
{
    using character_status::RowPositions;
    for (size_t i = 0; i < _EquipmentStatuses.size(); ++i)
    {
        // Rows beyond the four known slots fall back to the weapon slot, which keeps the index
        // within the array.
        const EQUIPMENT_POSITION position = RowPositions[i < RowPositions.size() ? i : 0];
        const auto worn = std::ranges::find(equipments, position, [](const auto& piece) { return piece->position; });
        _EquipmentStatuses[i]->SetEquipment(worn != equipments.end() ? *worn : nullptr);
    }
}

void CharacterStatus::SetSelected(bool selected)
{
    // Initialize hides all marks on its first run, so it has to come before the mark is set;
    // otherwise a card marked before its creation would lose the mark in OnCreated.
    Initialize();
    parts::Show(Selected, selected);
    parts::Show(SelectedFrame, selected);
}

void CharacterStatus::SetCurrent(bool current)
{
    Initialize();
    parts::Show(Current, current);
}

void CharacterStatus::SetUsed(bool used)
{
    Initialize();
    parts::Show(Used, used);
}

void CharacterStatus::SetGuest(bool guest)
{
    Initialize();
    parts::Show(GuestTag, guest);
    parts::Show(GuestMarker, guest);
}

void CharacterStatus::SetFlash(bool flash)
{
    // Hidden first, so that its animation starts over.
    parts::Hide(Flash);
    parts::Show(Flash, flash);
}

void CharacterStatus::SetRestricted()
{
    parts::Show(RestrictionDisp, true);
}

void CharacterStatus::SetBonusIcons(const MasterRow& data, RaidType raidType)
{
    cards::ShowEventBonus(data, raidType, BonusCharaIcon, Bonus200CharaIcon);
}

void CharacterStatus::SetBonusIcons(const MasterRow& data, QUEST_CATEGORY category)
{
    // Any other category leaves the bonus icons as they are; ClearCharacter is what hides them
    // between characters.
    if (category == QUEST_CATEGORY::RAID)
        SetBonusIcon(data);
    else if (category == QUEST_CATEGORY::RANKING)
        SetBonusIconRanking(data);
    else if (category == QUEST_CATEGORY::DEFENCE_RAID_QUEST || category == QUEST_CATEGORY::DEFENCE_RAID_BOSS)
        SetBonusIconDefenceRaid(data);
}

void CharacterStatus::SetMovieURL(const std::string& url)
{
    if (!MovieButton)
        return;
    _movie_url = url;
    MovieButton->SetActive(true);
}

// The id is copied: a callback may well refill this very card.
void CharacterStatus::Report(const Callback& callback) const
{
    if (callback)
        callback(std::string(_CharacterId));
}

void CharacterStatus::Report(const IndexCallback& callback) const
{
    // The index is whatever SetIndex last stored, 0 by default; clearing or refilling the card
    // does not change it.
    if (callback)
        callback(std::string(_CharacterId), _Index);
}

void CharacterStatus::OnCharacterDetailStatus()
{
    // Looks the id up again at each click, among the player's own characters. If it is not found,
    // as on a blank card, neither the sound nor the menu starts.
    const Shared<UserDataCharacter> character = UserDataSystem::Instance()->GetUserData()->GetCharacter(_CharacterId);
    if (!character)
        return;
    AudioSystem::Instance()->Play("system_decide_01");
    CommonHudManager::Instance()->CharacterStatusMenu()->RequestStart(character, true);
}

void CharacterStatus::OnOpenMovie()
{
    CommonHudManager::Instance()->WebWindow()->RequestStart(_movie_url, WebWindow::CallType::External);
}
