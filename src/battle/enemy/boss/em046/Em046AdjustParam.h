#pragma once

#include "battle/enemy/boss/em046/Em046States.h"
#include "battle/framework/records/AdjustParam.h"
#include "core/Core.h"

/// The helmet crab's tuning: its head strike's reach, the minions that it calls and where, and its pattern of turns.
class Em046AdjustParam : public AdjustParam
{
public:
    struct AtomicHeadParam
    {
        float SignRadius = 0;
        float MaxDamageRange = 0;
        float MaxDamageRate = 0;
        float MinDamageRange = 0;
        float MinDamageRate = 0;

        /// The attack rate at that distance from the crab: the highest up close, the lowest far off, linear between.
        float GetDamageRate(float distance) const;
    };

    struct CallMinionsTableEntity
    {
        int BossEnemyId = 0;
        std::string MinionEnemyAssetBundle;
        int MinionEnemyId = 0;
    };

    struct CallMinionParam
    {
        std::vector<CallMinionsTableEntity> CallMinionsTable;
        std::string DefaultMinionEnemyAssetBundle;
        int DefaultMinionEnemyId = 0;
        /// In halves of the arena's size; one minion slot each.
        std::vector<Vec2> MinionAppearPositionList;

        /// The first row for that crab, or none.
        const CallMinionsTableEntity* GetMinionsTableEntity(int enemyId) const;
    };

    struct AIParam
    {
        std::vector<Em046ActionType> Pattern;
        float UseBodypressRange = 0;
        int UseBodypressTargetCount = 0;
        /// Highest first.
        std::vector<float> CallMinionsHpRatio;
    };

    AtomicHeadParam AtomicHead;
    CallMinionParam CallMinion;
    AIParam AI;
};
