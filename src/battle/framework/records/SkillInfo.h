/*
 * Numbers the skills of the game and defines the asset that describes one of them. A SkillBundle
 * leads to its SkillInfo, which points to the flow that runs the skill and to a tuning record held
 * by its base class; GetSkillAdjustParam converts that record to the type a skill expects.
 * SkillInfo does not store its own id: ids live in the records that refer to skills, such as
 * AttackParam. The id ranges carry meaning, so a new skill must take a number from the block it
 * belongs to.
 */
#pragma once

#include "battle/framework/records/AdjustParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitSetup.h"
#include "core/Core.h"
#include "masterdata/enums/ElementID.h"

namespace SorvaneLibrary
{
class FsmFlow;
}

/// The asset that defines one skill: its runtime record class, its flow and its tuning.
class SkillInfo : public engine::Asset
{
public:
    /// Unscoped, because master data and peers exchange skill ids as plain numbers.
    enum SKILL_ID : int
    {
        // Zero means no skill, so zero-filled records refer to none.
        NONE = 0,

        // Plain flick attacks, one per job.
        JOB001_MOVE_ATTACK = 1,
        // The id equals the job number, so job 2 has 2 and job 11 has 11.
        JOB002_MOVE_ATTACK = 2,
        JOB003_MOVE_ATTACK = 3,
        JOB004_MOVE_ATTACK = 4,
        JOB005_MOVE_ATTACK = 5,
        JOB006_MOVE_ATTACK = 6,
        JOB007_MOVE_ATTACK = 7,
        JOB008_MOVE_ATTACK = 8,
        JOB009_MOVE_ATTACK = 9,
        JOB010_MOVE_ATTACK = 10,
        JOB011_MOVE_ATTACK = 11,
        // Marks the last id of the block and is no skill itself. The other _MAX names inside the
        // enum work the same way, so a range test has to include them.
        JOB_MOVE_ATTACK_MAX = 29,
        // Common moves that belong to no single job, still below NORMAL_SKILL_MAX.
        BOOTS = 50,
        BLOWN = 51,
        // Ids up to and including 99 are normal skills; the enemy slots start right after, at 100.
        NORMAL_SKILL_MAX = 99,

        // Skill slots of enemies and stage objects.
        ENEMY_SKILL01 = 100,
        // Slots count from 1 but ids from 100, so slot n has id 99 + n: slot 20 is 119.
        ENEMY_SKILL02 = 101,
        ENEMY_SKILL03 = 102,
        ENEMY_SKILL04 = 103,
        ENEMY_SKILL05 = 104,
        ENEMY_SKILL06 = 105,
        ENEMY_SKILL07 = 106,
        ENEMY_SKILL08 = 107,
        ENEMY_SKILL09 = 108,
        ENEMY_SKILL10 = 109,
        ENEMY_SKILL11 = 110,
        ENEMY_SKILL12 = 111,
        ENEMY_SKILL13 = 112,
        ENEMY_SKILL14 = 113,
        ENEMY_SKILL15 = 114,
        ENEMY_SKILL16 = 115,
        ENEMY_SKILL17 = 116,
        ENEMY_SKILL18 = 117,
        ENEMY_SKILL19 = 118,
        ENEMY_SKILL20 = 119,
        // Leaves 120 to 199 free for further enemy slots.
        ENEMY_SKILL_MAX = 199,
        OM_SKILL01 = 200,
        // The same scheme from 200 on: slot n has id 199 + n, so slot 10 is 209.
        OM_SKILL02 = 201,
        OM_SKILL03 = 202,
        OM_SKILL04 = 203,
        OM_SKILL05 = 204,
        OM_SKILL06 = 205,
        OM_SKILL07 = 206,
        OM_SKILL08 = 207,
        OM_SKILL09 = 208,
        OM_SKILL10 = 209,
        // The ids from 300 to 699 have no names in this enum.
        OM_SKILL_MAX = 299,

