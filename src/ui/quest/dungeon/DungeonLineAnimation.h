#pragma once

#include "core/Core.h"

/// The dotted way between two floors, whose dots pop up in turn when a floor opens.
class DungeonLineAnimation : public engine::Component
{
    REFLECTED;

public:
    bool IsPlayOnStart = false;

    void StartAnimation();
    bool IsEndAnimation() const { return !_Sequence.IsRunning(); }

protected:
    void OnFirstFrame() override;

private:
    engine::Task _PopInTurn();

    std::vector<Ref<engine::Node>> _Points;
    engine::TaskHandle _Sequence;
};
