/*
 * Answers lookups on the user's characters, equipment, party slots, items, VIP courses and secret
 * notes by searching the lists at each call, with no cache to refresh. The party checks share one
 * filter that drops slots outside the allowed numbers and positions, then count distinct positions
 * or characters. Master data supplies what the records lack, such as a character's identity or a
 * course's luck. SetAllEquipmentsAsOld writes, to PersistNewInfo rather than to the user.
 */
#include "app/GameDateTimeSystem.h"
#include "core/Defines.h"
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ShopTables.h"
#include "net/api/records/EquipmentRules.h"
#include "net/api/records/RecordLists.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistNewInfo.h"

#include <set>

namespace user_data_user_lookups
{

constexpr int PartySize = DEFINES::PLAYER_PARTY_MEMBER_COUNT;

// Numbers and positions count from 1, so 0 fails. GetPartyCharacters relies on this when it
// indexes with position - 1.
bool IsInRange(const UserDataParty& slot)
{
    return slot.number >= 1 && slot.number <= DEFINES::PLAYER_MAX_PARTY && slot.position >= 1 &&
           slot.position <= PartySize;
}

std::vector<UserDataParty> SlotsOf(const std::vector<UserDataParty>& parties, int number)
{
    auto slots = records::Where(parties, &UserDataParty::number, number);
    std::erase_if(slots, std::not_fn(IsInRange));
    return slots;
}

// Duplicates collapse in the set: slots at positions 1, 2 and 2 count as 2.
template <class Key>
int CountDistinct(const std::vector<UserDataParty>& slots, Key key)
{
    const auto keys = records::Map(slots, key);
    return static_cast<int>(std::set(keys.begin(), keys.end()).size());
}

int LuckOf(const UserDataActiveVipCourse& course)
{
    const auto article = MasterDataTables::Current().ShopArticleData().GetData(course.id);
    return article ? article->add_vip_luck : 0;
}

} // namespace user_data_user_lookups

Shared<UserDataCharacter> UserDataUser::GetCharacter(int masterId) const
{
    return records::Find(characters, &UserDataCharacter::character_id, masterId);
}

Shared<UserDataCharacter> UserDataUser::GetCharacter(const std::string& id) const
{
    return FindCharacter(characters, id);
}

// Matches on identity_id, so a character owned under a different master id is found when both rows
// share an identity. An unknown masterId gives null.
Shared<UserDataCharacter> UserDataUser::GetUserCharacter(int masterId) const
{
    const auto& table = MasterDataTables::Current().CharacterData();
    const auto wanted = table.GetData(masterId);
    if (!wanted)
        return nullptr;
    const auto isSameIdentity = [&](const UserDataCharacter& owned) {
        const auto row = table.GetData(owned.character_id);
        return row && row->identity_id == wanted->identity_id;
    };
    return records::Find(characters, isSameIdentity, true);
}

Shared<UserDataCharacter> UserDataUser::GetHelperCharacter() const
{
    return GetCharacter(player->helper_character_player_character_id);
}

// A worn weapon wins, the last one if several match. With none worn, the character makes its
// default weapon, or the result is null when the id is not among the user's characters.
Shared<UserDataEquipment> UserDataUser::GetCharacterWeapon(const std::string& characterId) const
{
    if (const auto weapon = records::FindLast(EquipmentsWornBy(equipments, characterId), &UserDataEquipment::position,
                                              EQUIPMENT_POSITION::WEAPON))
        return weapon;
    const auto character = GetCharacter(characterId);
    return character ? character->MakeDefaultWeapon() : nullptr;
}

UserDataEquipments UserDataUser::GetCharacterEquipments(const std::string& characterId) const
{
    auto worn = LoadoutOf(characters, equipments, characterId);

    // The player's own characters count with the basic weapon of their job, whose id is the job's number. The one job
    // that has no such weapon keeps its default one.
    const auto character = GetCharacter(characterId);
    // An empty id on the first piece stands for no weapon record, so a weapon with an id keeps its
    // equipment_id. LoadoutOf must return at least one piece for front() to be valid.
    if (character && worn.front()->id.empty())
    {
        const JOB_TYPE job = character->JobType();
        if (job >= JOB_TYPE::FENCER && job <= JOB_TYPE::THIEF)
            worn.front()->equipment_id = static_cast<int>(job);
    }
    return worn;
}

std::vector<UserDataPassiveSkill> UserDataUser::GetCharacterPassiveSkills(const std::string& characterId) const
{
    return PassiveSkillsOf(GetCharacterEquipments(characterId));
}

Shared<UserDataEquipment> UserDataUser::GetEquipment(const std::string& id) const
{
    return records::Find(equipments, &UserDataEquipment::id, id);
}

UserDataEquipments UserDataUser::GetEquipments(EQUIPMENT_TYPE type, JOB_TYPE job, int identityId, int raceId) const
{
    const auto fits = [&](const auto& piece) {
        return api::CanWear(piece->equipment_id, type, job, identityId, raceId);
    };
    return records::Where(equipments, fits, true);
}

// Replaces the stored list with the ids held now, so ids of pieces since gone drop out. Flush
// comes after the assignment so that it acts on the new list.
void UserDataUser::SetAllEquipmentsAsOld() const
{
    PersistNewInfo::info.Data().OldEquipments = records::Map(equipments, &UserDataEquipment::id);
    PersistNewInfo::info.Flush();
}

