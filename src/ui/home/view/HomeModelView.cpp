/*
 * Checks and fills the numbered places of a home view, and moves a zooming view's camera a step
 * each frame between its start and end settings.
 */
#include "ui/home/view/HomeModelView.h"

#include "engine/render/Camera.h"

REFLECT(HomeModelView, HomeViewManagerBase, FIELDS(Anchors, EnemyAnchors, OtherAnchors, IsWalk));
REFLECT(HomeZoomView, HomeModelView,
        FIELDS(Camera, IsZoomable, ZoomTime, CameraZoomStartPosition, CameraZoomStartOrthoSize, CameraZoomEndPosition,
               CameraZoomEndOrthoSize));

bool HomeModelView::IsCharacterExist(int positionId) const
{
    // Position 0 or one past the end gives false here, while the setters below throw through `at`.
    return positionId >= 1 && positionId <= std::ssize(Anchors) && AnchorAt(positionId)->IsExist();
}

void HomeModelView::SetEnemy(const std::string& modelId, int positionId)
{
    EnemyAnchors.at(positionId - 1)->SetEnemy(modelId, positionId);
}

void HomeModelView::SetOther(const std::string& modelId, int positionId)
{
    OtherAnchors.at(positionId - 1)->SetOther(modelId, positionId);
}

void HomeZoomView::ClearZoom()
{
    _IsZoom = false;
    _Timer = 0.0f;
}

void HomeZoomView::OnFrame()
{
    HomeModelView::OnFrame();
    if (!IsZoomable)
        return;
    // With a `ZoomTime` of 0.5 and a frame of 0.1 seconds the step is 0.2, so a full zoom takes
    // five frames. A time of 0 finishes in one frame instead of dividing by zero.
    const float step = ZoomTime > 0.0f ? engine::Time::Delta() / ZoomTime : 1.0f;
    _Timer = engine::MoveTowards(_Timer, _IsZoom ? 1.0f : 0.0f, step);
    Camera->GetNode()->SetLocalPosition(engine::Lerp(CameraZoomStartPosition, CameraZoomEndPosition, _Timer));
    Camera->OrthographicSize = engine::Lerp(CameraZoomStartOrthoSize, CameraZoomEndOrthoSize, _Timer);
}
