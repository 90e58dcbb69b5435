/*
 * Shows one reaction stamp: SetStamp looks up its picture and reaction in the catalogue and fires
 * the animator, and OnFrame destroys the node once the animation has ended.
 */
#include "ui/battle/hud/widgets/BattleHudStamp.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "ui/framework/widgets/AnimationHandler.h"

#include <algorithm>

REFLECT(StampFormat, void, FIELDS(Id, Sprite, ReactionType, ViewOrder));
REFLECT(BattleHudStamp, engine::Component,
        FIELDS(_StampDataList, _StampImage, _AnimationHandler, _PlayersColorEffectList));

void BattleHudStamp::SetStamp(int stampId, int playerNum)
{
    isPlayAnimation = true;
    GetNode()->SetActive(true);
    for (int i = 0; i < std::ssize(_PlayersColorEffectList); ++i)
        _PlayersColorEffectList[i]->SetActive(i == playerNum - 1);

    const auto found = std::ranges::find(_StampDataList, stampId, &StampFormat::Id);
    // An unknown id falls back to an empty StampFormat, so the trigger still fires, with no sprite
    // and reaction 0.
    const StampFormat stamp = found == _StampDataList.end() ? StampFormat{} : *found;
    _StampImage->Sprite = stamp.Sprite;
    _AnimationHandler->Animator()->SetInteger("ReactionType", stamp.ReactionType);
    _AnimationHandler->Animator()->SetTrigger("SetStamp");
}

void BattleHudStamp::OnFrame()
{
    if (isPlayAnimation && _AnimationHandler->IsEnd())
        GetNode()->Destroy();
}
