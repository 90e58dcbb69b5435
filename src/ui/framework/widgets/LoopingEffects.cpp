/*
 * Drives four endless effects. The blinker runs a named task that waits and toggles, so it has to
 * be stopped and started, while the other three work out their state in each frame from the clock,
 * which keeps instances with equal cycle times in step.
 */
#include "ui/framework/widgets/LoopingEffects.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

REFLECT(Blinker, engine::Component, FIELDS(interval));
REFLECT(CycleFader, engine::Component, FIELDS(CycleTime));
REFLECT(CycleScaler, engine::Component, FIELDS(CycleTime, _MinScale, _MaxScale));
REFLECT(CycleTextBlink, engine::Component, FIELDS(CycleTime));

void Blinker::PauseCoroutine()
{
    _isPaused = true;
    StopTask("Flashing");
    GetComponent<engine::Image>()->SetEnabled(true);
}

void Blinker::RestartCoroutine()
{
    _isPaused = false;
    // Stopping first keeps two tasks from toggling the same image when this is called while one is
    // still running.
    StopTask("Flashing");
    if (GetNode()->IsActive())
        StartTask(Flashing(), "Flashing");
}

void Blinker::OnEnabled()
{
    // A pause outlasts disabling and enabling; only RestartCoroutine lifts it.
    if (!_isPaused)
        RestartCoroutine();
}

engine::Task Blinker::Flashing()
{
    const Ref<engine::Image> image = GetComponent<engine::Image>();
    while (image)
    {
        co_await engine::Seconds(interval);
        image->SetEnabled(!image->IsEnabled());
    }
}

void CycleFader::OnFirstFrame()
{
    _Image = GetComponent<engine::Graphic>();
    if (_Image)
        _ImageColor = _Image->Color;
}

void CycleFader::OnFrame()
{
    // The colour's first alpha is the peak. With a cycle time of 0.5, both 0.25 and 0.75 seconds
    // give half of it.
    if (_Image)
        _Image->Color = _ImageColor.WithAlpha(_ImageColor.a * engine::PingPong(engine::Time::Now() / CycleTime, 1.0f));
}

void CycleScaler::OnFrame()
{
    const Vec2 scale = engine::Lerp(_MinScale, _MaxScale, engine::PingPong(engine::Time::Now() / CycleTime, 1.0f));
    GetNode()->SetLocalScale({scale.x, scale.y, GetNode()->LocalScale().z});
}

void CycleTextBlink::OnFirstFrame()
{
    _Text = GetComponent<engine::Text>();
    if (_Text)
        _Color = _Text->Color;
}

void CycleTextBlink::OnFrame()
{
    const bool isShown = engine::FloorToInt(engine::Time::Now() / CycleTime) % 2 == 1;
    if (_Text)
        _Text->Color = _Color.WithAlpha(isShown ? _Color.a : 0.0f);
}
