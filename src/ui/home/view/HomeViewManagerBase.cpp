/*
 * Fades a view in and out by moving a rate between 0 and 1 and placing the camera by it. SetActive
 * sets the direction and switches the node on; OnFrame moves the rate and switches the node off
 * when it is back at 0.
 */
#include "ui/home/view/HomeViewManagerBase.h"

#include "engine/render/Camera.h"

REFLECT_ENUM(HomeViewManagerBase::FadeType, None, TopInOut, LeftInOut, RightInOut);
REFLECT(HomeViewManagerBase, engine::Component, FIELDS(Fade, FadeScale, FadeTime, DemoRate),
        OPTIONAL_FIELDS(FadeCamera));

void HomeViewManagerBase::_Setup()
{
    constexpr float ShortestFade = 0.000001f;
    // The camera's placement is recorded once, so a fade that has already moved it can't shift the
    // resting place.
    if (std::exchange(_IsSetup, true))
        return;
    // The floor keeps OnFrame from dividing by zero; a FadeTime of 0 then finishes within a frame.
    _FadeTime = std::max(ShortestFade, FadeTime);
    if (FadeCamera)
    {
        _OriginalPosition = FadeCamera->GetNode()->LocalPosition();
        _OriginalRotation = FadeCamera->GetNode()->LocalRotation();
    }
}

void HomeViewManagerBase::SetActive(bool active)
{
    _Setup();
    if (active == IsBusy())
        return;
    _State = active;
    if (active)
    {
        // The camera is placed before the node appears, so the view doesn't first show with the
        // camera elsewhere.
        _UpdateFade();
        GetNode()->SetActive(true);
    }
}

void HomeViewManagerBase::OnFrame()
{
    const float goal = _State ? 1.0f : 0.0f;
    if (_Rate == goal)
        return;
    _Rate = engine::MoveTowards(_Rate, goal, engine::Time::Delta() / _FadeTime);
    _UpdateFade();
    if (!_State && _Rate == 0.0f)
        GetNode()->SetActive(false);
}

void HomeViewManagerBase::_UpdateFade()
{
    constexpr float TiltPerUnit = -6.0f;
    if (!FadeCamera || Fade == FadeType::None)
        return;

    const Ref<engine::Node> camera = FadeCamera->GetNode();
    if (Fade == FadeType::TopInOut)
    {
        // Fast at first, then settling: a rate of 0.5 is already 0.71 of the way.
        const float eased = std::sin(_Rate * engine::Pi * 0.5f);
        const Quat tilted = _OriginalRotation * Quat::AngleAxis(TiltPerUnit * FadeScale, Vec3::Right);
        camera->SetLocalPosition(engine::Lerp(_OriginalPosition + Vec3::Up * FadeScale, _OriginalPosition, eased));
        camera->SetLocalRotation(engine::Lerp(tilted, _OriginalRotation, eased));
        return;
    }
    const Vec3 side = Fade == FadeType::LeftInOut ? Vec3::Left : Vec3::Right;
    // The square does the opposite: a rate of 0.5 is only 0.25 of the way.
    camera->SetLocalPosition(engine::Lerp(_OriginalPosition + side * FadeScale, _OriginalPosition, _Rate * _Rate));
}
