/*
 * Links each form of a character to the identity row that it shares with the other forms, for
 * reading and for renaming, and lists the fields of the character rows for reflection. Both
 * directions look the identity up by identity_id in the current tables on each call, so nothing is
 * kept in the form itself.
 */
#include "masterdata/tables/CharacterTables.h"

#include "masterdata/MasterDataTables.h"

const MasterDataCharacterIdentityRow& MasterDataCharacterRow::Identity() const
{
    // One static blank row serves every failed lookup, so the returned reference stays valid and
    // the accessors give empty strings and zeros.
    static const MasterDataCharacterIdentityRow Blank;
    const auto identity = MasterDataTables::Current().CharacterIdentityData().GetData(identity_id);
    return identity ? *identity : Blank;
}

void MasterDataCharacterRow::SetName(std::string newName)
{
    // The name is written into the identity row and not into this form. If the id finds no
    // identity, nothing is changed and the caller is not told.
    if (const auto identity = MasterDataTables::Current().CharacterIdentityData().GetData(identity_id))
        identity->name = std::move(newName);
}

REFLECT(MasterDataCharacterIdentityRow, void,
        FIELDS(id, job_type_id, name, race_id, detail, gacha_comment, gacha_conflict_comment, evolve_comment, gender,
               personality, gacha_personality, battle_personality, party_personality, english_name, cutin_fpos_x,
               cutin_fpos_y, cutin_in_position, cutin_scale, profile_x, profile_y, profile_scale, profile_scale_3d,
               is_big, element_id, dominant_arm, brave_image_id, brave_image_x, brave_image_y, brave_image_scale,
               brave_cutin_fpos_x, brave_cutin_fpos_y, brave_cutin_in_position, brave_cutin_scale));
// Columns read through the identity, such as name or race_id, are not fields of this row and so
// are absent from the list.
REFLECT(MasterDataCharacterRow, void,
        FIELDS(id, burn_tolerance, evolved_count, evolve_character_id, faint, faint_tolerance, fortune_war,
               frozen_tolerance, identity_id, level_category, luck, max_atk, max_defence, max_hp, max_magic, min_atk,
               min_defence, min_hp, min_magic, model_id, poison_tolerance, rare, speed, sub_name, job_name, weight,
               default_weapon_id, book_id, stun_value, voice_lvup_id, voice_present_id, voice_evolve_id,
               voice_growth_id, voice_gacha_id, voice_greeting_id));
REFLECT(MasterDataCharacterLevelRow, void, FIELDS(id, level, level_category, total_exp));
REFLECT(MasterDataCharacterCutinDemoRow, void,
        FIELDS(id, character_id, skill_id, skill_lv_min, cutin_character_demo, cutin_text_demo, text1, text2, text3,
               skill_select_voice, demo_voice, exec_voice));
REFLECT(MasterDataRankRow, void, FIELDS(id, rank, total_exp));
