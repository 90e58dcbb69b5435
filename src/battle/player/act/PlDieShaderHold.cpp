/*
 * Puts a drain material, still at rate zero, on the camera's image passes at start.
 */
#include "battle/player/act/PlDieShaderHold.h"

#include "engine/render/Camera.h"

REFLECT(PlDieShaderHold, engine::Component);

void PlDieShaderHold::OnFirstFrame()
{
    Mat = New<engine::Material>(PlDieShader);
    Mat->SetFloat("_Rate", 0);
    GetComponent<engine::Camera>()->ImagePasses.push_back(Mat);
}
