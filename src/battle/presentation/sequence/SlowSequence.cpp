/*
 * Starts slow motion at a row's start frame, for the whole world through MasterDeltaTime or for
 * the unit alone through its DeltaTimeCtrl. Those two get the duration as well; the clip's Timer
 * only decides when it turns to END.
 */
#include "battle/presentation/sequence/SlowSequence.h"

#include "battle/character/DeltaTimeCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"

void SlowClip::Move()
{
    const ::SlowSequence& row = *SlowSequence;
    if (ReachesStart(row.StartFrame))
    {
        if (row.Type == SlowSequence::TYPE::WORLD)
            MasterDeltaTime::Instance()->SetSlow(row.Speed, row.Frame);
        else
            Unit->DeltaTimeCtrl->SetSpeed(row.Speed, row.Frame, row.IgnoreMasterDeltaTime);
    }
    else if (Rno == RNO::MOVE)
    {
        // Uses the engine's delta, not the unit's step, which this very row may have slowed.
        Timer += engine::Time::Delta() * GameMain::FPS;
        if (Timer >= row.Frame)
            Rno = RNO::END;
    }
}

void SlowSequenceCtrl::SetSlowSequence(Shared<SlowSequence> row)
{
    SlowClip& clip = SlowList.emplace_back();
    clip.Unit = Unit;
    clip.SlowSequence = row;
}

void SlowSequenceCtrl::Move()
{
    for (SlowClip& clip : SlowList)
        clip.Move();
}

REFLECT_ENUM(SlowSequence::TYPE, ME, WORLD);
REFLECT(SlowSequence, void, FIELDS(StartFrame, Speed, Frame, Type, IgnoreMasterDeltaTime));
