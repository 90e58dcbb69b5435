#include "ui/character/sphere/SphereRoute.h"

#include "engine/ui/Widgets.h"

REFLECT(SphereRoute, engine::Component, FIELDS(Root, Overlay));

void SphereRoute::SetOverlay(bool isShown)
{
    Overlay->GetNode()->SetActive(isShown);
    if (isShown)
        Overlay->FillAmount = 1.0f;
}

void SphereRoute::SetOverlayFill(float amount)
{
    Overlay->FillAmount = amount;
}

engine::Task SphereRoute::OpenSphereAnimationAsync()
{
    Overlay->GetNode()->SetActive(true);
    float timer = 0.0f;
    while (timer < FillSeconds)
    {
        timer += engine::Time::Delta();
        Overlay->FillAmount = std::min(timer / FillSeconds, 1.0f);
        co_await engine::NextFrame();
    }
    Overlay->FillAmount = 1.0f;
}
