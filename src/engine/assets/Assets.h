#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Shared.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine
{
/// A file that is not a reflected record, such as a master table; any file without a "$class" loads as one.
class TextAsset : public Asset
{
public:
    std::string Text;
};

/// A set of asset files, such as a bundle. It keeps each asset that it has loaded.
class AssetSource : public Object
{
public:
    virtual bool Contains(const std::string& path) const = 0;
    /// None when the file is missing or damaged.
    virtual std::optional<std::string> ReadFile(const std::string& path) const = 0;

    /// Empty when the source lacks the path. References to other assets are looked up here, then in what is mounted.
    Shared<Asset> Load(const std::string& path);
    /// Each asset it keeps, in path order.
    void EachLoaded(const std::function<void(const Shared<Asset>&)>& visit) const;
    /// Lets go of the assets that nothing but this source holds; gives how many.
    int ForgetUnused();

private:
    std::map<std::string, Shared<Asset>> _loaded;
};

/// Finds assets by path in the mounted sources, the latest mounted first.
namespace Assets
{
void Mount(Shared<AssetSource> source);
void Unmount(const Shared<AssetSource>& source);
void UnmountAll();

Shared<Asset> Load(const std::string& path);

/// Empty when there is no such asset or it is no `T`.
template <class T>
Shared<T> Load(const std::string& path)
{
    return Load(path).As<T>();
}

/// Each asset that a mounted source keeps loaded.
void EachLoaded(const std::function<void(const Shared<Asset>&)>& visit);
/// Lets go of every loaded asset that nothing else refers to, until none is left; gives how many went.
int UnloadUnused();

/// Where the problems found while reading an asset go. Without a handler they are logged as errors.
using ProblemHandler = std::function<void(const std::string& path, const std::string& problem)>;
void SetProblemHandler(ProblemHandler handler);
} // namespace Assets
} // namespace engine
