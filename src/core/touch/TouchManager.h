#pragma once

#include "core/touch/TouchInfo.h"

#include <array>

namespace SorvaneLibrary
{

/// Turns the platform's touch reports into per-finger records, split into game and interface touches.
class TouchManager : public engine::Component
{
public:
    bool IsCallUpdate = false;

    int touchCountGame() const { return static_cast<int>(ListOf(TouchTargetType::GAME).size()); }
    int touchCountUi() const { return static_cast<int>(ListOf(TouchTargetType::UI).size()); }
    TouchList touchesGame() const { return ListOf(TouchTargetType::GAME); }
    TouchList touchesUi() const { return ListOf(TouchTargetType::UI); }
    /// Empty for an index out of range.
    Shared<TouchInfo> GetTouchGame(int index) const { return TouchAt(TouchTargetType::GAME, index); }
    Shared<TouchInfo> GetTouchUi(int index) const { return TouchAt(TouchTargetType::UI, index); }

    /// Arms a synthetic touch that replaces the real ones in the next step.
    /// Not called yet: a scripted tap, such as a tutorial that presses for the player, would call this.
    void GenerateTouchInfo(Vec2 position, engine::TouchPhase phase);
    void CallUpdate();

protected:
    void OnFrame() override;

private:
    const TouchList& ListOf(TouchTargetType type) const { return _TouchInfoList[static_cast<size_t>(type)]; }
    Shared<TouchInfo> TouchAt(TouchTargetType type, int index) const;
    Shared<TouchInfo> FindFinger(int fingerId) const;
    void Step();
    std::vector<Internal::Touch> _Touches();
    Internal::Touch TakeGeneratedTouch();

    std::array<TouchList, static_cast<size_t>(TouchTargetType::MAX)> _TouchInfoList;
    bool _GenerateTouchInfo = false;
    Vec2 _GenerateTouchPosition;
    Vec2 _GenerateTouchLastPosition;
    engine::TouchPhase _GenerateTouchPhase = engine::TouchPhase::Began;
};

} // namespace SorvaneLibrary
