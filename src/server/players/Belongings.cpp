/*
 * Credits rewards to a player's record and takes payments from it, all in memory on the Player
 * passed in or on the caller's own. Grant picks the way to credit by material type, and the two
 * Pay overloads split a cost into gold, coins and item stacks. Payments check the whole amount
 * before they subtract, while credits pass through AddUpTo, which caps a count instead of letting
 * it wrap. Equipment, its skills and presents draw their ids from the player's one counter through
 * NewId.
 */
#include "server/players/Belongings.h"

#include "core/Defines.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "server/players/Roster.h"

namespace server
{
namespace belongings
{

// Items and orbs share their ids, so one id is one stack.
void AddItem(Player& player, const Reward& reward)
{
    Require(Master().ItemData().Contains(reward.material_id), code::NotFound, "There is no such item.");
    auto* stack = records::Locate(player.Items, &PacketObjectDataItem::material_id, reward.material_id);
    if (!stack)
        stack = &player.Items.emplace_back(PacketObjectDataItem{0, reward.material_id, reward.material_type});
    // A new stack starts at 0, so new and existing stacks are credited by the same line. The orb
    // total below takes the full reward even where the stack was capped.
    AddUpTo(stack->count, reward.count);
    if (reward.material_type == static_cast<int>(MATERIAL_TYPE::ORB))
        AddUpTo(player.Account.total_orb_count, reward.count);
}

// A second copy of a character becomes a limit-break point of the first.
std::string AddCharacterOrPoint(Call& call, int characterId)
{
    const int identityId =
        Found(Master().CharacterData().GetData(characterId, true), "There is no such character.").identity_id;
    // The match is by identity and not by character id, so owning another form of the same
    // character also makes this one a duplicate.
    auto* owned = records::Locate(
        call.Me().Characters, [](const auto& character) { return FormOf(character).identity_id; }, identityId);
    if (!owned)
        return AddCharacter(call, call.Me(), {.character_id = characterId}).id;
    ++owned->character.duplicate_point.current;
    ++owned->character.duplicate_point.total;
    return owned->id;
}

} // namespace belongings

// The counter is shared by all kinds and stored with the player, so a number is not used twice:
// short id 1234, kind 'e' and NextId 7 give "1234-e7" and leave NextId at 8.
std::string NewId(Player& player, char kind)
{
    return engine::Format("{}-{}{}", player.Account.short_id, kind, player.NextId++);
}

PacketObjectDataCharacter& OwnedCharacter(Player& player, const std::string& id)
{
    return Found(records::Locate(player.Characters, &PacketObjectDataCharacter::id, id),
                 "The player has no such character.");
}

PacketObjectDataEquipment& OwnedEquipment(Player& player, const std::string& id)
{
    return Found(records::Locate(player.Equipments, &PacketObjectDataEquipment::id, id),
                 "The player has no such equipment.");
}

int64_t Holding(const Player& player, MATERIAL_TYPE type, int materialId)
{
    switch (type)
    {
    case MATERIAL_TYPE::GOLD: return player.Account.gold;
    // Free and paid coins count as one balance, widened to 64 bits before the addition so that the
    // sum cannot overflow.
    case MATERIAL_TYPE::FREE_COIN: return int64_t{player.Account.free_coin} + player.Account.paid_coin;
    case MATERIAL_TYPE::EQUIPMENT:
        return std::ranges::count(player.Equipments, materialId,
                                  [](const auto& piece) { return piece.equipment.equipment_id; });
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB: {
        const auto* stack = records::Locate(player.Items, &PacketObjectDataItem::material_id, materialId);
        return stack ? stack->count : 0;
    }
    default: return 0;
    }
}

void PayGold(Player& player, int64_t amount)
{
    // Refusing negative amounts keeps a payment from adding gold, and the upper bound makes the
    // cast to int below lossless.
    Require(amount >= 0 && amount <= player.Account.gold, code::CannotPay, "Not enough gold.");
    player.Account.gold -= static_cast<int>(amount);
}

void PayCoins(Player& player, int64_t amount)
{
    Require(amount >= 0 && amount <= Holding(player, MATERIAL_TYPE::FREE_COIN, 0), code::CannotPay,
            "Not enough premium currency.");
    // With 30 free and 50 paid coins, a price of 45 takes 30 free and 15 paid.
    const int64_t fromFree = std::min<int64_t>(player.Account.free_coin, amount);
    player.Account.free_coin -= static_cast<int>(fromFree);
    player.Account.paid_coin -= static_cast<int>(amount - fromFree);
}

void Pay(Player& player, const MasterMaterial& cost, int times)
{
    const int64_t amount = int64_t{cost.count} * times;
    // A cost of nothing ends here, before the stack lookup, which would refuse a player who has no
    // such item.
    if (amount == 0)
        return;
    if (cost.MaterialType() == MATERIAL_TYPE::GOLD)
        return PayGold(player, amount);
    if (cost.MaterialType() == MATERIAL_TYPE::FREE_COIN)
        return PayCoins(player, amount);

    auto* stack = records::Locate(player.Items, &PacketObjectDataItem::material_id, cost.material_id);
    Require(stack && amount > 0 && amount <= stack->count, code::CannotPay, "Not enough of an item.");
    stack->count -= static_cast<int>(amount);
}

void Pay(Player& player, const SphereCost& cost)
{
    PayGold(player, cost.Gold);
    for (const auto& [id, material] : cost.Materials)
        Pay(player, material);
}

// The sum is made in 64 bits and then cut to the limit: 990 plus 50 with a limit of 1000 gives
// 1000. A negative amount counts as 0, so this never subtracts it, but a count already above the
// limit is lowered to it.
void AddUpTo(int& count, int64_t amount, int limit)
{
    count = static_cast<int>(std::min<int64_t>(count + std::max<int64_t>(amount, 0), limit));
}

void AddGold(Player& player, int64_t amount)
{
    // Only the balance has the game's cap; the running total also counts gold that the cap cut
    // off.
    AddUpTo(player.Account.gold, amount, DEFINES::PLAYER_MAX_GOLD);
    AddUpTo(player.Account.total_gold, amount);
}

// The returned reference points into the player's equipment list, so it holds only until that list
// next grows or is reordered.
PacketObjectDataEquipment& AddEquipment(Player& player, int equipmentId, engine::DateTime now)
{
    const auto& row = Found(Master().EquipmentData().GetData(equipmentId, true), "There is no such equipment.");
    PacketObjectDataEquipment& piece = player.Equipments.emplace_back();
    piece.id = NewId(player, 'e');
    piece.equipment = {.equipment_id = equipmentId, .id = piece.id, .rare = row.rare, .created_at = now.ToString()};
    for (const auto& listed : Master().GetEquipmentAbstractInfosByEquipmentId(equipmentId))
    {
        // A listed skill without a row in the skill table is left out, and uses up no id.
        if (const auto skill = Master().PassiveSkillData().GetData(listed->passive_skill_id, true))
            piece.skills.push_back({NewId(player, 's'), piece.id, skill->id, skill->effect_value});
    }
    if (!records::Contains(player.KnownEquipmentIds, equipmentId))
        player.KnownEquipmentIds.push_back(equipmentId);
    return piece;
}

// The id stays empty for gold, coins, items and orbs, and for a count of 0. For a character
// already owned it is the existing one's id: a count of 3 adds three limit-break points to it.
std::string Grant(Call& call, const Reward& reward)
{
    Player& player = call.Me();
    std::string madeId;
    switch (static_cast<MATERIAL_TYPE>(reward.material_type))
    {
    case MATERIAL_TYPE::GOLD: AddGold(player, reward.count); break;
    case MATERIAL_TYPE::FREE_COIN: AddUpTo(player.Account.free_coin, reward.count); break;
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB: belongings::AddItem(player, reward); break;
    case MATERIAL_TYPE::EQUIPMENT:
        for (int made = 0; made < reward.count; ++made)
            madeId = AddEquipment(player, reward.material_id, call.Now).id;
        break;
    case MATERIAL_TYPE::CHARACTER:
        for (int made = 0; made < reward.count; ++made)
            madeId = belongings::AddCharacterOrPoint(call, reward.material_id);
        break;
    default: throw Refusal{code::NotAllowed, "A player cannot own this."};
    }
    return madeId;
}

// Nothing is credited here: the reward is only recorded as a present, with its closing time fixed
// now as the current time plus the lifetime.
void AddPresent(Player& player, const Reward& reward, const std::string& message, engine::DateTime now,
                engine::TimeSpan lifetime)
{
    player.Presents.push_back({
        .closed_at = (now + lifetime).ToString(),
        .created_at = now.ToString(),
        .count = reward.count,
        .id = NewId(player, 'p'),
        .material_id = reward.material_id,
        .material_type = reward.material_type,
        .message = message,
    });
}

} // namespace server
