#pragma once

#include "core/Core.h"

namespace SorvaneLibrary
{

/// The base of the data assets that hold designers' parameter records.
class DataAssetContainerBase : public engine::Asset
{
};

/// A list of parameter records as an asset. Each container lists `Parameters` in its own `REFLECT`.
template <class T>
class DataAssetContainer : public DataAssetContainerBase
{
public:
    std::vector<T> Parameters;
};

} // namespace SorvaneLibrary
