/*
 * Raises the party's HP, attack, magic and defence totals for abilities that reward having like
 * members. For each entry in the kinship table it counts the members who match, then walks the
 * party and adds to each stat a share made from the member's own ability value and that count. The
 * totals are changed in place in the shared records, so a second call on the same list would raise
 * them again.
 */
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/stage/BattleContext.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/CharacterTypes.h"
#include "masterdata/enums/JobType.h"
#include "masterdata/tables/CharacterTables.h"

#include <algorithm>

namespace battle_context_party_bonus
{
using Trait = int (MasterDataCharacterRow::*)() const;

/// Members who share a job, a race or a gender, and the first of the four abilities that reward it.
struct Kinship
{
    // The row getter whose result is compared with Value, which lets one counting routine serve
    // job, race and gender.
    Trait Of;
    int Value;
    // The HP effect's id; the attack, magic and defence effects must have the next three ids.
    int FirstEffect;
};

constexpr Kinship CorrectJob(JOB_TYPE job, int firstEffect)
{
    return {&MasterDataCharacterRow::job_type_id, static_cast<int>(job), firstEffect};
}

constexpr Kinship CorrectRace(RaceID::PL race, int firstEffect)
{
    return {&MasterDataCharacterRow::race_id, static_cast<int>(race), firstEffect};
}

constexpr Kinship CorrectGender(GENDER_TYPE gender, int firstEffect)
{
    return {&MasterDataCharacterRow::gender, static_cast<int>(gender), firstEffect};
}

/// The raises compound in this order.
constexpr Kinship Kinships[] = {
    CorrectJob(JOB_TYPE::FENCER, SkillEffectID::FENCER_NUM_HP_PERUP),
    CorrectJob(JOB_TYPE::KNIGHT, SkillEffectID::KNIGHT_NUM_HP_PERUP),
    CorrectJob(JOB_TYPE::WARIER, SkillEffectID::WARIER_NUM_HP_PERUP),
    CorrectJob(JOB_TYPE::MAGICIAN, SkillEffectID::MAGICIAN_NUM_HP_PERUP),
    CorrectJob(JOB_TYPE::MONK, SkillEffectID::MONK_NUM_HP_PERUP),
    CorrectJob(JOB_TYPE::ARCHER, SkillEffectID::ARCHER_NUM_HP_PERUP),
    CorrectJob(JOB_TYPE::THIEF, SkillEffectID::THIEF_NUM_HP_PERUP),
    CorrectRace(RaceID::PL::HUMAN, SkillEffectID::HUMAN_NUM_HP_PERUP),
    CorrectRace(RaceID::PL::ELF, SkillEffectID::ELF_NUM_HP_PERUP),
    CorrectRace(RaceID::PL::DWARF, SkillEffectID::DWARF_NUM_HP_PERUP),
    CorrectGender(GENDER_TYPE::MAN, SkillEffectID::MAN_NUM_HP_PERUP),
    CorrectGender(GENDER_TYPE::WOMAN, SkillEffectID::WOMAN_NUM_HP_PERUP),
};

/// A kinship's four effect ids follow each other in this order.
constexpr int BattleDataCharacter::* RaisedStats[] = {&BattleDataCharacter::hpTotal, &BattleDataCharacter::atkTotal,
                                                      &BattleDataCharacter::magicTotal,
                                                      &BattleDataCharacter::defenceTotal};

/// The best of the member's abilities with this effect.
int GetSkillValue(const BattleDataCharacter& member, int effect)
{
    // Starting from 0 means that a member without the ability gets no raise. Abilities with the
    // same effect do not add up: values of 5 and 8 give 8.
    int best = 0;
    for (size_t i = 0; i < member.abilitySkillId.size(); ++i)
    {
        // The two lists run in parallel, so each id needs its value at the same index.
        if (member.abilitySkillId[i] == effect)
            best = std::max(best, member.abilitySkillValue[i]);
    }
    return best;
}

int CountKin(const BattleContext::BattleDataList& party, const Kinship& kinship)
{
    return static_cast<int>(std::ranges::count_if(party, [&](const Shared<BattleDataCharacter>& member) {
        const auto row = MasterDataSystem::Instance()->CharacterData().GetData(member->characterId, true);
        // A character without a master data row counts as no kin.
        return row && (*row.*kinship.Of)() == kinship.Value;
    }));
}
} // namespace battle_context_party_bonus

void BattleContext::CorrectAbility(const BattleDataList& party)
{
    using namespace battle_context_party_bonus;
    for (const Kinship& kinship : Kinships)
    {
        // The count includes the member being raised, so a lone fencer with a fencer ability still
        // has a count of 1.
        const int kinCount = CountKin(party, kinship);
        for (const Shared<BattleDataCharacter>& member : party)
        {
            // Starts again for each member, then steps by one id per stat in the order of
            // RaisedStats.
            int effect = kinship.FirstEffect;
            for (const auto stat : RaisedStats)
            {
                // An ability value of 5 with three kin gives 15, which FRACTION then scales to a
                // share of the current total. The raise becomes a whole number at each step,
                // before the next kinship builds on it.
                const float share =
                    static_cast<float>(GetSkillValue(*member, effect++) * kinCount) * DamageCtrl::FRACTION;
                *member.*stat += engine::ToInt(static_cast<float>(*member.*stat) * share);
            }
        }
    }
}
