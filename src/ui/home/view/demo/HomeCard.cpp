/*
 * Sizes a flat card to its portrait's proportions, shifts it by the framing's screen offset, and
 * then turns it towards the rendering camera each frame.
 */
#include "ui/home/view/demo/HomeCard.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

REFLECT(HomeCard, engine::Component, FIELDS(cardBody), OPTIONAL_FIELDS(cardAnimator));

void HomeCard::Initialize(Shared<engine::Texture> texture, engine::Camera& temporaryCamera,
                          Ref<engine::Camera> renderingCamera, Framing framing)
{
    constexpr float UnitWidth = 512.0f;
    constexpr float NormalScale = 200.0f;
    _RenderingCamera = renderingCamera;
    cardBody->GetComponentInChildren<engine::Renderer>(true)->GetMaterial()->SetTexture("_MainTex", texture);

    // A card is a whole number of widths high, and stands on its lower edge.
    const float width = static_cast<float>(texture->Width) / UnitWidth;
    // The division is on whole numbers: a texture of 512 by 1024 gives a card 1 wide and 2 high.
    const float height = width * static_cast<float>(texture->Height / texture->Width);
    cardBody->SetLocalPosition({0.0f, height / 2.0f, 0.0f});

    temporaryCamera.GetNode()->LookAt(GetNode()->Position());
    const Vec3 shift{static_cast<float>(framing.X), static_cast<float>(framing.Y), 0.0f};
    // Going to screen space and back keeps the card's depth, so the shift is in screen points as
    // the temporary camera sees them; that camera must already face the card.
    cardBody->SetPosition(
        temporaryCamera.ScreenToWorldPoint(temporaryCamera.WorldToScreenPoint(cardBody->Position()) + shift));
    const float scale = static_cast<float>(framing.Scale) / NormalScale;
    cardBody->SetLocalScale({width * scale, height * scale, 1.0f});
}

void HomeCard::OnFrame()
{
    if (_RenderingCamera)
        cardBody->LookAt(_RenderingCamera->GetNode()->Position());
}
