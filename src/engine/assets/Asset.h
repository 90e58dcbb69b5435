#pragma once

#include "engine/object/Object.h"

#include <string>

namespace engine
{
class JsonReader;

/// A record authored as content. Assets are shared, not copied, when what refers to them is cloned.
class Asset : public Object
{
public:
    std::string Name; ///< unless the data gives one: the last step of its path, without an extension

    /// Empty for an asset that was made by code or written inline in another.
    const std::string& AssetPath() const { return _assetPath; }
    void SetAssetPath(const std::string& path);

    /// Runs once the fields are read, to derive what the asset needs and to report what is wrong with it.
    virtual void OnLoaded(JsonReader& /*reader*/) {}

private:
    std::string _assetPath;
};
} // namespace engine
