#include "ui/character/sphere/SphereRoute.h"

#include "engine/ui/Widgets.h"

REFLECT(SphereRoute, engine::Component, FIELDS(_RouteImage, _RouteOverlayImage));

void SphereRoute::SetOverlay(bool isShown)
{
    _RouteOverlayImage->GetNode()->SetActive(isShown);
    if (isShown)
        _RouteOverlayImage->FillAmount = 1.0f;
}

void SphereRoute::SetOverlayFillAmount(float amount)
{
    _RouteOverlayImage->FillAmount = amount;
}

Ref<engine::UiRect> SphereRoute::RootImageRectTransform()
{
    if (!_RootImageRectTransform)
        _RootImageRectTransform = _RouteImage->GetRect();
    return _RootImageRectTransform;
}

Ref<engine::UiRect> SphereRoute::RootOverlayImageRectTransform()
{
    if (!_RootOverlayImageRectTransform)
        _RootOverlayImageRectTransform = _RouteOverlayImage->GetRect();
    return _RootOverlayImageRectTransform;
}

engine::Task SphereRoute::OpenSphereAnimationAsync()
{
    _RouteOverlayImage->GetNode()->SetActive(true);
    float timer = 0.0f;
    while (timer < FillSeconds)
    {
        timer += engine::Time::Delta();
        _RouteOverlayImage->FillAmount = std::min(timer / FillSeconds, 1.0f);
        co_await engine::NextFrame();
    }
    _RouteOverlayImage->FillAmount = 1.0f;
}
