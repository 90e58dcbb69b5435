#pragma once

#include "battle/presentation/sequence/SequenceCtrl.h"

class MotionListData;

/// A sound that an act or a motion plays on a given frame.
class SeSequence
{
public:
    enum class SE_CALL_TYPE
    {
        SE_NAME,
        ALIAS_NAME,
    };

    std::string SEName;
    float StartFrame = 0;
    SE_CALL_TYPE CallType = SE_CALL_TYPE::SE_NAME;
    bool Loop = false; ///< Plays again in every loop of the motion.
    bool AliveOnly = false;
};

/// A running sound row.
class SeClip : public SequenceClip
{
public:
    void Move();

    Shared<::SeSequence> SeSequence;

private:
    void PlaySound() const;
};

/// Plays one channel of a unit's sound rows.
class SeSequenceCtrl : public SequenceCtrl
{
public:
    void SetSeSequence(Shared<SeSequence> row);
    /// Replaces all clips by the rows of a new motion.
    void SetSeSequenceByMotion(Shared<MotionListData> motion);
    void Move();
    void Kill() { SeList.clear(); }
    void Final() { Kill(); }

    std::vector<SeClip> SeList;
};
