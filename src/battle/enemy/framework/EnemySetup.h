#pragma once

#include "battle/collision/damage/WeakType.h"
#include "battle/enemy/framework/EmLeaderBuffManager.h"
#include "battle/framework/records/CharacterSetup.h"

/// Groups leaders with their followers.
enum class ENEMY_SPECIES
{
    NONE = 0,
    KOBOLT,
    ORC,
    WYVERN,
    DRAKE,
    DAEMON_KEEPER,
    HELLHOUND,
    DULLAHAN,
    KARKINOS,
    LIZARD_MAN,
    ENT,
    COLON,
    SORCERER,
    FENRIR,
    SKELETON,
    LESSER_DEMON,
    INFERNO,
    AMON = 18,
    ARACHNETH,
    KERBEROS,
    SKELETON_KING,
    GOLEM,
    BEHEMOTH,
    RAGUEL,
    SLIME_SPHERE,
    SLIME_CUBE,
    VOMBA,
    GECKO = 33,
    LARVAS,
    OGRE = 46,
    THOTH,
    STACHEL,
    MORVASTEL,
};

/// An enemy's set-up: a character's, with its anger, weak points and what it gives as a leader.
class EnemySetup : public CharacterSetup
{
public:
    float AngerHpBorder = 0.6f;  ///< The share of its HP below which a boss can get angry.
    float AngerGaugeMax = 0.05f; ///< The share of its HP that it must lose between two enemy phases for that.
    float AngerAttackRate = 1.3f;
    float AngerDamageRate = 1.3f;
    int AngerTurnNum = 3;
    int DownGaugeMax = 0; ///< For an enemy without a table row.
    std::vector<WeakUniqueParam> WeakParam;
    float ShrinkFrictionRatio = 1;
    float BodyBlownFrictionRatio = 1;
    float RollingBlownFrictionRatio = 1;
    EmLeaderBuffManager::BuffEffect LeaderBuff;
    ENEMY_SPECIES EnemySpecies = ENEMY_SPECIES::NONE;
    /// The wall circle while it is off its feet, whose drawn body then stretches further than standing; 0 keeps
    /// `BgCollisionSize`.
    float DownBgCollisionSize = 0;
    /// The wall circle once it is dead, for a body whose death fall stretches further than it does alive; 0 keeps the
    /// living circles.
    float DeadBgCollisionSize = 0;
};
