/*
 * Keeps the names and numbers of the unit variants in one macro list, which is expanded twice:
 * once into the enumerators of the enum and once into an array of the same enumerators. Because
 * both come from the same rows, a variant added to the list appears in both without further edits.
 * The array follows the order of the rows, so a new row has to go where its number keeps the list
 * ascending. Each row but the last also needs its trailing backslash, since the macro ends at the
 * first line without one.
 */
#pragma once

/// Every variant that a placed unit can play, as its name and its number.
#define WAVE_UNIT_APPEAR_TYPES(X)                                                                                      \
    X(Default, 0)                                                                                                      \
    X(Em002GiantOrc_Event, 240)                                                                                        \
    X(Em002GiantOrc_Challenge, 241)                                                                                    \
    X(Em003NoCombo, 301)                                                                                               \
    X(Em003Fierce, 302)                                                                                                \
    X(Em004Tutorial, 400)                                                                                              \
    X(Em004NoCounter, 401)                                                                                             \
    X(Em004EventQuestHard, 402)                                                                                        \
    X(Em004EventQuestNormal, 403)                                                                                      \
    X(Em004IceRaid, 404)                                                                                               \
    X(Em005_MoveClosePlayerAndAttack, 500)                                                                             \
    X(Em005_DontAttackUnlessNearPlayer, 501)                                                                           \
    X(Em007NoRotate, 700)                                                                                              \
    X(Em007VeryHard, 701)                                                                                              \
    X(Em007Light, 702)                                                                                                 \
    X(Em007LightEasy, 740)                                                                                             \
    X(Em008Punch, 800)                                                                                                 \
    X(Em008Rolling, 801)                                                                                               \
    X(Em008Hard, 802)                                                                                                  \
    X(Em008ShuraiN, 803)                                                                                               \
    X(Em008WaterRaid, 804)                                                                                             \
    X(Em008WoodHard, 810)                                                                                              \
    X(Em009Boss, 901)                                                                                                  \
    X(Em009WhirlWind, 902)                                                                                             \
    X(Em012EliteFire, 1221)                                                                                            \
    X(Em012EliteWater, 1222)                                                                                           \
    X(Em012EliteWood, 1223)                                                                                            \
    X(Em012EliteLight, 1224)                                                                                           \
    X(Em012EliteDark, 1225)                                                                                            \
    X(Em012EliteHeal, 1226)                                                                                            \
    X(Em012LeaderBoss, 1230)                                                                                           \
    X(Em012Follower, 1240)                                                                                             \
    X(Em016FireUp, 1601)                                                                                               \
    X(Em016Challenge, 1602)                                                                                            \
    X(Em018Punch1, 1801)                                                                                               \
    X(Em018Punch2, 1802)                                                                                               \
    X(Em018Counter, 1803)                                                                                              \
    X(Em018VacuumUp, 1820)                                                                                             \
    X(Em018BlackHoleAttackCombo, 1830)                                                                                 \
    X(Em018ComboAndAbaddonGravity, 1831)                                                                               \
    X(Em018VeryHard, 1832)                                                                                             \
    X(Em018Another, 1891)                                                                                              \
    X(Em019Hard, 1901)                                                                                                 \
    X(Em019Challenge, 1902)                                                                                            \
    X(Em020FireOnly, 2001)                                                                                             \
    X(Em021Hard, 2101)                                                                                                 \
    X(Em021Challenge, 2102)                                                                                            \
    X(Em022Core, 2200)                                                                                                 \
    X(Em022Hard, 2201)                                                                                                 \
    X(Em022Challenge, 2202)                                                                                            \
    X(Em022ZakoTest, 2299)                                                                                             \
    X(Em023SelfLightning, 2301)                                                                                        \
    X(Em023SelfLightning_3Lines, 2302)                                                                                 \
    X(Em023IceVH, 2303)                                                                                                \
    X(Em023VeryHard, 2304)                                                                                             \
    X(Em023IceChallenge, 2305)                                                                                         \
    X(Em023IceRaid, 2306)                                                                                              \
    X(Em025WaterPool, 2501)                                                                                            \
    X(Em025ChildOfEm028, 2502)                                                                                         \
    X(Em026WaterPool, 2601)                                                                                            \
    X(Em027AttackFart, 2701)                                                                                           \
    X(Em036Hard, 3601)                                                                                                 \
    X(Em036VeryHard, 3602)                                                                                             \
    X(Em036FireFrensyMax, 3611)                                                                                        \
    X(Em036FireHard, 3612)                                                                                             \
    X(Em036FireHardFrensyMax, 3613)                                                                                    \
    X(Em036ForceExplosion, 3691)                                                                                       \
    X(Em037Boss, 3701)                                                                                                 \
    X(Em041Boss, 4101)                                                                                                 \
    X(Em042Boss, 4201)                                                                                                 \
    X(Em047EliteFire, 4721)                                                                                            \
    X(Em047EliteWater, 4722)                                                                                           \
    X(Em047EliteWood, 4723)                                                                                            \
    X(Em047EliteLight, 4724)                                                                                           \
    X(Em047EliteDark, 4725)                                                                                            \
    X(Em049Hard, 4901)                                                                                                 \
    X(Em049RaidBoss, 4902)                                                                                             \
    X(Om096Red, 9601)                                                                                                  \
    X(Om096Blue, 9602)                                                                                                 \
    X(Om096Green, 9603)

/// The variant of its family that a placed unit plays: the family's number times 100 plus the variant's.
enum class WaveUnitAppearType : int
{
// Turns a row into an enumerator with an explicit value: X(Em003NoCombo, 301) becomes Em003NoCombo
// = 301. As each number is written out, inserting or removing a row leaves the numbers of the
// others as they are. The compiler rejects a repeated name but accepts a repeated number, which
// would make two names equal and put the same value into the array twice. The helper macro is
// undefined after use because the array below defines it again with another body.
#define WAVE_UNIT_APPEAR_TYPE_ENTRY(name, number) name = number,
    // Dividing by 100 gives the family and the remainder gives the variant: 4721 is family 47,
    // variant 21, and 2200 is family 22, variant 0. A variant therefore has to stay below 100, or
    // it would run into the next family: 2299 is the last number that family 22 can hold. Default,
    // at 0, stands outside the scheme and is what a WaveUnitAsset starts with. The numbers have
    // gaps, so they are no index into the array: Em002GiantOrc_Event is 240 but stands at index 1.
    WAVE_UNIT_APPEAR_TYPES(WAVE_UNIT_APPEAR_TYPE_ENTRY)
#undef WAVE_UNIT_APPEAR_TYPE_ENTRY
};

/// All the variants, in the order of their numbers.
inline constexpr WaveUnitAppearType AllWaveUnitAppearTypes[] = {
#define WAVE_UNIT_APPEAR_TYPE_ENTRY(name, number) WaveUnitAppearType::name,
    WAVE_UNIT_APPEAR_TYPES(WAVE_UNIT_APPEAR_TYPE_ENTRY)
#undef WAVE_UNIT_APPEAR_TYPE_ENTRY
};
