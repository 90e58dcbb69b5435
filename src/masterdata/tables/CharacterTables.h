/*
 * Holds the row types and tables for characters, their levels and cut-ins, and player ranks.
 * Character data is split in two: an identity row keeps what all forms share, and a character row
 * keeps the values of one form plus the identity_id that joins them. The accessors of the
 * character row forward to the identity, so callers can read a form as if it had both sets of
 * columns. Those accessors need the identity table to be available through
 * MasterDataTables::Current(), while the row's own fields can be read without it.
 */
#pragma once

#include "masterdata/MasterDataBase.h"
#include "masterdata/enums/CharacterTypes.h"
#include "masterdata/enums/JobType.h"

/// What all forms of a character share. Cut-in scales are in thousandths, the others in hundredths.
struct MasterDataCharacterIdentityRow
{
    int id = 0;
    int job_type_id = 0;
    std::string name;
    int race_id = 0;
    std::string detail;
    std::string gacha_comment;
    std::string gacha_conflict_comment;
    std::string evolve_comment;
    int gender = 0;
    int personality = 0;
    int gacha_personality = 0;
    int battle_personality = 0;
    int party_personality = 0;
    std::string english_name;
    int cutin_fpos_x = 0;
    int cutin_fpos_y = 0;
    int cutin_in_position = 0;
    int cutin_scale = 0;
    int profile_x = 0;
    int profile_y = 0;
    int profile_scale = 0;
    int profile_scale_3d = 0;
    bool is_big = false;
    int element_id = 0;
    int dominant_arm = 0;
    std::string brave_image_id;
    int brave_image_x = 0;
    int brave_image_y = 0;
    int brave_image_scale = 0;
    int brave_cutin_fpos_x = 0;
    int brave_cutin_fpos_y = 0;
    int brave_cutin_in_position = 0;
    int brave_cutin_scale = 0;

    // The column counts from 1 and the enum from 0, so a stored 1 becomes the enum value 0 and a 2
    // becomes 1. A raw dominant_arm must therefore not be cast directly; go through this method.
    DOMINANT_HAND DominantHand() const { return static_cast<DOMINANT_HAND>(dominant_arm - 1); }
};

class MasterDataCharacterIdentity : public MasterDataBase<MasterDataCharacterIdentityRow>
{
};

/// One form (evolution stage) of a character. What the forms share is read from their identity.
struct MasterDataCharacterRow
{
    int id = 0;
    int burn_tolerance = 0;
    int evolved_count = 0;
    int evolve_character_id = 0;
    int faint = 0;
    int faint_tolerance = 0;
    int fortune_war = 0;
    int frozen_tolerance = 0;
    // Key of the identity row. Forms with the same value share one identity, so an edit to that
    // row shows up in each of them. A value that the identity table lacks makes the accessors
    // below return blank data instead of failing.
    int identity_id = 0;
    int level_category = 0;
    int luck = 0;
    int max_atk = 0;
    int max_defence = 0;
    int max_hp = 0;
    int max_magic = 0;
    int min_atk = 0;
    int min_defence = 0;
    int min_hp = 0;
    int min_magic = 0;
    std::string model_id;
    int poison_tolerance = 0;
    int rare = 0;
    int speed = 0;
    std::string sub_name;
    std::string job_name;
    int weight = 0;
    int default_weapon_id = 0;
    int book_id = 0;
    int stun_value = 0;
    std::string voice_lvup_id;
    std::string voice_present_id;
    std::string voice_evolve_id;
    std::string voice_growth_id;
    std::string voice_gacha_id;
    std::string voice_greeting_id;

    /// The shared identity; a blank one, with a warning, if the table lacks it.
    const MasterDataCharacterIdentityRow& Identity() const;

    // This accessor and those below do a fresh lookup on each call, as Identity() keeps no result.
    // Code that reads many of them in a row can call Identity() once and read the columns from the
    // reference it returns.
    int job_type_id() const { return Identity().job_type_id; }
    // The string belongs to the identity row, not to this form, so the reference is good only as
    // long as that row exists. Copy the text if it has to outlast the tables or must not change
    // after a later SetName.
    const std::string& name() const { return Identity().name; }
    int race_id() const { return Identity().race_id; }
    const std::string& detail() const { return Identity().detail; }
    const std::string& gacha_comment() const { return Identity().gacha_comment; }
    const std::string& evolve_comment() const { return Identity().evolve_comment; }
    int gender() const { return Identity().gender; }
    int personality() const { return Identity().personality; }
    int battle_personality() const { return Identity().battle_personality; }
    int party_personality() const { return Identity().party_personality; }
    const std::string& english_name() const { return Identity().english_name; }
    int cutin_fpos_x() const { return Identity().cutin_fpos_x; }
    int cutin_fpos_y() const { return Identity().cutin_fpos_y; }
    int cutin_in_position() const { return Identity().cutin_in_position; }
    int cutin_scale() const { return Identity().cutin_scale; }
    int profile_x() const { return Identity().profile_x; }
    int profile_y() const { return Identity().profile_y; }
    int profile_scale() const { return Identity().profile_scale; }
    int profile_scale_3d() const { return Identity().profile_scale_3d; }
    bool is_big() const { return Identity().is_big; }
    int element_id() const { return Identity().element_id; }
    const std::string& brave_image_id() const { return Identity().brave_image_id; }
    int brave_image_x() const { return Identity().brave_image_x; }
    int brave_image_y() const { return Identity().brave_image_y; }
    int brave_image_scale() const { return Identity().brave_image_scale; }
    int brave_cutin_fpos_x() const { return Identity().brave_cutin_fpos_x; }
    int brave_cutin_fpos_y() const { return Identity().brave_cutin_fpos_y; }
    int brave_cutin_in_position() const { return Identity().brave_cutin_in_position; }
    int brave_cutin_scale() const { return Identity().brave_cutin_scale; }
    DOMINANT_HAND DominantHand() const { return Identity().DominantHand(); }
    // The number is cast without a range check, so a job id that the enum does not name passes
    // through as it is. A form without an identity gives the enum value 0, from the blank row's
    // job_type_id.
    JOB_TYPE JobType() const { return static_cast<JOB_TYPE>(job_type_id()); }

    /// This changes every form of the character.
    /// Not called yet: a rule that renames a character in every form would call this.
    void SetName(std::string newName);
};

class MasterDataCharacter : public MasterDataBase<MasterDataCharacterRow>
{
};

/// One level of an experience curve.
struct MasterDataCharacterLevelRow
{
    int id = 0;
    int level = 0;
    // Levels repeat across categories, so a row is identified by its category together with its
    // level, not by the level alone.
    int level_category = 0;
    int total_exp = 0;
};

class MasterDataCharacterLevel : public MasterDataBase<MasterDataCharacterLevelRow>
{
};

/// The cut-in that a character's skill plays from a skill level on.
struct MasterDataCharacterCutinDemoRow
{
    int id = 0;
    int character_id = 0;
    int skill_id = 0;
    int skill_lv_min = 0;
    int cutin_character_demo = 0;
    int cutin_text_demo = 0;
    std::string text1;
    std::string text2;
    std::string text3;
    std::string skill_select_voice;
    std::string demo_voice;
    std::string exec_voice;
};

class MasterDataCharacterCutinDemo : public MasterDataBase<MasterDataCharacterCutinDemoRow>
{
};

/// One player rank and the experience that reaches it.
struct MasterDataRankRow
{
    int id = 0;
    int rank = 0;
    int total_exp = 0;
};

class MasterDataRank : public MasterDataBase<MasterDataRankRow>
{
};
