/*
 * Keeps the player's data up to date from server replies and from applied edits. The UpdateData
 * overloads replace or amend the parts that their reply concerns. Copy makes separate player,
 * character and equipment records that can be changed without touching the live ones, and Merge
 * takes over from another instance just the parts that its DataTag calls for. Character totals are
 * derived from the equipment, so a path that brings in new characters without totals, or new
 * equipment for the live ones, has to end in RecalculateCharacters.
 */
#include "userdata/UserDataUser.h"

#include "net/api/records/AccountRecords.h"
#include "net/api/records/EditRecords.h"
#include "net/api/records/RecordLists.h"
#include "userdata/RecordConversions.h"

namespace user_data_user
{

// Makes a new object for each record, where copying the list itself would only share the old ones.
// The list must have no gaps, because each pointer is dereferenced.
template <class T>
std::vector<Shared<T>> Copies(const std::vector<Shared<T>>& list)
{
    return records::Map(list, [](const Shared<T>& record) { return New<T>(*record); });
}

std::vector<UserDataParty> Parties(const std::vector<PacketObjectDataParty>& slots)
{
    return records::Map(slots, [](const auto& slot) {
        return UserDataParty{slot.character_player_character_id, slot.number, slot.position};
    });
}

// Copies these counts under the same names. Fields that are renamed or treated specially are
// handled in _UpdatePlayerInfo.
void CopyLifetimeCounts(const PacketObjectDataPlayer& from, UserDataPlayer& to)
{
    to.continuous_login_count = from.continuous_login_count;
    to.damage_character_player_character_id = from.damage_character_player_character_id;
    to.hit_character_player_character_id = from.hit_character_player_character_id;
    to.max_damage_count = from.max_damage_count;
    to.max_hit_count = from.max_hit_count;
    to.total_quest_challenge_count = from.total_quest_challenge_count;
    to.total_quest_clear_count = from.total_quest_clear_count;
    to.total_dungeon_clear_count = from.total_dungeon_clear_count;
    to.total_evolve_count = from.total_evolve_count;
    to.total_exp = from.total_exp;
    to.total_gold = from.total_gold;
    to.total_login_count = from.total_login_count;
    to.total_smash_count = from.total_smash_count;
    to.total_enter_multi_count = from.total_enter_multi_count;
    to.total_gold_treasure_count = from.total_gold_treasure_count;
    to.total_rainbow_treasure_count = from.total_rainbow_treasure_count;
    to.total_beat_monster_count = from.total_beat_monster_count;
    to.total_sphere_count = from.total_sphere_count;
    to.total_orb_count = from.total_orb_count;
}

} // namespace user_data_user

// Takes over a whole home reply. One without a player is ignored entirely, so the previous data
// stays in place.
void UserDataUser::UpdateData(const api::HomeReply& reply, HomeKind kind)
{
    if (!reply.player)
        return;

    // Set before the player is updated, because the flag decides whether the name may be
    // overwritten.
    _IsVirtualData = kind == HomeKind::SuddenlyMulti;
    _UpdatePlayerInfo(*reply.player, _IsVirtualData);
    // Sphere texts are read only for the normal kind; for any other the boards come out closed.
    characters = records::Map(
        reply.characters, [kind](const auto& data) { return convert::OwnCharacter(data, kind != HomeKind::Normal); });
    equipments = records::Map(reply.equipments, convert::OwnEquipment);
    UpdateData(reply.active_vips);
    items = records::Map(
        reply.items, [](const auto& item) { return UserDataItem{item.count, item.material_id, item.material_type}; });
    parties = user_data_user::Parties(reply.parties);
    banner_ids = reply.banner_ids;
    banner_conquest_ids = reply.banner_conquest_ids;
    remain_suddenly_multi_count = reply.remain_suddenly_multi_count;
    // Comes last because the totals need both the new characters and the new equipment.
    RecalculateCharacters();
}

void UserDataUser::UpdateData(const std::vector<PacketObjectDataActiveVipCourse>& courses)
{
    active_vips = records::Map(courses, [](const auto& course) {
        return UserDataActiveVipCourse{course.id, course.luck_remain_time, course.login_bonus_remain_count};
    });
}

void UserDataUser::UpdateData(const api::PartyListReply& reply)
{
    parties = user_data_user::Parties(reply.parties);
}

// Remembers whose pages these are, since the pages themselves do not name the character.
void UserDataUser::UpdateData(const api::SecretNoteListReply& reply, const std::string& characterId)
{
    _SecretNoteCharacterId = characterId;
    secret_notes = records::Map(reply.secret_note_list, [](const auto& page) {
        return UserDataSecretNote{page.position, page.level, page.is_equipment};
    });
}

// Takes only the new master id from the reply; level, skills and statistics stay as they are. Job,
// race and rarity change with it, being looked up by that id. An unknown character is ignored.
void UserDataUser::UpdateData(const api::CharacterReply& evolved, const std::string& characterId)
{
    if (const auto character = GetCharacter(characterId))
        character->character_id = evolved.character.character.character_id;
}

// Writes into the existing player object, so whoever shares it sees the new values.
void UserDataUser::_UpdatePlayerInfo(const PacketObjectDataPlayer& received, bool isSuddenlyMulti)
{
    player->id = received.id;
    player->short_id = received.short_id;
    // A sudden multiplayer reply does not replace a name that is already known; it only fills in
    // an empty one.
    if (!isSuddenlyMulti || player->name.empty())
        player->name = received.name;
    player->gold = received.gold;
    player->free_coin = received.free_coin;
    player->coin = received.paid_coin;
    player->exp = received.total_rank_exp;
    player->rank = received.rank;
    player->max_rank = received.max_rank;
    player->title = received.title;
    player->missions_count = received.missions_count;
    player->unreceived_present_count = received.unreceived_present_count;
    player->party_number = received.party_number;
    player->max_equipment = received.max_equipment;
    player->dungeon_stamina = received.dungeon_stamina;
    player->dungeon_stamina_remain_time = received.dungeon_stamina_remain_time;
    player->helper_character_player_character_id = received.helper_character_player_character_id;
    user_data_user::CopyLifetimeCounts(received, *player);
}

