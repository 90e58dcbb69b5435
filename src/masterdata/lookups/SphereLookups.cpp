// The sphere board and the limit-break board, which grant in the same way and are priced differently.

#include "masterdata/MasterDataTables.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/GrowthTables.h"

#include <algorithm>

namespace sphere_lookups
{
using Ids = MasterDataTables::Ids;

// Effects and prices of both boards carry master_sphere_id, so one template serves all of these
// tables.
template <class Row>
MasterRows<Row> OfSphere(const MasterRows<Row>& rows, int sphereId)
{
    return RowsWhere(rows, [&](const Row& row) { return row.master_sphere_id == sphereId; });
}

// Collects the skill effects of the given spheres in the order of the effect table, not of
// sphereIds.
template <class Effect>
MasterRows<Effect> Skills(const MasterRows<Effect>& effects, const Ids& sphereIds)
{
    MasterRows<Effect> skills;
    for (const auto& effect : effects)
    {
        // Inserts the effect as often as its sphere occurs in sphereIds, and zero times if it is
        // absent. For the ids 5, 5 and 7, a skill on sphere 5 is listed twice and one on sphere 7
        // once.
        if (effect->EffectType() == SPHERE_EFFECT_TYPE::SKILL)
            skills.insert(skills.end(), std::ranges::count(sphereIds, effect->master_sphere_id), effect);
    }
    return skills;
}

// Collects what spheres hand out, as opposed to the stat increases that AddParameters sums up. The
// result follows the order of sphereIds, and an id given twice yields its effects twice.
template <class Effect>
MasterRows<Effect> Obtainments(const MasterRows<Effect>& effects, const Ids& sphereIds)
{
    using enum SPHERE_EFFECT_TYPE;
    MasterRows<Effect> obtained;
    for (const int id : sphereIds)
    {
        for (const auto& effect : OfSphere(effects, id))
        {
            const auto type = effect->EffectType();
            if (type == SKILL || type == ABILITY || type == MATERIAL)
                obtained.push_back(effect);
        }
    }
    return obtained;
}

template <class Effect>
void AddParameters(MasterDataTables::SphereParameters& sums, const MasterRows<Effect>& effects)
{
    using enum SPHERE_EFFECT_TYPE;
    // The position in this array is the slot in the sums: 0 for HP, 1 for attack, 2 for magic, 3
    // for defence. The enum values are 1, 2, 3 and 5, so they cannot serve as indexes themselves.
    // Readers of SphereParameters rely on this order.
    constexpr std::array Order{ADD_HP, ADD_ATK, ADD_MAGIC, ADD_DEFENCE};
    for (const auto& effect : effects)
    {
        // Skills, abilities and materials are not in Order and are skipped. Values are added to
        // what sums already holds, so the caller has to start from zeros.
        if (const auto slot = std::ranges::find(Order, effect->EffectType()); slot != Order.end())
            sums[slot - Order.begin()] += effect->effect_value;
    }
}

/// Only the limit-break board charges items.
enum class Items
{
    Ignored,
    Charged,
};

// Adds a list of prices to a running cost, so one SphereCost can be passed through many calls.
// Gold goes into one total and materials into stacks by id. Price kinds other than gold, orbs and
// charged items are left out.
template <class Price>
void Charge(SphereCost& cost, const MasterRows<Price>& prices, Items items)
{
    for (const auto& price : prices)
    {
        const MATERIAL_TYPE type = price->MaterialType();
        if (type == MATERIAL_TYPE::GOLD)
        {
            cost.Gold += price->count;
        }
        else if (type == MATERIAL_TYPE::ORB || (type == MATERIAL_TYPE::ITEM && items == Items::Charged))
        {
            // For a new material the stack is made from the price row and already has its count.
            // Only a material seen before needs the addition below; adding in both cases would
            // count the first price twice. Prices of 3 and then 2 of one material give a stack of
            // 5. The id alone is enough as key because items and orbs share one id range.
            const auto [stack, isNew] = cost.Materials.try_emplace(price->material_id, *price);
            if (!isNew)
                stack->second.count += price->count;
        }
    }
}

// Base prices are not tied to a sphere but to a kind of effect. All four fields have to agree; the
// job is the one that the sphere board's base prices do not have.
template <class Base>
MasterRows<Base> BasePrices(const MasterRows<Base>& prices, const MasterDataCharacterLimitBreakSphereEffectRow& effect)
{
    return RowsWhere(prices, [&](const Base& row) {
        return row.effect_type == effect.effect_type && row.effect_value == effect.effect_value &&
               row.cost_level == effect.cost_level && row.job_type_id == effect.job_type_id;
    });
}

/// None if the effect has no price in duplicate points.
std::optional<int> DuplicatePoints(const MasterDataTables& tables,
                                   const MasterDataCharacterLimitBreakSphereEffectRow& effect)
{
    // Stays empty until a price row is found, which keeps "no price" apart from "a price of 0".
    // CalculateLimitBreakSphereCost depends on the difference. Several matching rows are added up.
    std::optional<int> points;
    for (const auto& price : BasePrices(tables.CharacterLimitBreakSphereRequiredDuplicatePointBase(), effect))
        points = points.value_or(0) + price->count;
    return points;
}
} // namespace sphere_lookups

