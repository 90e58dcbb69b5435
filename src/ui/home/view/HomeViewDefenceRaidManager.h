#pragma once

#include "ui/home/view/HomeViewManagerBase.h"
#include "ui/home/view/model/HomeModelAnchors.h"

/// The enemies of a defence raid. Positions count from 1.
class HomeViewDefenceRaidManager : public HomeViewManagerBase
{
public:
    std::vector<Ref<HomeEnemyAnchor>> EnemyAnchors;

    void SetEnemy(const std::string& modelId, int positionId, float scale, Vec3 offset);
    /// Not called yet: a raid menu that removes one enemy model would call this.
    void ClearEnemy(int positionId) { EnemyAnchors.at(positionId - 1)->ClearEnemy(); }
    void ClearAllEnemy();
    /// Not called yet: the raid's home view whose boss acts on a tap would call this.
    void CallEnemyAction(int positionId) { EnemyAnchors.at(positionId - 1)->CallAction(); }
};
