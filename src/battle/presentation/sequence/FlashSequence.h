#pragma once

#include "battle/presentation/sequence/SequenceCtrl.h"

/// A screen flash that an act starts on a given frame.
class FlashSequence
{
public:
    float StartFrame = 0;
};

/// A running flash row.
class FlashClip : public SequenceClip
{
public:
    void Move();

    Shared<::FlashSequence> FlashSequence;
};

/// Plays a unit's flash rows.
class FlashSequenceCtrl : public SequenceCtrl
{
public:
    void SetFlashSequence(Shared<FlashSequence> row);
    void Move();
    void Kill() { FlashList.clear(); }
    void Final() { Kill(); }

    std::vector<FlashClip> FlashList;
};
