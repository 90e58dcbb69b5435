/*
 * Shows one character's status with rows for its skills, abilities, secret notes and equipment.
 * Each RequestStart takes a character and its equipment from a different source and ends in Open,
 * which stores them, rebuilds the rows and then starts the canvases. A lock button on an equipment
 * row edits the bookmark in the user data and then refreshes that row's button.
 */
#include "ui/character/status/CharacterStatusMenu.h"

#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/AbilityStatus.h"
#include "ui/character/cards/CharacterStatus.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "ui/character/cards/SkillStatus.h"
#include "userdata/UserDataFixedPartyList.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataArena.h"
#include "userdata/boxes/UserDataSharedPlayer.h"

REFLECT(CharacterStatusMenu, HudManagerBase,
        FIELDS(CharacterStatus, SkillStatusBase, AbilityStatusBase, SkillAndAbilityBlankBase, SecretNoteBlankBase,
               EquipmentStatusBases, SkillAbilityRoot),
        OPTIONAL_FIELDS(SkillAbilityTag), METHODS(OnBack));

namespace character_status_menu
{
/// The places of the rows among the list's four headers: skills after the first, and so on.
constexpr int SkillRows = 1;
// These indexes hold only while the sections are filled from the bottom up, as _UpdateStatus does.
constexpr int AbilityRows = 2;
constexpr int SecretNoteRows = 3;
constexpr int EquipmentRows = 4;

// Takes its list by value, so sorting leaves the character's own order alone; rows with equal
// positions keep their order.
template <class Row>
std::vector<Row> ByPosition(std::vector<Row> rows)
{
    std::ranges::stable_sort(rows, {}, &Row::position);
    return rows;
}
} // namespace character_status_menu

// Here the caller chooses whether locks can be changed; the shared player, arena and fixed party
// overloads pass false. A null character leaves the menu as it is.
void CharacterStatusMenu::RequestStart(const Shared<UserDataCharacter>& character, bool can_lock_change)
{
    if (!character)
        return;
    Open(character, UserDataSystem::Instance()->GetUserData()->GetCharacterEquipments(character->id), can_lock_change);
}

void CharacterStatusMenu::RequestStart(const Shared<UserDataSharedPlayer>& shared_player)
{
    if (shared_player && shared_player->HelperCharacter)
        Open(shared_player->HelperCharacter, shared_player->GetCharacterEquipments(shared_player->HelperCharacter->id),
             false);
}

void CharacterStatusMenu::RequestStart(const Shared<UserDataSharedPlayer>& shared_player,
                                       const std::string& characterId)
{
    if (!shared_player)
        return;
    if (const Shared<UserDataCharacter> character = shared_player->GetCharacter(characterId))
        Open(character, shared_player->GetCharacterEquipments(character->id), false);
}

void CharacterStatusMenu::RequestStart(const Shared<UserDataSharedPlayer>& shared_player, int index)
{
    // An index out of range, or a party place with no character, opens nothing.
    if (!shared_player || index < 0 || index >= std::ssize(shared_player->PartyCharacters))
        return;
    if (const Shared<UserDataCharacter> character = shared_player->PartyCharacters[static_cast<size_t>(index)])
        Open(character, shared_player->GetCharacterEquipments(character->id), false);
}

void CharacterStatusMenu::RequestStart(const Shared<UserDataArenaMatchingPlayer>& matching_player,
                                       const std::string& id)
{
    if (!matching_player)
        return;
    if (const Shared<UserDataCharacter> character = matching_player->GetCharacter(id))
        Open(character, matching_player->GetCharacterEquipments(character->id), false);
}

void CharacterStatusMenu::RequestStart(const Shared<UserDataFixedPartyList>& fixedPartyList, const std::string& id)
{
    if (!fixedPartyList)
        return;
    if (const Shared<UserDataCharacter> character = fixedPartyList->GetCharacter(id))
        Open(character, fixedPartyList->GetCharacterEquipments(character->id), false);
}

// Closes without a sound; OnBack plays one first.
void CharacterStatusMenu::RequestEnd()
{
    _RequestEndAllCanvases();
}

void CharacterStatusMenu::OnBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    RequestEnd();
}

void CharacterStatusMenu::Open(const Shared<UserDataCharacter>& character, UserDataEquipments equipments,
                               bool can_lock_change)
{
    _CanLockChange = false;
    _CanLockChange = can_lock_change;
    _Character = character;
    _Equipments = std::move(equipments);
    _UpdateStatus();
    _RequestStartAllCanvases();
}

// Rows and headers already at or after the index move down by one. The row is recorded so that the
// next rebuild can remove it.
Ref<engine::Node> CharacterStatusMenu::AddRow(const Ref<engine::Node>& base, int siblingIndex)
{
    const Ref<engine::Node> row = engine::Instantiate(base, SkillAbilityRoot);
    row->SetActive(true);
    row->SetSiblingIndex(siblingIndex);
    _SkillAbilities.push_back(row);
    return row;
}

