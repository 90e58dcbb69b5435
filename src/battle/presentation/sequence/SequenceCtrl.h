#pragma once

#include "core/Core.h"

class UnitBase;

/// What all running sequence rows share: their unit, and the frames since the row was handed over.
class SequenceClip
{
public:
    enum class RNO
    {
        INIT, ///< Waiting for the start frame.
        MOVE,
        END,
    };

    RNO Rno = RNO::INIT;
    Ref<UnitBase> Unit;
    float Frame = 0;

protected:
    /// Counts a waiting clip on by its unit's frame step; true in the step that starts it.
    bool ReachesStart(float startFrame);
    void Rewind();
};

/// The base of the controllers that play one kind of timed row for a unit.
class SequenceCtrl : public engine::Component
{
public:
    Ref<UnitBase> Unit;
};
