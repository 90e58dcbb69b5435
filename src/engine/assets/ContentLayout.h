#pragma once

#include <string>
#include <string_view>

/// The names inside a packed content folder, on which the packer, the game and the server agree.
namespace engine::content_layout
{

/// Ships with the game: the scenes and whatever else is needed before a download.
inline constexpr const char* BuiltinBundle = "builtin.bundle";
inline constexpr const char* ServerBundle = "server.bundle";
inline constexpr const char* TestBundle = "tests.bundle";
inline constexpr const char* VersionFile = "version.txt";
/// JSON: the source file of each asset path, for error messages.
inline constexpr const char* SourceMapFile = "sources.json";
/// The source map's key for the place that added a row (counted from 0) of a table that many files add to.
inline std::string RowSourceKey(std::string_view assetPath, size_t row)
{
    return std::string(assetPath) + "#" + std::to_string(row);
}

/// What a content server serves under its base address.
inline constexpr const char* PublicFolder = "public";
/// The folder inside it, and the name of the manifest bundle there.
inline constexpr const char* Platform = "Android";
inline constexpr const char* ManifestEntry = "AssetBundleManifest";
inline constexpr const char* PreInformation = "AdditionalInfoPre";
inline constexpr const char* PostInformation = "AdditionalInfoPost";
inline constexpr const char* OrderTable = "order_table";

} // namespace engine::content_layout
