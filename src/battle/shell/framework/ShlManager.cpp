/*
 * Queues a unit's spawns as clips and drives them until they end. SetShlSequence fills in a clip's
 * parents, Move advances the clips and reports new shells to the unit in one batch, and StopAll
 * and Final pass the end of an act or of the spawner on to them. Cancelled clips stay in the list
 * until the next Move drops them.
 */
#include "battle/shell/framework/ShlManager.h"

#include "battle/character/CharacterBase.h"
#include "battle/object/framework/OmBase.h"
#include "battle/shell/framework/ShlBase.h"

void ShlManager::SetShlSequence(Shared<ShlSequence> sequence, Ref<UnitBase> attachUnit, Shared<SkillParam> skillParam)
{
    const Ref<ShlBase> shell = Unit.As<ShlBase>();
    if (!shell && !Unit.As<CharacterBase>() && !Unit.As<OmBase>())
    {
        return;
    }
    const auto clip = New<ShlClip>();
    clip->ShlSequence = sequence;
    // A shell passes on its own parent unit, so shells spawned by shells still belong to the unit
    // that began the chain.
    clip->ParentUnit = shell ? shell->ParentUnit : Unit;
    clip->ParentShl = shell;
    clip->AttachUnit = attachUnit;
    clip->SkillParam = skillParam;
    ShlList.push_back(clip);
}

void ShlManager::SetShlSequences(const std::vector<Shared<ShlSequence>>& sequences, ShlSequence::CREATE_TYPE type,
                                 Ref<UnitBase> attachUnit, Shared<SkillParam> skillParam)
{
    for (const Shared<ShlSequence>& sequence : sequences)
    {
        if (sequence && sequence->CreateType == type)
        {
            SetShlSequence(sequence, attachUnit, skillParam);
        }
    }
}

void ShlManager::Move()
{
    ShlClipList newBorn;
    for (size_t i = 0; i < ShlList.size(); ++i)
    {
        // The index and the copied pointer keep this loop valid even if creating a shell adds
        // clips to the list.
        if (const Shared<ShlClip> clip = ShlList[i]; clip->Move())
        {
            newBorn.push_back(clip);
        }
    }
    if (!newBorn.empty())
    {
        Unit->OnCreateShl(newBorn);
    }
    std::erase_if(ShlList, [](const Shared<ShlClip>& clip) { return clip->Rno == ShlClip::RNO::END; });
}

void ShlManager::StopAll()
{
    for (const Shared<ShlClip>& clip : ShlList)
    {
        clip->Stop();
    }
}

void ShlManager::Final()
{
    // Clips still waiting hold no shell, so only shells already created are affected.
    for (const Shared<ShlClip>& clip : ShlList)
    {
        clip->Finish();
    }
}