        // Smashes: SMASH_BASE + 10 x job + smash index.
        SMASH_BASE = 700,
        JOB001_SMASH_01 = 710,
        // The smash index counts from 0 while the names count from 01, so this second smash of job
        // 1 is 700 + 10 + 1 = 711.
        JOB001_SMASH_02 = 711,
        JOB001_SMASH_03 = 712,
        JOB001_SMASH_04 = 713,
        JOB002_SMASH_01 = 720,
        JOB002_SMASH_02 = 721,
        JOB002_SMASH_03 = 722,
        JOB002_SMASH_04 = 723,
        JOB003_SMASH_01 = 730,
        JOB003_SMASH_02 = 731,
        // Worked backwards, 732 - 700 = 32: dividing by 10 gives job 3, and the remainder 2 is the
        // index of the third smash.
        JOB003_SMASH_03 = 732,
        JOB003_SMASH_04 = 733,
        JOB004_SMASH_01 = 740,
        JOB004_SMASH_02 = 741,
        JOB004_SMASH_03 = 742,
        JOB004_SMASH_04 = 743,
        JOB005_SMASH_01 = 750,
        JOB005_SMASH_02 = 751,
        JOB005_SMASH_03 = 752,
        JOB005_SMASH_04 = 753,
        JOB006_SMASH_01 = 760,
        JOB006_SMASH_02 = 761,
        JOB006_SMASH_03 = 762,
        JOB006_SMASH_04 = 763,
        JOB007_SMASH_01 = 770,
        JOB007_SMASH_02 = 771,
        JOB007_SMASH_03 = 772,
        JOB007_SMASH_04 = 773,
        JOB008_SMASH_01 = 780,
        JOB008_SMASH_02 = 781,
        JOB008_SMASH_03 = 782,
        // Each job owns ten ids and uses four, so job 8 ends at 783 and its ids 784 to 789 are
        // free. An index of 10 or more would run into the next job.
        JOB008_SMASH_04 = 783,
        // The formula reaches job 19 with index 9 here: 700 + 190 + 9 = 899.
        SMASH_MAX = 899,

        SKILL_SAMPLE1 = 901,
        SKILL_SAMPLE2 = 902,
        SKILL_SAMPLE3 = 903,
        SKILL_SAMPLE4 = 904,
        SKILL_SAMPLE5 = 905,
        // Closes the range below 1000; the skills of the classes start after it, each class in its
        // own block of a thousand.
        SKILL_ID_RESERVED_END = 999,

        // Fencer skills.
        BURNING_RUSH = 1000,
        // Dividing an id by 1000 gives the block: 1001 / 1000 is 1 for the fencer, 7024 / 1000 is
        // 7 for the thief. The ids are exchanged as numbers, so append new skills at the end of a
        // block and do not renumber or reuse old ones.
        SONIC_BLADE = 1001,
        WHIRL_WIND = 1002,
        FLASH_RUSH = 1003,
        LAND_BREAKER = 1004,
        SWORD_DANCER = 1005,
        DEATH_REVERSE = 1006,
        ICE_STINGER = 1007,
        LA_VIE_EN_ROSE = 1008,
        RISING_SWORD = 1009,
        FIRE_SLASH = 1010,
        ICE_SLASH = 1011,
        LEAF_SLASH = 1012,
        SONIC_WAVE = 1013,
        STINGER = 1014,
        VALSE_DE_ROSE = 1015,
        TRY_SLASH = 1016,
        SOUL_BREAK = 1017,
        REVERSE_SLASH = 1018,
        RAGNA_BRAVE = 1019,
        FLARE_RIDE = 1020,
        MAXIMUM_BLADE = 1021,
        JUNE_BLADE = 1022,
        FINAL_ATTACK = 1023,
        ENCHANT_HELL_BLAZE = 1024,
        FULL_COUNTER = 1025,
        REVENGE_COUNTER = 1026,
        HELL_BLAZE_WAVE = 1027,
        ACID_DOWN = 1028,
        RED_LINE = 1029,
        LETHAL_STRIKE = 1030,
        BLADE_STORM = 1031,
        ZENSIN_ZENREI = 1032,
        MAGIC_BLADE = 1033,

        // Knight skills.
        SLASTER = 2000,
        SPINNING_FANG = 2001,
        CHARGE_LANCE = 2002,
        GISEI = 2003,
        SUPER_ARMOR = 2004,
        DEADLY_DIVE = 2005,
        FORTRESS = 2006,
        DAIGOUREI = 2007,
        FIRE_CIRCLE = 2008,
        ICE_CIRCLE = 2009,
        LEAF_CIRCLE = 2010,
        JAVELIN_THROW = 2011,
        LUNATIC_THRUST = 2012,
        SPIKE_BEAT = 2013,
        FULL_ARMOR_ATTACK = 2014,
        DANDELION = 2015,
        SHINING_STAGE = 2016,
        GIGA_SPIRAL = 2017,
        ROSEN_SILT = 2018,
        LIGHT_CIRCLE = 2019,
        KOURIN_NO_JIN = 2020,
        MASYOU_NO_JIN = 2021,
        KONSHINTUKI = 2022,
        COLD_RAIN = 2023,

