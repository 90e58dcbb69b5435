/*
 * Serves the requests that wear, lock, sell and combine equipment. Who wears a piece is written on
 * the piece itself, so putting on, taking off and the check that protects worn pieces all work on
 * the same few fields. Selling and synthesis remove pieces from the player's list, which
 * invalidates references into it; the code there reads what it needs first and looks things up
 * again afterwards.
 */
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/records/EquipmentRules.h"
#include "server/core/Router.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"

namespace server
{
namespace equipment_routes
{

// The wearer, the flag and the position must change together: PutOn finds the holder of a slot by
// wearer and position, while IsKept looks at the flag.
void TakeOff(PacketObjectDataEquipmentBody& piece)
{
    piece.character_player_character_id.clear();
    piece.is_equiped = false;
    piece.position = static_cast<int>(EQUIPMENT_POSITION::NONE);
}

EQUIPMENT_TYPE SlotType(EQUIPMENT_POSITION position)
{
    if (position == EQUIPMENT_POSITION::WEAPON)
        return EQUIPMENT_TYPE::WEAPON;
    // The range test relies on the ornament positions being consecutive in the enumeration. The
    // position comes from the request as a bare number, so anything outside is refused here.
    Require(position >= EQUIPMENT_POSITION::ORNAMENT1 && position <= EQUIPMENT_POSITION::ORNAMENT3, code::NotAllowed,
            "There is no such position.");
    return EQUIPMENT_TYPE::ACCESSARY;
}

void PutOn(Call& call, const api::EquipmentSetSend& send)
{
    PacketObjectDataEquipmentBody& piece = OwnedEquipment(call.Me(), send.equipment_player_equipment_id).equipment;
    const auto& wearer = FormOf(OwnedCharacter(call.Me(), send.character_player_character_id));
    const EQUIPMENT_TYPE slot = SlotType(static_cast<EQUIPMENT_POSITION>(send.position));
    // All the checks come before the first change, so a refused request leaves the slot as it was.
    Require(api::CanWear(piece.equipment_id, slot, wearer.JobType(), wearer.identity_id, wearer.race_id()),
            code::NotAllowed, "The character cannot wear this there.");

    // Empties the slot first, so that a position never holds two pieces. If the piece is already
    // there, it is taken off and put back on by the lines below.
    for (auto& other : call.Me().Equipments)
    {
        if (other.equipment.character_player_character_id == send.character_player_character_id &&
            other.equipment.position == send.position)
            TakeOff(other.equipment);
    }
    // Overwriting the wearer is also how a piece moves: one worn by another character, or in
    // another slot, leaves that place without a separate step.
    piece.character_player_character_id = send.character_player_character_id;
    piece.is_equiped = true;
    piece.position = send.position;
}

void Reset(Call& call, const api::EquipmentIds& send)
{
    for (const std::string& id : send.equipment_player_equipment_ids)
        TakeOff(OwnedEquipment(call.Me(), id).equipment);
}

void Bookmark(Call& call, const api::EquipmentBookmarkSend& send)
{
    OwnedEquipment(call.Me(), send.equipment_player_equipment_id).equipment.is_bookmark = send.is_bookmark;
}

// A locked or worn piece is kept, as the game never offers it for sale or as a material.
bool IsKept(const PacketObjectDataEquipmentBody& piece)
{
    return piece.is_bookmark || piece.is_equiped;
}

// Ids that name nothing, or a kept piece, are passed over: the game sends them along, and would repeat a refused sale
// for ever.
void Sell(Call& call, const api::EquipmentIds& send)
{
    // The same test chooses the pieces that are paid for and those that are removed, so the two
    // cannot differ. It runs over the pieces and not over the ids, so an id sent twice is paid
    // once.
    const auto isSold = [&](const PacketObjectDataEquipment& piece) {
        return records::Contains(send.equipment_player_equipment_ids, piece.id) && !IsKept(piece.equipment);
    };
    // Gold is added before the erasure, while the pieces can still be read. A piece without a row
    // brings no gold but is removed all the same.
    for (const auto& piece : records::Where(call.Me().Equipments, isSold, true))
    {
        if (const auto row = Master().EquipmentData().GetData(piece.equipment.equipment_id))
            AddGold(call.Me(), row->base_gold);
    }
    std::erase_if(call.Me().Equipments, isSold);
}

// Uses the piece up and gives the synthesis points that it holds for this family of skills.
int Consume(Player& player, const std::string& id, int familyId)
{
    const PacketObjectDataEquipment& material = OwnedEquipment(player, id);
    Require(!IsKept(material.equipment), code::NotAllowed, "A locked or worn piece cannot be used up.");
    int points = 0;
    // Just the skills of the wanted family count. With family 7 wanted, skills of families 7, 7
    // and 8 holding 3, 2 and 4 points give 5.
    for (const auto& skill : material.skills)
    {
        if (const auto row = Master().PassiveSkillData().GetData(skill.skill_id); row && row->identity_id == familyId)
            points += row->resource_synthesis_count;
    }
    // Must come last, because material refers to the piece that is erased here.
    std::erase_if(player.Equipments, [&](const auto& piece) { return piece.id == id; });
    return points;
}

// The reference points into a piece in the player's list, so it must not be held across a call to
// Consume, which erases from that list.
PacketObjectDataPassiveSkill& OwnedSkill(Player& player, const std::string& id)
{
    for (auto& piece : player.Equipments)
    {
        if (auto* skill = records::Locate(piece.skills, &PacketObjectDataPassiveSkill::id, id))
            return *skill;
    }
    throw Refusal{code::NotFound, "The player has no such skill."};
}

void Synthesize(Call& call, const api::EquipmentSynthesisSend& send)
{
    const auto& materialIds = send.resource_equipment_player_equipment_ids;
    // A request that names neither a skill nor materials is accepted and changes nothing, where a
    // lookup would refuse it.
    if (send.equipment_player_skill_id.empty() && materialIds.empty())
        return;

    Player& player = call.Me();
    // Keeps the table row and not the player's skill, since the row outlives the erasures below.
    // Its family decides which points the materials give.
    const auto& row =
        Found(Master().PassiveSkillData().GetData(OwnedSkill(player, send.equipment_player_skill_id).skill_id),
              "There is no such skill.");
    int points = 0;
    for (const std::string& id : materialIds)
        points += Consume(player, id, row.identity_id);

    // Looked up only now, so that a piece that was given as its own material is no longer found.
    PacketObjectDataPassiveSkill& skill = OwnedSkill(player, send.equipment_player_skill_id);
    AddUpTo(skill.synthesis_count, points, row.max_synthesis_count);
    // Worked out afresh from the base value and the new count, so repeated syntheses add up
    // correctly: base 10, step 2 and count 3 give 16.
    skill.effect_value = row.effect_value + row.up_effect_value * skill.synthesis_count;

    // Gold is charged for each material piece, but the other materials are charged once per
    // synthesis, by the family and the rarity of the piece that bears the skill.
    PayGold(player, std::ssize(materialIds) * Master().GetEquipmentRequiredGold(row.identity_id));
    for (const auto& cost : Master().GetEquipmentRequiredMaterials(
             row.identity_id, OwnedEquipment(player, skill.equipment_player_equipment_id).equipment.rare))
        Pay(player, *cost);
}

} // namespace equipment_routes

void AddEquipmentRoutes(Router& router)
{
    using namespace equipment_routes;
    router.Add("/api/equipment/set", PutOn);
    router.Add("/api/equipment/reset", Reset);
    router.Add("/api/equipment/bookmark", Bookmark);
    router.Add("/api/equipment/sell", Sell);
    router.AddRepeatable("/api/equipment/synthesis", Synthesize);
}

} // namespace server