Shared<UserDataCharacter> UserDataUser::GetPartyCharacter(int number, int position) const
{
    // Locate returns a pointer into the list it searches, so the slots need a named local that
    // outlives its use.
    const auto slots = user_data_user_lookups::SlotsOf(parties, number);
    const auto* slot = records::Locate(slots, &UserDataParty::position, position);
    return slot ? GetCharacter(slot->character_player_character_id) : nullptr;
}

// The result has PartySize entries, with null where a position has no slot, so index 0 stands for
// position 1 even in a partly filled party. If two slots share a position, the later one wins.
UserDataCharacters UserDataUser::GetPartyCharacters(int number) const
{
    UserDataCharacters members(user_data_user_lookups::PartySize);
    for (const auto& slot : user_data_user_lookups::SlotsOf(parties, number))
        members[slot.position - 1] = GetCharacter(slot.character_player_character_id);
    return members;
}

bool UserDataUser::IsCharacterInParty(const std::string& characterId) const
{
    return records::Locate(parties, &UserDataParty::character_player_character_id, characterId) != nullptr;
}

bool UserDataUser::IsCharacterInParty(const std::string& characterId, int number) const
{
    return std::ranges::any_of(parties, [&](const auto& slot) {
        return slot.number == number && slot.character_player_character_id == characterId;
    });
}

// SlotsOf leaves positions 1 to PartySize, so PartySize distinct values mean that no position is
// empty. Repeated rows are not refused here; ValidateParty does that.
bool UserDataUser::IsPartySelectable(int number) const
{
    using namespace user_data_user_lookups;
    return CountDistinct(SlotsOf(parties, number), &UserDataParty::position) == PartySize;
}

bool UserDataUser::IsMultiPartySet() const
{
    int complete = 0;
    for (int number = 1; number <= DEFINES::PLAYER_MAX_PARTY; ++number)
        complete += IsPartySelectable(number);
    return complete > 1;
}

// A party with slots needs exactly PartySize rows, with no position and no character twice. With a
// size of 3, characters a, b, a at positions 1, 2, 3 would fail.
bool UserDataUser::ValidateParty() const
{
    using namespace user_data_user_lookups;
    for (int number = 1; number <= DEFINES::PLAYER_MAX_PARTY; ++number)
    {
        const auto slots = SlotsOf(parties, number);
        const bool isFull = slots.size() == PartySize && IsPartySelectable(number) &&
                            CountDistinct(slots, &UserDataParty::character_player_character_id) == PartySize;
        if (!slots.empty() && !isFull)
            return false;
    }
    // The loop lets empty parties pass, so these two are checked again. A selected number out of
    // range has no slots and fails.
    return IsPartySelectable(1) && IsPartySelectable(player->party_number);
}

// The type test keeps a stack of another kind with the same material_id from being taken. The
// first matching stack gives the count; stacks are not summed.
int UserDataUser::GetItemCount(int materialId) const
{
    const auto found = std::ranges::find_if(items, [&](const UserDataItem& stack) {
        return stack.material_id == materialId &&
               (stack.MaterialType() == MATERIAL_TYPE::ITEM || stack.MaterialType() == MATERIAL_TYPE::ORB);
    });
    return found == items.end() ? 0 : found->count;
}

int UserDataUser::GetGachaTicketCount(int itemId) const
{
    const auto found = std::ranges::find_if(items, [&](const UserDataItem& stack) {
        return stack.material_id == itemId && stack.MaterialType() == MATERIAL_TYPE::ITEM;
    });
    return found == items.end() ? 0 : found->count;
}

const UserDataActiveVipCourse* UserDataUser::GetActivevipById(int articleId) const
{
    return records::Locate(active_vips, &UserDataActiveVipCourse::id, articleId);
}

int UserDataUser::GetValidLuckBoostValue() const
{
    int boost = 0;
    for (const auto& course : active_vips)
    {
        // A course that closes exactly now no longer counts.
        if (course.LuckBoostClosedAt() > GameDateTimeSystem::Now())
            boost += user_data_user_lookups::LuckOf(course);
    }
    return boost;
}

// Takes LuckOf off for each listed course: a luck of 100 with courses worth 10 and 5 gives 85.
int UserDataUser::GetNoLuckBoostValue(int luck) const
{
    for (const auto& course : active_vips)
        luck -= user_data_user_lookups::LuckOf(course);
    return luck;
}

// The loaded secret_notes belong to the one character named by _SecretNoteCharacterId. Both
// getters ask here first, so a mismatch gives null and a logged warning instead of another
// character's note.
bool UserDataUser::HoldsSecretNotesOf(const std::string& characterId) const
{
    if (_SecretNoteCharacterId != characterId)
        Log::Warning("Could not find data by [character_player_character_id : {}]", characterId);
    return _SecretNoteCharacterId == characterId;
}

const UserDataSecretNote* UserDataUser::GetEquippedSecretNote(const std::string& characterId) const
{
    return HoldsSecretNotesOf(characterId) ? records::Locate(secret_notes, &UserDataSecretNote::is_equipment, true)
                                           : nullptr;
}

const UserDataSecretNote* UserDataUser::GetSecretNote(const std::string& characterId, int position) const
{
    return HoldsSecretNotesOf(characterId) ? records::Locate(secret_notes, &UserDataSecretNote::position, position)
                                           : nullptr;
}
