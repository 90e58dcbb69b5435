/*
 * Applies character and party edits to an edit copy of the player's record, and works out which
 * spheres lead to a position. A rule first asks CanEdit whether the copy is of its kind, then
 * changes the character in place and charges the cost to the same copy. The rules that may run
 * only once finish by writing what was done into _Pending, where a filled character id makes
 * CanEdit refuse a second run. The path finders and the material check change nothing and read the
 * live record from UserDataSystem instead.
 */
#include "core/Defines.h"
#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "net/api/UserDataSystem.h"
#include "net/api/records/RecordLists.h"
#include "userdata/UserDataUser.h"

namespace user_data_user_character_edits
{

// A hero point gives twice as much HP as it gives of each other stat.
constexpr int HpPerHeroPoint = 2;

// Keeps rune_add and total in step; changing one without the other would make them disagree.
void Raise(UserDataCharacterStatus& status, int amount)
{
    status.rune_add += amount;
    status.total += amount;
}

// Serves both boards, whose effect rows share the same field names. Any effect type without a case
// is passed over, so a new type in the table does nothing until it is added here.
template <class Effect>
void ApplySphereEffects(UserDataCharacter& character, const MasterRows<Effect>& effects)
{
    for (const auto& effect : effects)
    {
        switch (effect->EffectType())
        {
        case SPHERE_EFFECT_TYPE::ADD_HP: Raise(character.hp, effect->effect_value); break;
        case SPHERE_EFFECT_TYPE::ADD_ATK: Raise(character.atk, effect->effect_value); break;
        case SPHERE_EFFECT_TYPE::ADD_MAGIC: Raise(character.magic, effect->effect_value); break;
        case SPHERE_EFFECT_TYPE::ADD_DEFENCE: Raise(character.defence, effect->effect_value); break;
        case SPHERE_EFFECT_TYPE::SKILL:
            character.AddActiveSkill({character.id, effect->master_skill_id, effect->position});
            break;
        case SPHERE_EFFECT_TYPE::ABILITY:
            character.AddAbility({character.id, effect->master_ability_id, effect->position});
            break;
        default: break;
        }
    }
}

// Position 0 counts as off the board, although the flags have an entry for it: with 21 flags,
// positions 1 to 20 are accepted. Callers test this before they index the flags.
bool IsOnBoard(const std::vector<bool>& opened, int position)
{
    return position > 0 && position < static_cast<int>(opened.size());
}

// Walks back from the wanted position along pre_position and puts each sphere in front of those
// already found. Example: with position 1 opened and links from 3 to 2 to 1, asking for 3 takes
// the sphere at 3, then the one at 2, and stops at 1, so the result is the ids for 2 and 3 in that
// order. A position without a sphere gives an empty path.
template <class Sphere>
std::vector<int> PathTo(int position, const MasterRows<Sphere>& board, const std::vector<bool>& opened)
{
    std::vector<int> path;
    // No path is longer than the board, even if the table links spheres in a ring.
    while (path.size() < board.size())
    {
        const auto sphere = records::Find(board, &Sphere::position, position);
        if (!sphere)
            break;
        path.insert(path.begin(), sphere->id);
        position = sphere->pre_position;
        // The range test must come first because it guards the index. A predecessor of 0 fails it,
        // which ends the walk at the start of the board.
        if (!IsOnBoard(opened, position) || opened[position])
            break;
    }
    return path;
}

// Boards are looked up by identity_id, not by character_id. Without a master row the result is 0.
int IdentityOf(const UserDataCharacter& character)
{
    const auto row = MasterDataTables::Current().CharacterData().GetData(character.character_id);
    return row ? row->identity_id : 0;
}

} // namespace user_data_user_character_edits

// May be called repeatedly on one copy, since it passes no used test to CanEdit; the result is
// held in parties itself, not in _Pending.
void UserDataUser::SetPartyCharacter(int number, int position, const std::string& characterId)
{
    if (!CanEdit("SetPartyCharacter", UserDataTag::PARTY_SET))
        return;

    const auto slot = std::ranges::find_if(
        parties, [&](const auto& held) { return held.number == number && held.position == position; });
    // For a held slot, an empty id removes the row and any other id replaces the member in place.
    if (slot == parties.end())
        parties.push_back({characterId, number, position});
    else if (characterId.empty())
        parties.erase(slot);
    else
        slot->character_player_character_id = characterId;
}

void UserDataUser::SetHelperCharacter(const std::string& characterId)
{
    if (CanEdit("SetHelperCharacter", UserDataTag::HELPER_SET))
        player->helper_character_player_character_id = characterId;
}

