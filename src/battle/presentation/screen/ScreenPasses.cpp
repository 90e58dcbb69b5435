/*
 * Appends the tint material to its own camera's image passes with _Rate at 0, so the node needs a
 * Camera.
 */
#include "battle/presentation/screen/ScreenPasses.h"

#include "engine/render/Camera.h"

void AddColorShaderHold::OnFirstFrame()
{
    Mat = New<engine::Material>(AddColorShader);
    Mat->SetFloat("_Rate", 0);
    GetComponent<engine::Camera>()->ImagePasses.push_back(Mat);
}

REFLECT(AddColorShaderHold, engine::Component);
REFLECT(StencilDarkMaskHold, engine::Component, FIELDS(Mask));