MasterRows<MasterDataCharacterSphereRow> MasterDataTables::FindAllSpheresByCharacterIdentityId(int identityId) const
{
    auto spheres = RowsWhere(CharacterSphere(), [&](const auto& row) { return row.identity_id == identityId; });
    if (spheres.empty())
        Log::Warning("MasterData MasterDataCharacterSphere character_identity_id:{0} is not found.", identityId);
    return spheres;
}

Shared<MasterDataCharacterSphereRow> MasterDataTables::FindSphereByPosition(int identityId, int position) const
{
    // An identity without any spheres logs two warnings, one from the call here and one below.
    auto sphere = FirstRow(FindAllSpheresByCharacterIdentityId(identityId),
                           [&](const auto& row) { return row.position == position; });
    if (!sphere)
        Log::Warning("MasterData GetCharacterSphereByPosition character_identity_id:{0} is not found.", identityId);
    return sphere;
}

MasterRows<MasterDataCharacterSphereEffectRow> MasterDataTables::FindAllSphereEffectsBySphereId(int sphereId) const
{
    auto effects = sphere_lookups::OfSphere(CharacterSphereEffect(), sphereId);
    if (effects.empty())
        Log::Warning("MasterData MasterDataCharacterSphere sphere_id:{0} is not found.", sphereId);
    return effects;
}

MasterRows<MasterDataCharacterSphereEffectRow> MasterDataTables::FindAllSphereSkillsBySphereIds(
    const Ids& sphereIds) const
{
    return sphere_lookups::Skills(CharacterSphereEffect(), sphereIds);
}

MasterRows<MasterDataCharacterSphereEffectRow> MasterDataTables::FindAllObtainmentSphereEffectsBySphereIds(
    const Ids& sphereIds) const
{
    // Abilities and materials are included besides skills, unlike in
    // FindAllSphereSkillsBySphereIds.
    return sphere_lookups::Obtainments(CharacterSphereEffect(), sphereIds);
}

MasterDataTables::SphereParameters MasterDataTables::CalculateSphereParameterBySphereIds(const Ids& sphereIds) const
{
    // The braces set all slots to zero, which AddParameters needs.
    SphereParameters sums{};
    for (const int id : sphereIds)
        sphere_lookups::AddParameters(sums, FindAllSphereEffectsBySphereId(id));
    return sums;
}

