/*
 * Registers the enemy set-up and its species names with the reflection macros, so a field or
 * species added to the header needs an entry here to be known to them.
 */
#include "battle/enemy/framework/EnemySetup.h"

// Only names are listed; the numbers, with their gaps, come from the header.
REFLECT_ENUM(ENEMY_SPECIES, NONE, KOBOLT, ORC, WYVERN, DRAKE, DAEMON_KEEPER, HELLHOUND, DULLAHAN, KARKINOS, LIZARD_MAN,
             ENT, COLON, SORCERER, FENRIR, SKELETON, LESSER_DEMON, INFERNO, AMON, ARACHNETH, KERBEROS, SKELETON_KING,
             GOLEM, BEHEMOTH, RAGUEL, SLIME_SPHERE, SLIME_CUBE, VOMBA, GECKO, LARVAS, OGRE, THOTH, STACHEL, MORVASTEL);
REFLECT(EnemySetup, CharacterSetup,
        FIELDS(AngerHpBorder, AngerGaugeMax, AngerAttackRate, AngerDamageRate, AngerTurnNum, DownGaugeMax, WeakParam,
               ShrinkFrictionRatio, BodyBlownFrictionRatio, RollingBlownFrictionRatio, LeaderBuff, EnemySpecies,
               DownBgCollisionSize, DeadBgCollisionSize));
