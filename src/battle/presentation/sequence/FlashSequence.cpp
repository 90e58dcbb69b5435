/*
 * Requests one screen flash for each row when its start frame comes. Fired clips stay in FlashList
 * until Kill, but ReachesStart answers true only once for them.
 */
#include "battle/presentation/sequence/FlashSequence.h"

#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Flasher.h"

void FlashClip::Move()
{
    if (ReachesStart(FlashSequence->StartFrame))
        CommonHudManager::Instance()->Flasher()->RequestStart();
}

void FlashSequenceCtrl::SetFlashSequence(Shared<FlashSequence> row)
{
    FlashClip& clip = FlashList.emplace_back();
    clip.Unit = Unit;
    clip.FlashSequence = row;
}

void FlashSequenceCtrl::Move()
{
    for (FlashClip& clip : FlashList)
        clip.Move();
}

REFLECT(FlashSequence, void, FIELDS(StartFrame));