        // Warrior skills.
        HELL_IMPACT = 3000,
        SCRAPER = 3001,
        WAR_CRY = 3002,
        DEMOLITION = 3003,
        RUSH_LAUNCHER = 3004,
        CYCLONE = 3005,
        SHARED_PAIN = 3006,
        HOT_SWING = 3007,
        TWISTER = 3008,
        EXECUTION = 3009,
        SONIC_ASSAULT = 3010,
        BERSERKER = 3011,
        BLOOD_SUCKER = 3012,
        BURN_STRIKE = 3013,
        FULL_METAL_IMPACT = 3014,
        CROSS_REVOLVER = 3015,
        RAGING_HEAT = 3016,
        FULL_SWING = 3017,
        RED_CROSS = 3018,
        BLAZE_RUSH = 3019,
        WAVE_RIDER = 3020,
        FULL_METAL_BLOW = 3021,

        // Magician skills.
        FIRE_BALL = 4000,
        BAKUEN_LASER = 4001,
        ICE_BALL = 4002,
        ICE_BLAST = 4003,
        BLACK_HOLE = 4004,
        GRAVITON_WAVE = 4005,
        GRAVI_BALL = 4006,
        POISON_BALL = 4007,
        POISON_MIST = 4008,
        THUNDER_BALL = 4009,
        TESLA = 4010,
        FIRE_STORM = 4011,
        ICICLE_EDGE = 4012,
        IVY_DRAIN = 4013,
        GAMMA_RAY = 4014,
        DEMONS_BREATH = 4015,
        HELL_FIRE = 4016,
        SPLASH_PRESS = 4017,
        BLIZZARD = 4018,
        IRON_MAIDEN = 4019,
        THUNDER_STORM = 4020,
        WHITE_HOLE = 4021,
        MAGIC_BALL = 4022,
        EDEN = 4023,
        GRAVITON_WALL = 4024,
        PHOENIX = 4025,
        AQUA_TORNADO = 4026,
        BUBBLE_BALL = 4027,
        AQUA_GEYSER = 4028,
        ARC_STREAM = 4029,
        OVER_DRIVE = 4030,
        DIAMOND_DUST = 4031,
        INCREASE = 4032,
        SUN_FLOWER = 4033,
        YAMABIKO_NO_UTA = 4034,
        LEAF_CUTTER = 4035,
        MARYOKU_KAKUSEI = 4036,
        MANA_BREAK = 4037,

        // Monk skills.
        HEAL = 5000,
        // The names of this unscoped enum are visible throughout SkillInfo, so HEAL, the id 5000
        // above, can be written SkillInfo::HEAL. A second unscoped enumerator of that name in the
        // class would clash.
        HEAL_FIELD = 5001,
        MANA_SHIELD = 5002,
        KAGO = 5003,
        POWER_UP = 5004,
        REGENERATE = 5005,
        BIG_CHEF = 5006,
        SEIIKI = 5007,
        GOD_HAMMER = 5008,
        JUDGEMENT = 5009,
        FIRE_SHIELD = 5010,
        ICE_SHIELD = 5011,
        LEAF_SHIELD = 5012,
        PUNISHMENT = 5013,
        SHUKUFUKU = 5014,
        RESCUE_ANCHOR = 5015,
        FIRE_HYDRA = 5016,
        CURE = 5017,
        PERFECT_SERVICE = 5018,
        INNOCENT_HEART = 5019,
        BONE_BREAK = 5020,
        SUPER_LOIN_ILLUSION = 5021,
        IYASHI_NO_CHOU_MARYOKU = 5022,

        // Archer skills.
        SHOT = 6000,
        MULTI_SHOT = 6001,
        CHOU_DO_KYUU = 6002,
        EAGLE_ARROW = 6003,
        STUN_SHOT = 6004,
        FIRE_ARROW = 6005,
        GATLING_SHOT = 6006,
        SPIRAL_SHOCK = 6007,
        THOUSANDS_SHADOW = 6008,
        HELIX = 6009,
        THUNDER_BREAK = 6010,
        REVERSE_SHOT = 6011,
        WIDE_FIRE = 6012,
        FIRE_CANNON = 6013,
        GUILTY_PAIN = 6014,
        ACCEL_ARROW = 6015,
        BURST_RAIN = 6016,
        BLACK_RAIN = 6017,
        COUNTER_ARROW = 6018,
        CHARGE_ARROW = 6019,

