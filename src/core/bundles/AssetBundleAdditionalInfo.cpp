/*
 * Turns the two information files of a content set into look-up tables. Both LoadInfo methods go
 * through Read, which strips the length prefix, parses the JSON behind it and fills the reflected
 * fields; each then builds a private index from the public lists. The index is built once, so a
 * later change to those lists does not reach the look-ups.
 */
#include "core/bundles/AssetBundleAdditionalInfo.h"

#include "core/bundles/AssetBundlePath.h"

#include <algorithm>

REFLECT(SorvaneLibrary::AssetBundleAdditionalInfoPre::PackedAsset, void, FIELDS(BundleName, AssetNames));
REFLECT(SorvaneLibrary::AssetBundleAdditionalInfoPre, void, FIELDS(PackedAssetList));
REFLECT(SorvaneLibrary::AssetBundleAdditionalInfoPost, void, FIELDS(Version, Assets, Crcs));

namespace SorvaneLibrary
{
namespace additional_info
{

/// The text behind a LEB128 byte count.
std::optional<std::string_view> Unwrap(std::string_view bytes)
{
    constexpr size_t MaxPrefixBytes = 5;
    uint64_t length = 0;
    for (size_t index = 0; index < std::min(bytes.size(), MaxPrefixBytes); ++index)
    {
        // Each byte carries seven bits, the lowest first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        length |= static_cast<uint64_t>(bytes[index] & 0x7F) << (7 * index);
        // The text must fit into what follows the prefix: with 5 bytes in all and a one-byte
        // prefix, a length of 4 passes and 5 does not. Bytes behind the text are ignored.
        if ((bytes[index] & 0x80) == 0)
            return length < bytes.size() - index ? std::optional(bytes.substr(index + 1, length)) : std::nullopt;
    }
    // Reached when the input ends inside the prefix, or when the fifth byte still announces
    // another.
    return std::nullopt;
}

template <class Info>
Shared<Info> Read(std::string_view bytes)
{
    const std::optional<std::string_view> text = Unwrap(bytes);
    const std::optional<engine::Json> json = text ? engine::Json::Parse(*text) : std::nullopt;
    if (!json || !json->IsObject())
        return nullptr;
    Shared<Info> info = New<Info>();
    engine::FromJson(*json, *info);
    return info;
}

} // namespace additional_info

bool AssetBundleAdditionalInfoPre::PackedAsset::Contains(const std::string& assetName) const
{
    return std::ranges::find(AssetNames, assetName) != AssetNames.end();
}

Shared<AssetBundleAdditionalInfoPre> AssetBundleAdditionalInfoPre::LoadInfo(std::string_view bytes)
{
    Shared<AssetBundleAdditionalInfoPre> info = additional_info::Read<AssetBundleAdditionalInfoPre>(bytes);
    if (!info)
        return nullptr;
    // If a pack is listed twice, the first entry counts.
    for (const PackedAsset& pack : info->PackedAssetList)
        info->_AssetNamesByPack.try_emplace(pack.BundleName, pack.AssetNames.begin(), pack.AssetNames.end());
    return info;
}

bool AssetBundleAdditionalInfoPre::IsPackedBundle(const AssetBundlePath& path) const
{
    return !path.PackedBundleName.empty() && _AssetNamesByPack.contains(path.PackedBundleName);
}

bool AssetBundleAdditionalInfoPre::IsPackedAsset(const AssetBundlePath& path) const
{
    // IsPackedBundle has to come first, because at() throws for an unknown pack.
    return IsPackedBundle(path) && _AssetNamesByPack.at(path.PackedBundleName).contains(path.AssetName);
}

Shared<AssetBundleAdditionalInfoPost> AssetBundleAdditionalInfoPost::LoadInfo(std::string_view bytes)
{
    Shared<AssetBundleAdditionalInfoPost> info = additional_info::Read<AssetBundleAdditionalInfoPost>(bytes);
    // Surplus CRCs are accepted, but with too few the loop below would read past their end.
    if (!info || info->Crcs.size() < info->Assets.size())
        return nullptr;
    for (size_t index = 0; index < info->Assets.size(); ++index)
    {
        if (!info->_CrcByName.try_emplace(info->Assets[index], info->Crcs[index]).second)
            return nullptr;
    }
    return info;
}

std::optional<uint32_t> AssetBundleAdditionalInfoPost::GetCrc(const std::string& bundleName) const
{
    const auto found = _CrcByName.find(bundleName);
    return found != _CrcByName.end() ? std::optional(found->second) : std::nullopt;
}

} // namespace SorvaneLibrary
