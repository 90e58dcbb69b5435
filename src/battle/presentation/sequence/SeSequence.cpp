/*
 * Plays sound rows at their start frames, as plain sounds or as the character's voice, and rewinds
 * looping ones when the motion loops.
 */
#include "battle/presentation/sequence/SeSequence.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/motion/MotionList.h"
#include "core/audio/AudioSystem.h"

void SeClip::Move()
{
    if (Rno == RNO::INIT)
    {
        if (ReachesStart(SeSequence->StartFrame))
            PlaySound();
        return;
    }
    if (!SeSequence->Loop)
        return;
    // Units that are not characters have no motion loop to ask, so their looping rows play once.
    if (const auto character = Unit.As<CharacterBase>(); character && character->IsMotionLoopEnd())
        Rewind();
}

void SeClip::PlaySound() const
{
    // The clip has already started, so a dead unit's sound is skipped, not postponed.
    if (SeSequence->AliveOnly && Unit->IsDead)
        return;
    if (SeSequence->CallType == SeSequence::SE_CALL_TYPE::SE_NAME)
        AudioSystem::Instance()->Play(SeSequence->SEName);
    else if (const auto character = Unit.As<CharacterBase>())
        character->PlayVoice(SeSequence->SEName);
}

void SeSequenceCtrl::SetSeSequence(Shared<SeSequence> row)
{
    SeClip& clip = SeList.emplace_back();
    clip.Unit = Unit;
    clip.SeSequence = row;
}

void SeSequenceCtrl::Move()
{
    for (SeClip& clip : SeList)
        clip.Move();
}

void SeSequenceCtrl::SetSeSequenceByMotion(Shared<MotionListData> motion)
{
    // Also drops waiting clips that were added by SetSeSequence.
    Kill();
    for (const auto& row : motion->SE)
        SetSeSequence(row);
}

REFLECT_ENUM(SeSequence::SE_CALL_TYPE, SE_NAME, ALIAS_NAME);
REFLECT(SeSequence, void, FIELDS(SEName, StartFrame, CallType, Loop, AliveOnly));
