/*
 * Keeps a contact's hit-stop values in step with the attack it carries.
 */
#include "battle/character/HitInfo.h"

void HitInfo::SetAttackParam(Shared<::AttackParam> attack)
{
    _AttackParam = std::move(attack);
    Update();
}

void HitInfo::UseAttackPool(size_t index)
{
    // The parameter is taken by value, so the alternative stays alive while the attack that owns
    // the pool is replaced.
    if (_AttackParam && index < _AttackParam->AttackParamPool.size() && _AttackParam->AttackParamPool[index])
        SetAttackParam(_AttackParam->AttackParamPool[index]);
}

void HitInfo::Update()
{
    if (!_AttackParam)
        return;
    HitStopDeltaType = _AttackParam->HitStopDeltaType;
    HitStopTimer = _AttackParam->HitStopTimer;
    HitSlowTimer = _AttackParam->HitSlowTimer;
    HitSlowSpeed = _AttackParam->HitSlowSpeed;
    HitDelay = _AttackParam->HitDelay;
}

void HitInfo::SetDoGuard(bool guard)
{
    // Touches only the guard bit: 5 becomes 1 when guard is cleared.
    HitResult = guard ? HitResult | GUARD : HitResult & ~GUARD;
}

bool HitInfo::isBreakAttack() const
{
    // Needs an attack to be set, unlike Update.
    return _AttackParam->AttackValue != 0 || _AttackParam->AttackRate != 0;
}
