#pragma once

#include "battle/player/skill/SkillParam.h"

class MsgRetainUnitsSync;
class RetainUnitsCtrl;
class ShlPoisonMist;

/// Poison Mist's list of its caster's pools, which the host sends at every turn change and a guest follows, making the
/// pools that it lacks.
class SkillParamPoisonMist : public SkillParam
{
public:
    Shared<RetainUnitsCtrl> PoisonPoolCtrl;

    void Init() override;
    /// A pool made from the skill's first optional asset at the caster's feet and listed; none without that asset.
    Ref<ShlPoisonMist> SetPoisonPool();
    Shared<MsgRetainUnitsSync> CreatePoisonPoolMessage();
    void AddPoisonList(Ref<ShlPoisonMist> pool);
    /// Ends the pool and drops it; a pool that is not listed changes nothing.
    void DelPoisonList(Ref<ShlPoisonMist> pool);
};
