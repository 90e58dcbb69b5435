#pragma once

#include "battle/framework/UnitTypes.h"
#include "battle/shell/framework/ShlClip.h"

/// A unit's timeline of shell spawns.
class ShlManager : public engine::Component
{
public:
    Ref<UnitBase> Unit;
    ShlClipList ShlList;

    void SetShlSequence(Shared<ShlSequence> sequence, Ref<UnitBase> attachUnit = nullptr,
                        Shared<SkillParam> skillParam = nullptr);
    /// Queues those of an act's spawns that are of this type.
    void SetShlSequences(const std::vector<Shared<ShlSequence>>& sequences, ShlSequence::CREATE_TYPE type,
                         Ref<UnitBase> attachUnit = nullptr, Shared<SkillParam> skillParam = nullptr);
    /// Creates the shells that are due and tells the unit of them.
    void Move();
    /// Cancels the waiting spawns that end with their act.
    void StopAll();
    void Final();
};
