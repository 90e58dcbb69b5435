/*
 * Places raid enemies on a list of anchors, with position 1 as the first entry; a position outside
 * the list makes at() throw.
 */
#include "ui/home/view/HomeViewDefenceRaidManager.h"

REFLECT(HomeViewDefenceRaidManager, HomeViewManagerBase, FIELDS(EnemyAnchors));

void HomeViewDefenceRaidManager::SetEnemy(const std::string& modelId, int positionId, float scale, Vec3 offset)
{
    const Ref<HomeEnemyAnchor> anchor = EnemyAnchors.at(positionId - 1);
    anchor->SetEnemy(modelId, positionId);
    // Size and offset are both overwritten in each call, so neither carries over from the slot's
    // last enemy.
    anchor->EnemyRoot->SetLocalScale(Vec3::One * scale);
    anchor->EnemyRoot->SetLocalPosition(offset);
}

void HomeViewDefenceRaidManager::ClearAllEnemy()
{
    for (const Ref<HomeEnemyAnchor>& anchor : EnemyAnchors)
        anchor->ClearEnemy();
}
