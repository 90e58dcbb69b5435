/*
 * Keeps one record per finger across frames, in one list per target type. Each step clears the
 * updated marks, matches the incoming touches to records by finger id, adds records for new
 * fingers and drops those left unmarked. IsCallUpdate decides whether OnFrame or CallUpdate runs
 * the step, so a frame isn't stepped by both.
 */
#include "core/touch/TouchManager.h"

REFLECT(SorvaneLibrary::TouchManager, engine::Component, FIELDS(IsCallUpdate));

namespace SorvaneLibrary
{

void TouchManager::GenerateTouchInfo(Vec2 position, engine::TouchPhase phase)
{
    _GenerateTouchInfo = true;
    _GenerateTouchPosition = position;
    _GenerateTouchPhase = phase;
}

void TouchManager::CallUpdate()
{
    if (IsCallUpdate)
        Step();
}

void TouchManager::OnFrame()
{
    if (!IsCallUpdate)
        Step();
}

Shared<TouchInfo> TouchManager::TouchAt(TouchTargetType type, int index) const
{
    return index >= 0 && index < std::ssize(ListOf(type)) ? ListOf(type)[index] : nullptr;
}

Shared<TouchInfo> TouchManager::FindFinger(int fingerId) const
{
    // A record stays in the list it was first filed under, so a finger has to be sought in all of
    // them.
    for (const TouchList& list : _TouchInfoList)
    {
        for (const Shared<TouchInfo>& info : list)
        {
            if (info->fingerId() == fingerId)
                return info;
        }
    }
    return nullptr;
}

void TouchManager::Step()
{
    for (const TouchList& list : _TouchInfoList)
    {
        for (const Shared<TouchInfo>& info : list)
            info->IsUpdated = false;
    }
    for (const Internal::Touch& touch : _Touches())
    {
        if (const Shared<TouchInfo> known = FindFinger(touch.FingerId))
        {
            known->UpdateTouch(touch);
            continue;
        }
        const Shared<TouchInfo> info = New<TouchInfo>(touch);
        _TouchInfoList[static_cast<size_t>(info->TargetType)].push_back(info);
    }
    for (TouchList& list : _TouchInfoList)
        std::erase_if(list, [](const Shared<TouchInfo>& info) { return !info->IsUpdated; });
}

std::vector<Internal::Touch> TouchManager::_Touches()
{
    // The generated touch is the step's only one, so records of fingers with another id are
    // dropped at its end.
    if (_GenerateTouchInfo)
        return {TakeGeneratedTouch()};

    std::vector<Internal::Touch> touches;
    for (const engine::Touch& touch : engine::Input::Touches())
    {
        const Shared<TouchInfo> previous = FindFinger(touch.FingerId);
        // The records are updated only after this list is complete, so the previous position is
        // still there to subtract: from x 100 to x 130 gives 30.
        touches.push_back({.DeltaPosition = previous ? touch.Position - previous->position() : touch.DeltaPosition,
                           .DeltaPositionInTime = touch.DeltaPosition,
                           .DeltaTime = touch.DeltaTime,
                           .FingerId = touch.FingerId,
                           .Phase = touch.Phase,
                           .Position = touch.Position,
                           .RawPosition = touch.RawPosition,
                           .TapCount = touch.TapCount});
    }
    return touches;
}

Internal::Touch TouchManager::TakeGeneratedTouch()
{
    // The fixed id lets touches generated in consecutive steps continue one record, as a press, a
    // drag and a release.
    constexpr int GeneratedFingerId = 1;
    const Vec2 change = _GenerateTouchPosition - _GenerateTouchLastPosition;
    const bool isEdge =
        _GenerateTouchPhase == engine::TouchPhase::Began || _GenerateTouchPhase == engine::TouchPhase::Ended;
    // Overwritten only after the change has been taken from it.
    _GenerateTouchLastPosition = _GenerateTouchPosition;
    _GenerateTouchInfo = false;
    return {.DeltaPosition = isEdge ? Vec2() : change,
            .DeltaPositionInTime = change,
            .DeltaTime = engine::Time::Delta(),
            .FingerId = GeneratedFingerId,
            .Phase = _GenerateTouchPhase,
            .Position = _GenerateTouchPosition,
            .RawPosition = _GenerateTouchPosition,
            .TapCount = 1};
}

} // namespace SorvaneLibrary