        // Thief skills.
        BOMB = 7000,
        BOOBY_TRAP = 7001,
        CHAIN_STEAL = 7002,
        MINE_TRAP = 7003,
        DANGEROUSWITCH = 7004,
        DAISHARIN = 7005,
        SPIDER_CATCH = 7006,
        MIRACLE_SHOOT = 7007,
        EXCHANGE = 7008,
        CAT_FEVER = 7009,
        BACKSTAB = 7010,
        TRICK_ACCEL = 7011,
        AIR_KILLING = 7012,
        AMBUSH = 7013,
        SENJIN_NO_MAI = 7014,
        HOUJYOU_NO_MAI = 7015,
        VENOM_NAIL = 7016,
        ATTACL_SNATCH = 7017,
        DEFENCE_SNATCH = 7018,
        PHYSICAL_HUNT = 7019,
        FOX_HUNT = 7020,
        MIRAGE_EDGE = 7021,
        MOONLIGHT_STEP = 7022,
        SUNRISE_STEP = 7023,
        BALLOON_BOMB = 7024,

        // An upper bound, far above the last named skill. The underlying type is fixed to int, so
        // a number from data can be held as a SKILL_ID even if no name here matches it; a switch
        // over ids therefore needs a default case.
        SKILL_ID_MAX = 99999,
    };

    // Scoped, unlike SKILL_ID, which lets it reuse names: PURPOSE::HEAL is 2 and the skill HEAL is
    // 5000.
    enum class PURPOSE
    {
        ATTACK,
        DEFENCE,
        HEAL,
        BUFF,
        DEBUFF,
        TRAP,
        HATE,
        NOUSE,
        // Set apart at 99, so new purposes can follow NOUSE, which is 7, without moving it.
        CUSTOM = 99,
    };

    // Numbered by position from 0, so BOW is 2; append new types at the end to keep the existing
    // numbers.
    enum class PHYSICAL_TYPE
    {
        PHYSICAL,
        MAGIC,
        BOW,
    };

    // The values are not bit flags: BOTH is 2, not a combination of 0 and 1. A test for defence
    // has to compare with DEFENCE and with BOTH.
    enum class COMMAND
    {
        OFFENCE,
        DEFENCE,
        BOTH,
    };

    /// The element that the skill takes while a legendary effect is active.
    struct ChangeElementLegendary
    {
        // The condition of the pair: the effect that has to be active for Element to apply. Both
        // halves start at NONE, so a new entry names neither an effect nor an element.
        SkillEffectID::SKILL_EFFECT EffectID = SkillEffectID::NONE;
        ElementID::ELEMENT Element = ElementID::ELEMENT::NONE;
    };

    // A plain string, so the compiler cannot check that it names an existing class; a rename there
    // has to be repeated in the data.
    std::string SkillParamName;
    Shared<SorvaneLibrary::FsmFlow> Fsm;
    // Declared with the base class, so one field can carry the tuning of any skill. Read it
    // through GetSkillAdjustParam to reach the concrete fields.
    Shared<AdjustParam> SkillAdjustParam;
    bool TargetPlayerFocusSmash = false;
    // A flag of its own; nothing in this class derives it from PURPOSE or COMMAND or keeps it in
    // step with them.
    bool IsDefenceSkill = false;
    // One entry for each legendary effect that changes the element; empty for a skill that keeps
    // its own. The list does not prevent two entries with the same effect, so keep them distinct.
    std::vector<ChangeElementLegendary> ChangeElement;
    std::vector<Shared<engine::Asset>> OptionalAssets;

    // The caller names the record class it expects, and the result is null if the stored record is
    // of another class, so test it before use. T must be a complete type where this is called.
    template <class T>
    Shared<T> GetSkillAdjustParam() const
    {
        return SkillAdjustParam.As<T>();
    }
};

/// The bundle asset that carries one skill.
class SkillBundle : public UnitBundle
{
public:
    // The member hides the class name inside the bundle, so the type is written with the leading
    // ::.
    Shared<::SkillInfo> SkillInfo;
};