MasterRows<MasterDataCharacterSphereRequiredMaterialBaseRow> MasterDataTables::FindAllSphereRequiredMaterialBases(
    int effectType, int effectValue, int costLevel) const
{
    return RowsWhere(CharacterSphereRequiredMaterialBase(), [&](const auto& row) {
        return row.effect_type == effectType && row.effect_value == effectValue && row.cost_level == costLevel;
    });
}

Shared<MasterDataCharacterSphereRequiredCoinBaseRow> MasterDataTables::FindAllSphereRequiredCoinBases(
    int effectType, int effectValue, int costLevel) const
{
    // Returns a single row despite its name, and null with a warning if there is none. The
    // material lookup above returns a list and stays silent.
    auto price = FirstRow(CharacterSphereRequiredCoinBase(), [&](const auto& row) {
        return row.effect_type == effectType && row.effect_value == effectValue && row.cost_level == costLevel;
    });
    if (!price)
        Log::Warning("MasterData GetCharacterSphereRequiredCoinBases effect_type:{0} effect_value:{1} is not found.",
                     effectType, effectValue);
    return price;
}

SphereCost MasterDataTables::CalculateSphereCost(const Ids& sphereIds) const
{
    using namespace sphere_lookups;
    SphereCost cost;
    for (const int id : sphereIds)
    {
        // Price rows of the sphere itself replace the base prices completely. Without the continue
        // below, such a sphere would be charged twice.
        if (const auto ownPrices = OfSphere(CharacterSphereRequiredMaterial(), id); !ownPrices.empty())
        {
            Charge(cost, ownPrices, Items::Ignored);
            continue;
        }
        // Without prices of its own, a sphere costs the sum of the base prices of its effects. An
        // effect that matches no base price adds nothing.
        for (const auto& effect : FindAllSphereEffectsBySphereId(id))
            Charge(cost,
                   FindAllSphereRequiredMaterialBases(effect->effect_type, effect->effect_value, effect->cost_level),
                   Items::Ignored);
    }
    return cost;
}

int MasterDataTables::CalculateSphereRequiredGoldBySphereIds(const Ids& sphereIds) const
{
    // Works out the materials too and drops them, so a caller that needs both should call
    // CalculateSphereCost once.
    return CalculateSphereCost(sphereIds).Gold;
}

MasterRows<MasterDataCharacterLimitBreakSphereRow> MasterDataTables::FindAllLimitBreakSpheresByCharacterIdentityId(
    int identityId) const
{
    return RowsWhere(CharacterLimitBreakSphere(), [&](const auto& row) { return row.identity_id == identityId; });
}

Shared<MasterDataCharacterLimitBreakSphereRow> MasterDataTables::FindLimitBreakSphereByPosition(int identityId,
                                                                                                int position) const
{
    // Searches the table directly, so a miss gives null without a warning, unlike on the sphere
    // board.
    return FirstRow(CharacterLimitBreakSphere(),
                    [&](const auto& row) { return row.identity_id == identityId && row.position == position; });
}

MasterRows<MasterDataCharacterLimitBreakSphereRow> MasterDataTables::FindAllLimitBreakSpheresBySphereIds(
    const Ids& sphereIds) const
{
    return RowsWithIds(CharacterLimitBreakSphere(), sphereIds);
}

MasterRows<MasterDataCharacterLimitBreakSphereEffectRow> MasterDataTables::FindAllLimitBreakSphereEffectsBySphereId(
    int sphereId) const
{
    return sphere_lookups::OfSphere(CharacterLimitBreakSphereEffect(), sphereId);
}

MasterRows<MasterDataCharacterLimitBreakSphereEffectRow> MasterDataTables::FindAllLimitBreakSphereSkillsBySphereIds(
    const Ids& sphereIds) const
{
    return sphere_lookups::Skills(CharacterLimitBreakSphereEffect(), sphereIds);
}

MasterRows<MasterDataCharacterLimitBreakSphereEffectRow> MasterDataTables::
    FindAllObtainmentLimitBreakSphereEffectsBySphereIds(const Ids& sphereIds) const
{
    return sphere_lookups::Obtainments(CharacterLimitBreakSphereEffect(), sphereIds);
}

