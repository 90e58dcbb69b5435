/*
 * Makes the caster's poison pools and keeps them listed with a controller that Init creates for
 * the unit. The controller's callback and direct callers both go through SetPoisonPool, which
 * spawns a pool and lists it together with its message. Without a unit there is no controller, and
 * adding or removing does nothing.
 */
#include "battle/player/skill/magician/SkillParamPoisonMist.h"

#include "battle/framework/UnitBase.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/shell/magic/ShlPoisonMist.h"
#include "net/multi/sync/RetainUnitsCtrl.h"

REFLECT(SkillParamPoisonMist, SkillParam);

void SkillParamPoisonMist::Init()
{
    SkillParam::Init();
    PoisonPoolCtrl = Unit ? New<RetainUnitsCtrl>(Unit) : nullptr;
    // The callback holds a bare this, so it must not be called after this object is gone.
    if (PoisonPoolCtrl)
        PoisonPoolCtrl->CreateMessage = [this] { return CreatePoisonPoolMessage(); };
}

Ref<ShlPoisonMist> SkillParamPoisonMist::SetPoisonPool()
{
    if (!SkillInfo || SkillInfo->OptionalAssets.empty() || !Unit)
        return nullptr;
    const auto setup = SkillInfo->OptionalAssets.front().As<ShlSetup>();
    if (!setup)
        return nullptr;
    const Ref<ShlPoisonMist> pool =
        ShlBase::CreateShl(setup, Unit->Position, Unit->Rotation, {}, Unit).As<ShlPoisonMist>();
    // The cast gives null for a shell of another kind, which is then neither listed nor returned.
    if (pool)
        AddPoisonList(pool);
    return pool;
}

Shared<MsgRetainUnitsSync> SkillParamPoisonMist::CreatePoisonPoolMessage()
{
    const Ref<ShlPoisonMist> pool = SetPoisonPool();
    return pool ? Shared<MsgRetainUnitsSync>(pool->msg) : nullptr;
}

void SkillParamPoisonMist::AddPoisonList(Ref<ShlPoisonMist> pool)
{
    if (PoisonPoolCtrl && pool)
        PoisonPoolCtrl->add(pool, pool->msg);
}

void SkillParamPoisonMist::DelPoisonList(Ref<ShlPoisonMist> pool)
{
    if (PoisonPoolCtrl && pool)
        PoisonPoolCtrl->del(pool);
}
