#pragma once

#include "core/Core.h"

class UnitBase;

/// The asset that says which unit class to create and how much room it takes.
class UnitSetup : public engine::Asset
{
public:
    /// An extra bounding sphere on a bone.
    struct _BoundingTrans
    {
        std::string Trans;
        float SphereSize = 0;
        bool EmDieDemo = false; ///< Only the camera of an enemy's death demo uses this sphere.
    };

    std::string ClassName; ///< Empty means the set-up's default class.
    float BgCollisionSize = 1;
    float BgCollisionOfsZ = 1;
    float BoundingSphereSize = 1;
    std::vector<_BoundingTrans> BoundingTrans;
    bool BgDispBorderFull = false;

    virtual const engine::ClassInfo* GetDefaultType() const { return nullptr; }

    /// Adds the unit to the node and creates its components; logs and returns none when there is no such class.
    Ref<UnitBase> AddUnitComponent(Ref<engine::Node> target);
};

/// The asset that says what a unit looks like.
class UnitModelSetup : public engine::Asset
{
public:
    Shared<engine::Template> Prefab;
};

/// The base of the assets that group everything one unit needs.
class UnitBundle : public engine::Asset
{
};
