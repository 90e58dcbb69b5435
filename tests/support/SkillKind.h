#pragma once

#include "battle/framework/records/SkillInfo.h"

#include <cstdint>
#include <string>

class SkillParam;

namespace support
{

/// What a skill does, as its own records tell it.
enum class Kind
{
    DAMAGE,    ///< Hurts a foe.
    HEAL,      ///< Restores an ally's HP.
    CURE,      ///< Rids an ally of its ailments.
    BUFF,      ///< Gives its row's effect to an ally or a foe.
    SELF_BUFF, ///< Has no power and no row effect, and changes the caster's own buffs or damage rates, or cuts the
               ///< blows that land on the caster.
    STANCE,    ///< Waits for a foe's blow and answers it.
    MANA,      ///< Brings mana to an ally.
    HAUL,      ///< Draws an ally to the caster.
};

/// The records of a skill that tell what it does: its bundle's, its range's and its first level's row.
struct SkillRecords
{
    int Skill = 0;
    bool IsDefence = false;
    std::string AIAction;
    SkillInfo::PURPOSE Purpose = SkillInfo::PURPOSE::ATTACK;
    int64_t EffectId = 0;
    bool HasPower = false;
};

/// The records of a skill that a character holds.
SkillRecords RecordsOf(const SkillParam& skill);

Kind KindOf(const SkillRecords& skill);

/// Whether a skill of the kind is cast onto the caster's ally rather than at the foe.
bool HelpsAnAlly(Kind kind);

} // namespace support
