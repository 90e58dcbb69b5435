/*
 * Holds one shared pool per family of battle objects, so that what one user pushes back can be
 * pulled by another instead of being created anew.
 */
#pragma once

#include "battle/framework/ObjectPool.h"
#include "battle/presentation/camera/QuakeWork.h"
#include "core/Singleton.h"

// Declarations are enough to name the pools; code that calls Pull needs the full class, because
// ObjectPool applies typeid to it.
class AIActBase;
class CameraActBase;
class OmActBase;
class ShlActBase;
class StageActBase;

/// The battle-wide pools of acts and of the camera's quakes.
class ObjectPoolSingleton : public Singleton<ObjectPoolSingleton>
{
public:
    Shared<ObjectPool<ShlActBase>> ShlActionPool = New<ObjectPool<ShlActBase>>();
    Shared<ObjectPool<StageActBase>> StageActionPool = New<ObjectPool<StageActBase>>();
    Shared<ObjectPool<OmActBase>> OmActionPool = New<ObjectPool<OmActBase>>();
    Shared<ObjectPool<CameraActBase>> CameraActionPool = New<ObjectPool<CameraActBase>>();
    Shared<ObjectPool<AIActBase>> AIActionPool = New<ObjectPool<AIActBase>>();
    Shared<ObjectPool<QuakeWork>> QuakeWorkPool = New<ObjectPool<QuakeWork>>();
};
