/*
 * Counts a stamina gauge on the game clock and draws it each frame. SetData stores the state in
 * two forms: a base time with the wait for the next point, which the frame step counts down, and
 * the moment the gauge will be full, from which SetAlreadyData and StaminaCheck work the points
 * out again. The time texts stay hidden until SetData has run.
 */
#include "ui/framework/widgets/StaminaBase.h"

#include "app/GameDateTimeSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

REFLECT(StaminaBase, engine::Component, FIELDS(remain_sec, remain_min, MinutesData, AlertStamina, AnotherTexts),
        OPTIONAL_FIELDS(StaminaOverNum, RemainTimeTextFrame));

namespace stamina_base
{
constexpr int SecondsPerMinute = 60;
constexpr float FirstAlpha = 0.4f;
constexpr float AlphaPerFrame = 0.04f;

void ShowNumber(const Ref<engine::Text>& text, int number)
{
    if (text)
        text->SetText(std::to_string(number));
}
} // namespace stamina_base

void StaminaBase::SetData(engine::DateTime baseTime, int baseRemainTime, int cycleSeconds, int stamina)
{
    _BaseTime = baseTime;
    _BaseRemainTime = baseRemainTime;
    // At least 1, because the cycle is a divisor in the methods below.
    _CycleSeconds = std::max(cycleSeconds, 1);
    _NowStamina = stamina;
    _StaminaMax = static_cast<int>(AlertStamina.size());
    // The current wait yields one point and each further point takes a whole cycle: with 5 images,
    // 2 points, 100 seconds to wait and a cycle of 300, that is 100 + (5 - 2 - 1) * 300 = 700
    // seconds.
    _SaveTime = GameDateTimeSystem::Now().AddSeconds(baseRemainTime + (_StaminaMax - stamina - 1) * _CycleSeconds);
    _RefreshFrame();
    _IsSet = true;
}

void StaminaBase::SetAlreadyData()
{
    if (_NowStamina < _StaminaMax)
    {
        const int seconds = _SecondsUntilFull();
        // Reverses the sum in SetData: 700 seconds give 2 whole cycles, a wait of 100 and 5 - 1 -
        // 2 = 2 points. Once the full moment has passed, the cycles are held at 0 and the next
        // frame step adds the last point.
        const int wholeCycles = std::max(seconds / _CycleSeconds, 0);
        _BaseTime = GameDateTimeSystem::Now();
        _BaseRemainTime = seconds - wholeCycles * _CycleSeconds;
        _NowStamina = _StaminaMax - 1 - wholeCycles;
    }
    _RefreshFrame();
}

void StaminaBase::StaminaCheck()
{
    const int seconds = _SecondsUntilFull();
    // Before SetData the cycle is still 0, and the _IsSet test keeps the division from being
    // reached.
    _NowStamina = seconds < 0 || !_IsSet ? _StaminaMax : _StaminaMax - seconds / _CycleSeconds - 1;
}

void StaminaBase::RecoveryStamina()
{
    // The full moment moves along with the points, or a later StaminaCheck would work out the
    // number from before the recovery.
    _SaveTime = _SaveTime.AddSeconds(-_CycleSeconds * _StaminaMax);
    _NowStamina += _StaminaMax;
}

void StaminaBase::OnFrame()
{
    if (_NowStamina < _StaminaMax)
        _Regenerate();
    _ShowValues();
    _IsSet ? _FadeIn() : _Hide();
}

int StaminaBase::_SecondsUntilFull() const
{
    return engine::ToInt((_SaveTime - GameDateTimeSystem::Now()).TotalSeconds());
}

std::vector<Ref<engine::Text>> StaminaBase::_TimeTexts() const
{
    std::vector<Ref<engine::Text>> texts = AnotherTexts;
    texts.insert(texts.end(), {remain_min, remain_sec});
    std::erase_if(texts, [](const Ref<engine::Text>& text) { return !text; });
    return texts;
}

void StaminaBase::_Regenerate()
{
    const engine::DateTime now = GameDateTimeSystem::Now();
    _NowRemainTime = _BaseRemainTime - engine::ToInt((now - _BaseTime).TotalSeconds());
    if (_NowRemainTime > 0)
        return;
    // A wait overdue by 350 seconds with a cycle of 300 gives 350 / 300 + 1 = 2 points, and the
    // new wait becomes -350 + 600 = 250.
    const int gain = std::min(-_NowRemainTime / _CycleSeconds + 1, _StaminaMax - _NowStamina);
    _NowStamina += gain;
    // The time to the next point is taken forward in the frame of the gain itself. Left for the next frame, the texts
    // of this one would print the overdue remainder, a negative time such as "-40", for one frame; from the next
    // frame on the two ways show the same.
    _NowRemainTime += gain * _CycleSeconds;
    _BaseRemainTime = _NowRemainTime;
    _BaseTime = now;
    _RefreshFrame();
}

void StaminaBase::_ShowValues()
{
    using namespace stamina_base;
    for (int i = 0; i < std::ssize(AlertStamina); ++i)
        AlertStamina[i]->SetEnabled(i < _NowStamina);
    if (_NowStamina >= _StaminaMax)
        _NowRemainTime = 0;
    ShowNumber(remain_sec, _NowRemainTime % SecondsPerMinute);
    ShowNumber(remain_min, _NowRemainTime / SecondsPerMinute);
    MinutesData->SetActive(_NowRemainTime >= SecondsPerMinute);
    ShowNumber(StaminaOverNum, engine::Clamp(_NowStamina - _StaminaMax, 0, _StaminaMax));
}

void StaminaBase::_RefreshFrame()
{
    if (RemainTimeTextFrame)
        RemainTimeTextFrame->SetActive(!_IsStaminaMax());
}

void StaminaBase::_FadeIn()
{
    if (_IsFadeEnd)
        return;
    // A disabled seconds text marks the first step after _Hide, so the fade starts over only then.
    if (!remain_sec->IsEnabled())
        _Alpha = stamina_base::FirstAlpha;
    for (const Ref<engine::Text>& text : _TimeTexts())
    {
        text->SetEnabled(true);
        text->Color = engine::Color::White.WithAlpha(_Alpha);
    }
    _Alpha += stamina_base::AlphaPerFrame;
    _IsFadeEnd = _Alpha >= 1.0f;
}

void StaminaBase::_Hide()
{
    for (const Ref<engine::Text>& text : _TimeTexts())
        text->SetEnabled(false);
    _IsFadeEnd = false;
}
