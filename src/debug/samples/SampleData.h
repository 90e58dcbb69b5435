#pragma once

#include "core/Core.h"
#include "core/DataAssetContainer.h"
#include "engine/math/Vector.h"

/// Sample data assets: a plain record of one field, one of each kind of value, and a container of the latter.
class DataAssetSample : public engine::Asset
{
public:
    int Param0 = 0;
};

class SampleData : public engine::Asset
{
public:
    bool TestBool = false;
    int TestInt = 0;
    float TestFloat = 0.0f;
    engine::Vec2 TestVector2;
    engine::Vec3 TestVector3;
    engine::Vec4 TestVector4;
};

class SampleDataContainer : public SorvaneLibrary::DataAssetContainer<Shared<SampleData>>
{
public:
    bool TestContainerBool = false;
    int TestContainerInt = 0;
    float TestContainerFloat = 0.0f;
    engine::Vec2 TestContainerVector2;
    engine::Vec3 TestContainerVector3;
    engine::Vec4 TestContainerVector4;
};
