/*
 * Registers the sample assets for reflection; the container lists its inherited Parameters beside
 * its own fields, under engine::Asset as base.
 */
#include "debug/samples/SampleData.h"

REFLECT(DataAssetSample, engine::Asset, FIELDS(Param0));
REFLECT(SampleData, engine::Asset, FIELDS(TestBool, TestInt, TestFloat, TestVector2, TestVector3, TestVector4));
REFLECT(SampleDataContainer, engine::Asset,
        FIELDS(Parameters, TestContainerBool, TestContainerInt, TestContainerFloat, TestContainerVector2,
               TestContainerVector3, TestContainerVector4));
