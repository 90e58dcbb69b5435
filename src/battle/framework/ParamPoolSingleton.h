/*
 * Holds the shared pools from which unit and passive records are pulled and to which they return,
 * with their fields unchanged.
 */
#pragma once

#include "battle/framework/ObjectPool.h"
#include "core/Singleton.h"

class PassiveParam;
class UnitParam;

/// The battle-wide pools of unit records.
class ParamPoolSingleton : public Singleton<ParamPoolSingleton>
{
public:
    Shared<ObjectPool<UnitParam>> UnitParamPool = New<ObjectPool<UnitParam>>();
    Shared<ObjectPool<PassiveParam>> PassiveParamPool = New<ObjectPool<PassiveParam>>();
};
