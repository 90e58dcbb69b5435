/*
 * Hands each featured character to the anchor of its position, and can reset the anchors together.
 */
#include "ui/home/view/HomeViewGachaManager.h"

#include "engine/render/Texture.h"

REFLECT(HomeViewGachaManager, HomeZoomView, FIELDS(TargetTextures));

void HomeViewGachaManager::SetCharacter(const std::string& modelId, int positionId, int personality, int startupAction,
                                        bool isBig)
{
    // The fixed false is the argument that HomeViewManager fills with `useHomeScale`, so the home
    // scale stays off here.
    AnchorAt(positionId)->SetCharacter(modelId, personality, IsWalk, startupAction, false, isBig);
}

void HomeViewGachaManager::AnchorReset()
{
    for (const Ref<HomeCharacterAnchor>& anchor : Anchors)
        anchor->ResetAnchor();
}
