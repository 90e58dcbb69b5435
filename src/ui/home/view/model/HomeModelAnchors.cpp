/*
 * Keeps one requested model standing under an anchor. A request only records the wanted id and
 * position; the frame step then notices that the ids differ, swaps the bundles, waits for loading
 * and creates the model. The enemy, equipment and other anchors supply the folder and the root
 * node, and pass actions on to the model's component.
 */
#include "ui/home/view/model/HomeModelAnchors.h"

#include "ui/home/view/model/HomeModels.h"

REFLECT(HomeEnemyAnchor, HomeAnchor, FIELDS(EnemyRoot));
REFLECT(HomeEquipmentAnchor, HomeAnchor, FIELDS(EquipmentRoot));
REFLECT(HomeOtherAnchor, HomeAnchor, FIELDS(OtherRoot));

void HomeModelAnchor::Request(const std::string& modelId, int positionId)
{
    _NextModelId = modelId;
    _PositionId = positionId;
}

void HomeModelAnchor::Clear()
{
    Remove(_Model);
    // The current id is emptied as its path is released. With the empty request that follows, both
    // ids are equal, so the next frame starts no swap.
    Release(PathOf(_Folder, std::exchange(_CurrentModelId, "")));
    Request("", 0);
    _IsUpdating = false;
}

void HomeModelAnchor::OnFrame()
{
    if (_CurrentModelId != _NextModelId)
    {
        // Loading first keeps a bundle that both models share.
        Load(PathOf(_Folder, _NextModelId));
        Remove(_Model);
        Release(PathOf(_Folder, std::exchange(_CurrentModelId, _NextModelId)));
        _IsUpdating = !_CurrentModelId.empty();
    }
    if (!_IsUpdating || IsAnythingLoading())
        return;

    _IsUpdating = false;
    _Model = Create(PathOf(_Folder, _CurrentModelId), ModelRoot(), DefaultLayerName);
    if (!_Model)
        return;
    // The position is handed over only here, when the model is created.
    if (const Ref<HomeEnemy> enemy = _Model->GetComponent<HomeEnemy>())
        enemy->Position = _PositionId;
    if (const Ref<HomeOther> other = _Model->GetComponent<HomeOther>())
        other->Position = _PositionId;
}

void HomeEnemyAnchor::SetEnemy(const std::string& modelId, int positionId, float modelScale, int scale3d)
{
    Request(modelId, positionId);
    SetScale(modelScale, scale3d);
}

void HomeEnemyAnchor::CallAction()
{
    // Until the model stands, an action is dropped, not kept for later.
    if (_Model)
        _Model->GetComponent<HomeEnemy>()->CallAction();
}

void HomeEquipmentAnchor::SetEquipment(const std::string& modelId, int positionId, float modelScale, int scale3d)
{
    Request(modelId, positionId);
    SetScale(modelScale, scale3d);
}

void HomeOtherAnchor::CallAction()
{
    if (_Model)
        _Model->GetComponent<HomeOther>()->CallAction();
}

void HomeOtherAnchor::CallSubAction()
{
    if (_Model)
        _Model->GetComponent<HomeOther>()->CallSubAction();
}