// Swaps character_id but keeps id, so whatever names the owned character by id still finds it.
// Without an evolved form it returns before anything is spent.
void UserDataUser::SetEvolve(const std::string& characterId, int materialId)
{
    const auto character = GetCharacter(characterId);
    if (!CanEdit("SetEvolve", UserDataTag::CHARACTER_EVOLVE, _Pending.EvolvedCharacterId.empty()) || !character)
        return;
    const auto& tables = MasterDataTables::Current();
    const auto evolved = tables.GetEvolvedCharacter(character->character_id);
    if (!evolved)
        return;

    // Gold and materials are looked up by the current character_id, so both must be charged before
    // it is replaced below.
    player->gold -= tables.GetCharacterEvolveRequiredGold(character->character_id);
    // The orb rows are alternatives, of which the player has chosen one.
    for (const auto& cost : tables.GetCharacterEvolveRequiredMaterials(character->character_id))
    {
        if (cost->material_id == materialId)
            Pay(*cost);
    }
    character->character_id = evolved->id;
    ++player->total_evolve_count;
    _Pending.EvolvedCharacterId = characterId;
    _Pending.EvolvedMaterialId = materialId;
}

// Charges each sphere as it is opened, so an id without a row, or with a position off the board,
// is skipped at no cost. It does not check that the preceding spheres are open;
// FindAllUnreleasedSphereIdsToPosition supplies ids in a fitting order.
void UserDataUser::SetSphereOpen(const std::string& characterId, const std::vector<int>& sphereIds, bool useSapphire)
{
    using namespace user_data_user_character_edits;
    const auto character = GetCharacter(characterId);
    if (!CanEdit("SetSphereOpen", UserDataTag::CHARACTER_SPHERE, _Pending.SphereOpenedCharacterId.empty()) ||
        !character)
        return;

    const auto& tables = MasterDataTables::Current();
    for (const int sphereId : sphereIds)
    {
        const auto sphere = tables.CharacterSphereData().GetData(sphereId);
        if (!sphere || !IsOnBoard(character->spheres, sphere->position))
            continue;

        character->spheres[sphere->position] = true;
        // The server counts every cell that the player opens, on either board.
        ++player->total_sphere_count;
        ApplySphereEffects(*character, tables.FindAllSphereEffectsBySphereId(sphereId));
        // Coins stand in for the whole cost of gold and materials; one sphere is never charged
        // both ways.
        if (useSapphire)
            player->UseCoin(sphere->CoinCount());
        else
            Pay(tables.CalculateSphereCost({sphereId}));
        // Records positions, not the ids passed in, and only for spheres that were really opened.
        _Pending.SphereOpenedPositions.push_back(sphere->position);
    }
    _Pending.SphereOpenedCharacterId = characterId;
    _Pending.SphereOpenedUseSapphire = useSapphire;
}

// Works like SetSphereOpen on a separate set of flags and effect rows, but each sphere also costs
// duplicate points.
void UserDataUser::SetLimitBreakSphereOpen(const std::string& characterId, const std::vector<int>& sphereIds,
                                           bool useSapphire)
{
    using namespace user_data_user_character_edits;
    const auto character = GetCharacter(characterId);
    if (!CanEdit("SetLimitBreakSphereOpen", UserDataTag::CHARACTER_LIMIT_BREAK_SPHERE,
                 _Pending.LimitBreakSphereOpenedCharacterId.empty()) ||
        !character)
        return;

    const auto& tables = MasterDataTables::Current();
    for (const int sphereId : sphereIds)
    {
        const auto sphere = tables.CharacterLimitBreakSphereData().GetData(sphereId);
        if (!sphere || !IsOnBoard(character->limitbreak_spheres, sphere->position))
            continue;

        const SphereCost cost = tables.CalculateLimitBreakSphereCost({sphereId});
        // Pay leaves duplicate points alone, so they are taken here, whichever way useSapphire is
        // set. Only the current amount falls; duplicate_point_total stays.
        character->duplicate_point_current -= cost.DuplicatePoint;
        character->limitbreak_spheres[sphere->position] = true;
        ++player->total_sphere_count;
        ApplySphereEffects(*character, tables.FindAllLimitBreakSphereEffectsBySphereId(sphereId));
        if (!useSapphire)
            Pay(cost);
        _Pending.LimitBreakSphereOpenedPositions.push_back(sphere->position);
    }
    _Pending.LimitBreakSphereOpenedCharacterId = characterId;
}

void UserDataUser::Pay(const SphereCost& cost)
{
    player->gold -= cost.Gold;
    for (const auto& [id, material] : cost.Materials)
        Pay(material);
}

