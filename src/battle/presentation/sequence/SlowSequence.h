#pragma once

#include "battle/presentation/sequence/SequenceCtrl.h"

/// Slow motion that an act starts on a given frame.
class SlowSequence
{
public:
    enum class TYPE
    {
        ME,
        WORLD,
    };

    float StartFrame = 0;
    float Speed = 0;
    float Frame = 0; ///< How long it lasts.
    TYPE Type = TYPE::WORLD;
    bool IgnoreMasterDeltaTime = false;
};

/// A running slow-motion row.
class SlowClip : public SequenceClip
{
public:
    void Move();

    Shared<::SlowSequence> SlowSequence;
    float Timer = 0; ///< Real frames since the start.
};

/// Plays a unit's slow-motion rows.
class SlowSequenceCtrl : public SequenceCtrl
{
public:
    void SetSlowSequence(Shared<SlowSequence> row);
    void Move();
    void Kill() { SlowList.clear(); }
    void Final() { Kill(); }

    std::vector<SlowClip> SlowList;
};
