/*
 * Shows one world's map at a time: SetStage destroys the map on display, copies the wanted one
 * from the holder's list and moves its camera effects below the map camera. The effects are then
 * no longer below the map itself, so the map's enable, disable and destroy hooks pass its state on
 * to them.
 */
#include "ui/home/view/map/AreaMapController.h"

#include "engine/render/Camera.h"

REFLECT(HomeViewMapSetting, engine::Component,
        FIELDS(CameraEffects, DefaultCameraOffset, CameraOrthSize, CameraMoveRectMin, CameraMoveRectMax));
REFLECT(HomeStageHolder, engine::Component, FIELDS(Stages));
REFLECT(AreaMapController, engine::Component, FIELDS(_CurrentMapCamera, _StageHolder));

void HomeViewMapSetting::_SetWorldObjcetActive(bool isActive)
{
    if (CameraEffects)
        CameraEffects->SetActive(isActive);
}

void HomeViewMapSetting::OnDestroyed()
{
    if (CameraEffects)
        CameraEffects->Destroy();
}

void AreaMapController::SetStage(int index)
{
    // The id starts at -1, so the first call for stage 0 still builds its map.
    if (index == _CurrentStageId)
        return;
    if (_CurrentMapController)
    {
        // A map that was never shown has no hook to do this for it.
        _CurrentMapController->CameraEffects->Destroy();
        _CurrentMapController->GetNode()->Destroy();
    }
    _CurrentMapController = engine::Instantiate(_StageHolder->Stages.at(index), GetNode());
    _CurrentMapController->CameraEffects->SetParent(_CurrentMapCamera->GetNode(), false);
    _CurrentStageId = index;
}
