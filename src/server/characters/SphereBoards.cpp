/*
 * Opens spheres on a character's two boards, the growth board and the limit-break board. The state
 * of a board is a string with one character per position. A purchase runs in a fixed order: find
 * the sphere, check that it can be reached, check the character's own conditions, take the price,
 * then call Open, which marks the sphere and applies its effects. Open checks nothing itself, so
 * its callers must make sure that the sphere is still closed.
 */
#include "server/characters/SphereBoards.h"

#include "core/Defines.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"
#include "server/players/Belongings.h"
#include "server/players/Roster.h"

namespace server
{
namespace sphere_boards
{

constexpr char Closed = '0';
constexpr char Opened = '1';

bool IsOpen(const PacketObjectDataSphere& board, int position)
{
    // Positions count from 1 and the string from 0: in "1100", position 2 is open and position 3
    // is closed. A position outside the string, 0 included, makes at() throw instead of reading
    // elsewhere.
    return board.sphere_status.at(position - 1) != Closed;
}

template <class Sphere>
void RequireReachable(const PacketObjectDataSphere& board, const Sphere& sphere)
{
    // Refusing an open sphere keeps it from being paid for twice and its effects from being added
    // again. A pre_position of 0 marks a sphere that needs none before it.
    Require(!IsOpen(board, sphere.position), code::NotAllowed, "The sphere is open already.");
    Require(sphere.pre_position == 0 || IsOpen(board, sphere.pre_position), code::NotAllowed,
            "The sphere before it is closed.");
}

template <class T>
void PutAtPosition(std::vector<T>& slots, const T& added)
{
    // A position holds one skill or ability, so a later sphere with the same position replaces
    // what an earlier one gave. T is deduced from the list alone, which lets callers pass a braced
    // value.
    if (T* held = records::Locate(slots, &T::position, added.position))
        *held = added;
    else
        slots.push_back(added);
}

template <class Effect>
void Open(Call& call, PacketObjectDataCharacter& character, PacketObjectDataSphere& board, int position,
          const MasterRows<Effect>& effects)
{
    board.sphere_status.at(position - 1) = Opened;
    // Spheres of both boards count here, and so do those opened free of charge.
    ++call.Me().Account.total_sphere_count;

    PacketObjectDataCharacterBody& body = character.character;
    // One sphere may carry several effects, and all are applied in turn. Status effects are added
    // to the stored values, so running this twice for one sphere would raise them twice; an
    // unlisted type does nothing.
    for (const auto& effect : effects)
    {
        switch (effect->EffectType())
        {
        case SPHERE_EFFECT_TYPE::ADD_HP: RaiseStatus(body.hp, effect->effect_value); break;
        case SPHERE_EFFECT_TYPE::ADD_ATK: RaiseStatus(body.atk, effect->effect_value); break;
        case SPHERE_EFFECT_TYPE::ADD_MAGIC: RaiseStatus(body.magic, effect->effect_value); break;
        case SPHERE_EFFECT_TYPE::ADD_DEFENCE: RaiseStatus(body.defence, effect->effect_value); break;
        case SPHERE_EFFECT_TYPE::SKILL:
            PutAtPosition(character.skill, {character.id, effect->master_skill_id, effect->position});
            break;
        case SPHERE_EFFECT_TYPE::ABILITY:
            PutAtPosition(character.ability, {character.id, effect->master_ability_id, effect->position});
            break;
        case SPHERE_EFFECT_TYPE::MATERIAL:
            Grant(call, {effect->material_type, effect->material_id, effect->count});
            break;
        default: break;
        }
    }
}

} // namespace sphere_boards

void BuySphere(Call& call, PacketObjectDataCharacter& character, int position, bool withCoins)
{
    const auto& form = FormOf(character);
    const auto& sphere = Found(Master().FindSphereByPosition(form.identity_id, position), "There is no such sphere.");
    sphere_boards::RequireReachable(character.sphere, sphere);
    // The evolution count comes from the present form: a sphere that asks for 1 stays shut to a
    // form with a count of 0.
    Require(form.evolved_count >= sphere.release_evlove_count, code::NotAllowed, "The character must evolve first.");
    // Concerns just the spheres marked as check points; for these the hero points must have
    // reached their maximum.
    Require(!sphere.heropoint_check_point || character.character.add_hero_point >= DEFINES::CHARACTER_MAX_HEROPOINT,
            code::NotAllowed, "The character lacks hero points.");

    if (withCoins)
    {
        // Coins replace the normal price entirely, and just for spheres that allow it.
        Require(sphere.CanCoinOpen(), code::NotAllowed, "The sphere cannot be bought with premium currency.");
        PayCoins(call.Me(), sphere.CoinCount());
    }
    else
        Pay(call.Me(), Master().CalculateSphereCost({sphere.id}));
    sphere_boards::Open(call, character, character.sphere, position,
                        Master().FindAllSphereEffectsBySphereId(sphere.id));
}

void BuyLimitBreakSphere(Call& call, PacketObjectDataCharacter& character, int position)
{
    const auto& sphere = Found(Master().FindLimitBreakSphereByPosition(FormOf(character).identity_id, position),
                               "There is no such sphere.");
    sphere_boards::RequireReachable(character.limitbreak_sphere, sphere);
    Require(character.is_break || !sphere.is_limitbreak_only, code::NotAllowed, "The character's limit is not broken.");

    const SphereCost cost = Master().CalculateLimitBreakSphereCost({sphere.id});
    // A reference into the character, so the subtraction below is stored at once. These points
    // belong to the character and not to the player, which is why they are taken here, apart from
    // the rest of the cost. With 5 held and a price of 3, 2 remain.
    int& points = character.character.duplicate_point.current;
    Require(points >= cost.DuplicatePoint, code::CannotPay, "Not enough limit-break points.");
    points -= cost.DuplicatePoint;
    Pay(call.Me(), cost);
    sphere_boards::Open(call, character, character.limitbreak_sphere, position,
                        Master().FindAllLimitBreakSphereEffectsBySphereId(sphere.id));
}

bool AreBravePointSpheresOpen(const PacketObjectDataCharacter& character)
{
    for (const auto& sphere : Master().FindAllLimitBreakSpheresByCharacterIdentityId(FormOf(character).identity_id))
    {
        // Spheres that cost no such points are ignored, open or not. A board without any that do
        // gives true, so BreakLimit checks separately that the character has a limit break at all.
        if (sphere->use_duplicate_point && !sphere_boards::IsOpen(character.limitbreak_sphere, sphere->position))
            return false;
    }
    return true;
}

void OpenAllSpheres(Call& call, PacketObjectDataCharacter& character)
{
    for (const auto& sphere : Master().FindAllSpheresByCharacterIdentityId(FormOf(character).identity_id))
    {
        // Skipping open spheres keeps their effects from being applied again. The order of
        // purchase, evolution and hero points are not checked, but effects and the sphere count
        // apply as in a purchase. Where two spheres give a skill at the same position, the one
        // that comes later in the table's order stays.
        if (!sphere_boards::IsOpen(character.sphere, sphere->position))
            sphere_boards::Open(call, character, character.sphere, sphere->position,
                                Master().FindAllSphereEffectsBySphereId(sphere->id));
    }
}

} // namespace server
