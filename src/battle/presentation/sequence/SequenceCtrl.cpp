/*
 * Counts a waiting clip in its unit's time, reports its start once, and can set it back to wait
 * again.
 */
#include "battle/presentation/sequence/SequenceCtrl.h"

#include "battle/framework/UnitBase.h"

bool SequenceClip::ReachesStart(float startFrame)
{
    if (Rno != RNO::INIT)
        return false;
    Frame += Unit->DeltaTime60();
    if (Frame < startFrame)
        return false;
    Rno = RNO::MOVE;
    return true;
}

void SequenceClip::Rewind()
{
    Rno = RNO::INIT;
    Frame = 0;
}
