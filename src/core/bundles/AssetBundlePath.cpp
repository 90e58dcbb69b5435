/*
 * Derives the bundle, pack and asset names from one asset path.
 */
#include "core/bundles/AssetBundlePath.h"

#include "engine/platform/Strings.h"

#include <algorithm>

namespace SorvaneLibrary
{

// "Chara/Hero/Body.01.png" gives the bundle "chara_hero_body_01_png", the pack "chara_hero" and
// the asset "Body.01", which keeps its case.
AssetBundlePath::AssetBundlePath(const std::string& path) : FilePath(path), BundleName(engine::ToLower(path))
{
    std::ranges::replace_if(
        BundleName, [](char byte) { return byte == '\\' || byte == '/' || byte == '.' || byte == ' '; }, '_');

    const size_t slash = path.rfind('/');
    const bool hasFolder = slash != std::string::npos;
    // The slash position from path is valid here because characters are replaced one for one.
    if (hasFolder)
        PackedBundleName = BundleName.substr(0, slash);
    const std::string fileName = hasFolder ? path.substr(slash + 1) : path;
    AssetName = fileName.substr(0, fileName.rfind('.'));
}

} // namespace SorvaneLibrary