// Sections are filled from the last to the first, so that an insertion does not shift a header
// whose index is still needed. With headers H0 to H3, equipment goes in from 4, notes at 3,
// abilities from 2 and skills from 1: two skills, one ability and one note end as H0 S S H1 A H2 N
// H3 and the equipment.
void CharacterStatusMenu::_UpdateStatus()
{
    using namespace character_status_menu;
    // Destruction waits for the frame's end, so the old rows go behind the list first and hold no place in it.
    for (const Ref<engine::Node>& row : std::exchange(_SkillAbilities, {}))
    {
        if (!row)
            continue;
        row->SetAsLastSibling();
        row->Destroy();
    }
    CharacterStatus->SetCharacter(_Character);

    const auto abilities = ByPosition(_Character->abilities);
    const auto skills = ByPosition(_Character->active_skills);
    const auto isNoteAbility = [](const UserDataAbility& ability) {
        return ability.position == DEFINES::SECRET_NOTE_ABILITY_POSITION;
    };
    const auto isNoteSkill = [](const UserDataActiveSkill& skill) {
        return skill.position == DEFINES::SECRET_NOTE_SKILL_POSITION;
    };
    const bool hasSecretNote =
        std::ranges::any_of(abilities, isNoteAbility) || std::ranges::any_of(skills, isNoteSkill);
    // With no abilities at all, all_of is true, so the blank row is shown just as when the only
    // abilities are secret notes.
    const bool hasAbility = !std::ranges::all_of(abilities, isNoteAbility);

    for (size_t i = 0; i < EquipmentStatusBases.size(); ++i)
    {
        // One row for each base: with three bases and two worn pieces the third row gets a null
        // piece, and pieces beyond the bases are not shown.
        const Ref<EquipmentStatus> row = AddRow(EquipmentStatusBases[i], EquipmentRows + static_cast<int>(i));
        const bool isWorn = i < _Equipments.size();
        row->SetEquipment(isWorn ? _Equipments[i] : Shared<UserDataEquipment>());
        // The row is not rebuilt, but the button over it follows the lock, so that the next tap undoes it.
        const auto lock = [this, row](const std::string& id) {
            _OnListLock(id);
            // Read again by id after the edit, so the button follows the user data and not the
            // piece held in _Equipments. A piece that is no longer found hides the button.
            const Shared<UserDataEquipment> piece = UserDataSystem::Instance()->GetUserData()->GetEquipment(id);
            row->SetShowButtonLock(piece && piece->is_bookmark && _CanLockChange);
        };
        // Both buttons share one callback, as the edit takes just an id and no wanted state.
        row->SetButtonCallback({}, lock, lock);
        if (!isWorn)
            continue;
        row->SetShowButtonLock(_Equipments[i]->is_bookmark && _CanLockChange);
        row->SetShowButtonUnLock(_CanLockChange);
    }

    if (hasSecretNote)
    {
        // Every note goes in at the same index and pushes the earlier ones down, so note skills
        // end above note abilities.
        for (const UserDataAbility& ability : abilities)
            if (isNoteAbility(ability))
                AddRow(AbilityStatusBase, SecretNoteRows)->SetAbility(ability);
        for (const UserDataActiveSkill& skill : skills)
            if (isNoteSkill(skill))
                AddRow(SkillStatusBase, SecretNoteRows)->SetSkill(skill, _Equipments);
    }
    else
    {
        AddRow(SecretNoteBlankBase, SecretNoteRows);
    }

    if (hasAbility)
    {
        // Counting up keeps the position order; a fixed index would reverse it.
        int place = AbilityRows;
        for (const UserDataAbility& ability : abilities)
            if (!isNoteAbility(ability))
                AddRow(AbilityStatusBase, place++)->SetAbility(ability);
    }
    else
    {
        AddRow(SkillAndAbilityBlankBase, AbilityRows);
    }

    // Unlike the other sections, this one gets no blank row when there is nothing to list.
    int place = SkillRows;
    for (const UserDataActiveSkill& skill : skills)
        if (!isNoteSkill(skill))
            AddRow(SkillStatusBase, place++)->SetSkill(skill, _Equipments);
}

void CharacterStatusMenu::_OnListLock(const std::string& equipmentId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    CallbackOnListEquipmentLock(equipmentId);
}

void CharacterStatusMenu::CallbackOnListEquipmentLock(const std::string& equipmentId)
{
    AudioSystem::Instance()->Play("system_decide_01");
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // The edit is started first, the change goes to the user data fetched under the same tag, and
    // ApplyEdit comes last.
    users->StartUserDataEdit(UserDataTag::EQUIPMENT_BOOKMARK);
    users->GetUserData(UserDataTag::EQUIPMENT_BOOKMARK)->SetBookmark(equipmentId);
    users->ApplyEdit();
}
