/*
 * Fills numbered room slots and fires "OnOpen" only when a slot's model id changes. On its first
 * frame the instance copies its textures into a static list, which then serves readers that have
 * no view at hand. Positions count from 1 and the lists from 0.
 */
#include "ui/home/view/HomeMultiViewManager.h"

#include "engine/animation/Animator.h"
#include "engine/render/Texture.h"

REFLECT(HomeMultiViewManager, HomeZoomView, FIELDS(MultiRenderTextureOrigins, CharacterAnimatorList));

void HomeMultiViewManager::OnFirstFrame()
{
    // A home scene that is loaded again may bring new textures, and its cameras draw into those.
    _MultiRenderTextures = MultiRenderTextureOrigins;
}

void HomeMultiViewManager::SetCharacter(const std::string& modelId, int positionId, int personality, int startupAction,
                                        bool isBig)
{
    AnchorAt(positionId)->SetCharacter(modelId, personality, IsWalk, startupAction, false, isBig);
    // The exchange stores the new id and yields the old one, so setting the same member twice
    // triggers nothing.
    if (std::exchange(_ViewCharacterIdList.at(positionId - 1), modelId) != modelId)
        CharacterAnimatorList.at(positionId - 1)->SetTrigger("OnOpen");
}

void HomeMultiViewManager::ClearCharacter(int positionId)
{
    HomeZoomView::ClearCharacter(positionId);
    // With the id forgotten, the same member triggers "OnOpen" again on coming back.
    _ViewCharacterIdList.at(positionId - 1).clear();
}
