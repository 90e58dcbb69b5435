/*
 * Polls the first game touch each frame and turns the page ring when its sideways movement passes
 * a threshold.
 */
#include "ui/character/party/PartyChangeSwipe.h"

#include "core/touch/TouchSystem.h"
#include "ui/framework/widgets/FixedScrollRect.h"

REFLECT(PartyChangeSwipe, engine::Component, FIELDS(fixedScrollRect));

void PartyChangeSwipe::OnFrame()
{
    const Ref<TouchSystem> touches = TouchSystem::Instance();
    if (!touches || touches->touchCountGame() < 1)
        return;
    // This is one frame's movement and not the whole drag, so a long slow drag turns nothing.
    const float stroke = touches->GetTouchGame(0)->deltaPosition().x;
    if (stroke > StrokePerFrame)
        fixedScrollRect->GotoNext();
    else if (stroke < -StrokePerFrame)
        fixedScrollRect->GotoPrev();
}
