#pragma once

#include "ui/home/view/HomeModelView.h"

namespace engine
{
class RenderTexture;
}

/// The stage on which the gacha menu shows its featured characters.
class HomeViewGachaManager : public HomeZoomView
{
public:
    /// One for each position.
    std::vector<Shared<engine::RenderTexture>> TargetTextures;

    void SetCharacter(const std::string& modelId, int positionId, int personality, int startupAction, bool isBig);
    void AnchorReset();
};