MasterDataTables::SphereParameters MasterDataTables::CalculateLimitBreakSphereParameterBySphereIds(
    const Ids& sphereIds) const
{
    SphereParameters sums{};
    for (const int id : sphereIds)
        sphere_lookups::AddParameters(sums, FindAllLimitBreakSphereEffectsBySphereId(id));
    return sums;
}

MasterRows<MasterDataCharacterLimitBreakSphereRequiredMaterialBaseRow> MasterDataTables::
    FindAllLimitBreakSphereRequiredMaterialBases(const MasterDataCharacterLimitBreakSphereEffectRow& effect) const
{
    // The whole effect row is passed because the job takes part in the match.
    return sphere_lookups::BasePrices(CharacterLimitBreakSphereRequiredMaterialBase(), effect);
}

// Prices each sphere in one of three ways: by its own price rows, by duplicate points, or by the
// base prices of its effects. Items are charged in addition to gold and orbs.
SphereCost MasterDataTables::CalculateLimitBreakSphereCost(const Ids& sphereIds) const
{
    using namespace sphere_lookups;
    SphereCost cost;
    for (const int id : sphereIds)
    {
        // This test comes first, so a sphere with price rows of its own is charged by them even if
        // use_duplicate_point is set.
        if (const auto ownPrices = OfSphere(CharacterLimitBreakSphereRequiredMaterial(), id); !ownPrices.empty())
        {
            Charge(cost, ownPrices, Items::Charged);
            continue;
        }
        const auto sphere = CharacterLimitBreakSphereData().GetData(id);
        // An id that is not on the board adds nothing, and the remaining spheres are still priced.
        if (!sphere)
            continue;
        for (const auto& effect : FindAllLimitBreakSphereEffectsBySphereId(id))
        {
            // The choice is made for each effect. If the sphere uses points but this effect has no
            // point price, it falls back to materials. The test asks whether a price exists, not
            // whether it is above zero, so a price of 0 points makes the effect free and does not
            // lead to the fallback.
            if (const auto points = sphere->use_duplicate_point ? DuplicatePoints(*this, *effect) : std::nullopt)
                cost.DuplicatePoint += *points;
            else
                Charge(cost, FindAllLimitBreakSphereRequiredMaterialBases(*effect), Items::Charged);
        }
    }
    return cost;
}

// Adds up the point prices of all given spheres that use points. Price rows of the spheres
// themselves are not consulted, so the total can be higher than DuplicatePoint from
// CalculateLimitBreakSphereCost for the same ids.
int MasterDataTables::CalculateLimitBreakSphereRequiredDuplicatePointBySphereIds(const Ids& sphereIds) const
{
    int total = 0;
    for (const int id : sphereIds)
    {
        const auto sphere = CharacterLimitBreakSphereData().GetData(id);
        if (!sphere || !sphere->use_duplicate_point)
            continue;
        for (const auto& effect : FindAllLimitBreakSphereEffectsBySphereId(id))
            total += sphere_lookups::DuplicatePoints(*this, *effect).value_or(0);
    }
    return total;
}

// The most points a character can spend is the price of its whole limit-break board. If three
// spheres use points and cost 10, 20 and 30, the result is 60.
int MasterDataTables::CalculateDuplicatePointMax(int characterId) const
{
    const auto character = CharacterData().GetData(characterId);
    if (!character)
        return 0;
    Ids board;
    // The board belongs to the identity, so characters that share an identity_id get the same
    // maximum. An identity without a board gives an empty list and thus 0.
    for (const auto& sphere : FindAllLimitBreakSpheresByCharacterIdentityId(character->identity_id))
        board.push_back(sphere->id);
    return CalculateLimitBreakSphereRequiredDuplicatePointBySphereIds(board);
}