// Can be repeated at will, since CalculateStatus starts afresh from growth and foundation.
void UserDataUser::RecalculateCharacters()
{
    for (const auto& character : characters)
        character->CalculateStatus(GetCharacterEquipments(character->id));
}

// Handles gold and free coins only; any other type is left alone without notice.
void UserDataUser::AddMoneyReward(MATERIAL_TYPE type, int count)
{
    if (type == MATERIAL_TYPE::GOLD)
        AddGold(count);
    else if (type == MATERIAL_TYPE::FREE_COIN)
        AddFreeCoin(count);
}

// Adds to the stack with this material id, or starts one. A new stack never begins below zero: a
// count of -3 for an item that is not held gives a stack of 0.
void UserDataUser::AddItemCount(int materialType, int materialId, int count)
{
    if (auto* stack = records::Locate(items, &UserDataItem::material_id, materialId))
        stack->count += count;
    else
        items.push_back({std::max(count, 0), materialId, materialType});
}

Shared<UserDataUser> UserDataUser::Copy() const
{
    // At this point the player, characters and equipment are still shared with the original. The
    // next lines replace them with copies, without which an edit would change the live records.
    const auto copy = New<UserDataUser>(*this);
    copy->player = New<UserDataPlayer>(*player);
    copy->characters = user_data_user::Copies(characters);
    copy->equipments = user_data_user::Copies(equipments);
    // State that belongs to the original alone is cleared: its backup, the virtual flag, the
    // secret note's character and what is pending.
    copy->backup = nullptr;
    copy->_IsVirtualData = false;
    copy->_SecretNoteCharacterId.clear();
    copy->_Pending = {};
    return copy;
}

// Records are copied, not shared: an edit that stays open could otherwise change the live record and then be cancelled.
void UserDataUser::Merge(const UserDataUser& applied)
{
    const auto takeCharacters = [&] { characters = user_data_user::Copies(applied.characters); };
    const auto takeEquipments = [&] { equipments = user_data_user::Copies(applied.equipments); };
    const UserDataPlayer& appliedPlayer = *applied.player;

    // The tag of the applied data decides what is taken. Parts that a case does not mention keep
    // their live values, even if they differ in the applied data.
    switch (applied.DataTag)
    {
    case UserDataTag::MASTER:
        // Replaces the player object itself, whereas the other cases write single fields into the
        // existing one.
        player = New<UserDataPlayer>(appliedPlayer);
        takeCharacters();
        takeEquipments();
        items = applied.items;
        active_vips = applied.active_vips;
        parties = applied.parties;
        banner_ids = applied.banner_ids;
        banner_conquest_ids = applied.banner_conquest_ids;
        break;
    // Goes on into the next case: a synthesis costs gold and items, and then takes over the
    // equipment like a change of outfit.
    case UserDataTag::EQUIPMENT_SYNTHESIS:
        player->gold = appliedPlayer.gold;
        items = applied.items;
        [[fallthrough]];
    case UserDataTag::EQUIPMENT_SET:
        takeEquipments();
        // The live characters are kept here, so their totals must be worked out again from the new
        // pieces.
        RecalculateCharacters();
        break;
    case UserDataTag::EQUIPMENT_SELL:
        takeEquipments();
        player->gold = appliedPlayer.gold;
        player->total_gold = appliedPlayer.total_gold;
        break;
    case UserDataTag::EQUIPMENT_BOOKMARK: takeEquipments(); break;
    // The copied characters bring their totals and ailments with them, so nothing is recalculated.
    case UserDataTag::CHARACTER_EVOLVE:
        player->gold = appliedPlayer.gold;
        player->total_evolve_count = appliedPlayer.total_evolve_count;
        items = applied.items;
        takeCharacters();
        break;
    case UserDataTag::CHARACTER_SPHERE:
    case UserDataTag::CHARACTER_LIMIT_BREAK_SPHERE:
        // Both balances are taken, because one payment can draw on free and bought coins together.
        player->free_coin = appliedPlayer.free_coin;
        player->coin = appliedPlayer.coin;
        player->gold = appliedPlayer.gold;
        player->total_sphere_count = appliedPlayer.total_sphere_count;
        items = applied.items;
        takeCharacters();
        break;
    case UserDataTag::CHARACTER_BREAK_LIMIT: takeCharacters(); break;
    // Takes the VIP courses as well, then continues with the items and characters that the next
    // two tags also need.
    case UserDataTag::CHARACTER_LUCK: active_vips = applied.active_vips; [[fallthrough]];
    case UserDataTag::CHARACTER_HEROPOINT:
    case UserDataTag::CHARACTER_DUPLICATE_POINT:
        items = applied.items;
        takeCharacters();
        break;
    case UserDataTag::PARTY_SET:
        player->party_number = appliedPlayer.party_number;
        parties = applied.parties;
        break;
    // Only the chosen party changes; the slots stay as they are, unlike in the case above.
    case UserDataTag::PARTY_NUMBER_SET: player->party_number = appliedPlayer.party_number; break;
    case UserDataTag::HELPER_SET:
        player->helper_character_player_character_id = appliedPlayer.helper_character_player_character_id;
        break;
    }
}
