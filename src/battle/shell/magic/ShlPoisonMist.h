#pragma once

#include "battle/shell/framework/ShlRetainUnitsBase.h"
#include "net/multi/sync/RetainUnitsCtrl.h"

class CharacterBase;
class SkillParamPoisonMist;

/// A pool of poison that the poison mist leaves until its caster's next turn. Its caster's skill record lists it, so
/// that the guests keep the same pools.
class ShlPoisonMist : public ShlRetainUnitsBase
{
public:
    Shared<MsgFirepool> msg = New<MsgFirepool>(); ///< Counts the caster's turns that it still waits for.
    Ref<::CharacterBase> Character;
    Shared<SkillParamPoisonMist> SkillParamPoison;

    void Init() override;
    void Final() override;
    /// The record drops the pool.
    void Delete() override;
    /// Takes the pool off its record's list, which ends it.
    void KillPoisonMist();
    void OnMyTurnEnterCharacterBase();
};
