/*
 * Runs one timer up to FadeTime and back down, using it as the share of the image's original
 * alpha.
 */
#include "ui/framework/overlays/OnceFader.h"

#include "engine/ui/Image.h"

REFLECT(OnceFader, engine::Component, FIELDS(FadeTime));

void OnceFader::OnCreated()
{
    _Image = GetComponent<engine::Image>();
    if (_Image)
        _ImageColor = _Image->Color;
}

void OnceFader::OnEnabled()
{
    _Timer = 0.0f;
    _IsOut = false;
    _Show(0.0f);
}

void OnceFader::OnFrame()
{
    // The clamp lands exactly on 0 and FadeTime, which the equality tests below rely on. A
    // FadeTime of 0 turns round on the first frame and deactivates on the second.
    _Timer = engine::Clamp(_Timer + (_IsOut ? -engine::Time::Delta() : engine::Time::Delta()), 0.0f, FadeTime);
    _Show(FadeTime > 0.0f ? _Timer / FadeTime : 0.0f);
    if (_IsOut && _Timer == 0.0f)
        GetNode()->SetActive(false);
    else if (_Timer == FadeTime)
        _IsOut = true;
}

void OnceFader::_Show(float rate)
{
    if (_Image)
        _Image->Color = {_ImageColor.r, _ImageColor.g, _ImageColor.b, _ImageColor.a * rate};
}
