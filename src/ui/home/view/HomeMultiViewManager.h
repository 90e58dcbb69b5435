#pragma once

#include "ui/home/view/HomeModelView.h"

namespace engine
{
class RenderTexture;
}

/// The members of a multiplayer room, each drawn into a texture for the room's menu.
class HomeMultiViewManager : public HomeZoomView
{
public:
    using TextureList = std::vector<Shared<engine::RenderTexture>>;

    TextureList MultiRenderTextureOrigins;
    /// One for each slot; "OnOpen" greets a newcomer.
    std::vector<Ref<engine::Animator>> CharacterAnimatorList;

    /// Empty until a room view has started.
    static const TextureList& MultiRenderTextures() { return _MultiRenderTextures; }

    void SetCharacter(const std::string& modelId, int positionId, int personality, int startupAction, bool isBig);
    void ClearCharacter(int positionId) override;

protected:
    void OnFirstFrame() override;

private:
    static inline TextureList _MultiRenderTextures;
    std::array<std::string, 4> _ViewCharacterIdList;
};