// Sets the flag and notes the request; this rule charges nothing to the copy.
void UserDataUser::SetBreakLimit(const std::string& characterId)
{
    const auto character = GetCharacter(characterId);
    if (!CanEdit("SetBreakLimit", UserDataTag::CHARACTER_BREAK_LIMIT, _Pending.BreakLimitCharacterId.empty()) ||
        !character)
        return;
    character->is_break = true;
    _Pending.BreakLimitCharacterId = characterId;
}

void UserDataUser::SetLuck(const std::string& characterId, int count)
{
    const auto character = GetCharacter(characterId);
    if (!CanEdit("SetLuck", UserDataTag::CHARACTER_LUCK, _Pending.LuckCharacterId.empty()) || !character)
        return;

    // The cost rows follow the luck without its boost: if that is 5 and count is 3, the rows for
    // 6, 7 and 8 are paid. The count is then added to the stored luck, not to ownLuck.
    const int ownLuck = GetNoLuckBoostValue(character->luck);
    for (int step = 1; step <= count; ++step)
    {
        if (const auto cost = MasterDataTables::Current().GetCharacterLuckRequiredMaterials(ownLuck + step))
            Pay(*cost);
    }
    character->luck += count;
    _Pending.LuckCharacterId = characterId;
    _Pending.LuchCount = count;
}

void UserDataUser::SetHeroPoint(const std::string& characterId, int count)
{
    const auto character = GetCharacter(characterId);
    if (!CanEdit("SetHeroPoint", UserDataTag::CHARACTER_HEROPOINT, _Pending.HeroPointCharacterId.empty()) || !character)
        return;

    character->hero_point += count;
    if (auto* medals = records::Locate(items, &UserDataItem::material_id, DEFINES::HERO_MEDAL_ID))
        medals->count -= count;
    // Passes only the points just added. Passing hero_point would add the earlier points to the
    // stats again.
    _UpHeroPointStatus(*character, count);
    _Pending.HeroPointCharacterId = characterId;
    _Pending.HeroPointCount = count;
}

void UserDataUser::_UpHeroPointStatus(UserDataCharacter& character, int count)
{
    using namespace user_data_user_character_edits;
    Raise(character.hp, HpPerHeroPoint * count);
    Raise(character.atk, count);
    Raise(character.defence, count);
    Raise(character.magic, count);
}

// The price row holds the cost of one point, so a row asking for 20 items charges 60 when count is
// 3. An unknown conversionId ends the rule before anything changes.
void UserDataUser::SetDuplicatePoint(const std::string& characterId, int count, int conversionId)
{
    const auto character = GetCharacter(characterId);
    const auto price = MasterDataTables::Current().CharacterDuplicatePointRequiredMaterialData().GetData(conversionId);
    if (!CanEdit("SetDuplicatePoint", UserDataTag::CHARACTER_DUPLICATE_POINT,
                 _Pending.DuplicatePointCharacterId.empty()) ||
        !character || !price)
        return;

    character->duplicate_point_current += count;
    character->duplicate_point_total += count;
    Pay(*price, count);
    _Pending.DuplicatePointCharacterId = characterId;
    _Pending.DuplicatePointCount = count;
    _Pending.DuplicatePointRequiredMaterialId = conversionId;
}

// Spheres opened only on an edit copy still count as closed here, because the flags come from the
// live record. An unknown character gives an empty list.
std::vector<int> UserDataUser::FindAllUnreleasedSphereIdsToPosition(int position, const std::string& characterId)
{
    using namespace user_data_user_character_edits;
    const auto character = UserDataSystem::Instance()->GetUserData()->GetCharacter(characterId);
    if (!character)
        return {};
    const auto board = MasterDataTables::Current().FindAllSpheresByCharacterIdentityId(IdentityOf(*character));
    return PathTo(position, board, character->spheres);
}

std::vector<int> UserDataUser::FindAllUnreleasedLimitBreakSphereIdsToPosition(int position,
                                                                              const std::string& characterId)
{
    using namespace user_data_user_character_edits;
    const auto character = UserDataSystem::Instance()->GetUserData()->GetCharacter(characterId);
    if (!character)
        return {};
    const auto board =
        MasterDataTables::Current().FindAllLimitBreakSpheresByCharacterIdentityId(IdentityOf(*character));
    return PathTo(position, board, character->limitbreak_spheres);
}

// Holding exactly the required amount is enough, and an empty map leaves only the gold test. The
// map's keys are ignored, but its pointers must not be null.
bool UserDataUser::CheckEnoughRequiredMaterial(int requiredGold,
                                               const std::map<int, Shared<UserDataItem>>& requiredMaterials)
{
    const auto live = UserDataSystem::Instance()->GetUserData();
    return live->player->gold >= requiredGold && std::ranges::all_of(requiredMaterials, [&](const auto& entry) {
               return live->GetItemCount(entry.second->material_id) >= entry.second->count;
           });
}
