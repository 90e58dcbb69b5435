#pragma once

#include "core/Singleton.h"
#include "core/touch/TouchManager.h"

/// The game's access to the fingers on the screen, split into game and interface touches.
class TouchSystem : public Singleton<TouchSystem>
{
public:
    Ref<SorvaneLibrary::TouchManager> Manager;

    void Init() override;
    void Move() override;

    int touchCountGame() const { return Manager->touchCountGame(); }
    int touchCountUi() const { return Manager->touchCountUi(); }
    SorvaneLibrary::TouchList touchesGame() const { return Manager->touchesGame(); }
    SorvaneLibrary::TouchList touchesUi() const { return Manager->touchesUi(); }
    Shared<SorvaneLibrary::TouchInfo> GetTouchGame(int index) const { return Manager->GetTouchGame(index); }
    Shared<SorvaneLibrary::TouchInfo> GetTouchUi(int index) const { return Manager->GetTouchUi(index); }
    /// Not called yet: a scripted tap, such as a tutorial that presses for the player, would call this.
    void GenerateTouchInfo(Vec2 position, engine::TouchPhase phase) { Manager->GenerateTouchInfo(position, phase); }
};
