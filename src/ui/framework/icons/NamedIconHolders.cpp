/*
 * Finds sprites by name instead of by number. A NamedIconHolder first builds an index from a key
 * cut out of each sprite's name, then answers GetIcon from it, while the panel mission holder
 * searches its lists directly. A miss logs a warning and gives null, with no fallback picture.
 */
#include "ui/framework/icons/NamedIconHolders.h"

#include "engine/platform/Strings.h"
#include "engine/ui/Sprite.h"

#include <algorithm>

REFLECT(NamedIconHolder, engine::Component, FIELDS(Icons));
REFLECT(IconHolderCharacterPlM, NamedIconHolder);
REFLECT(IconHolderCharacterPlL, NamedIconHolder);
REFLECT(IconHolderEquipment, NamedIconHolder);
REFLECT(IconHolderCharacterEmM, NamedIconHolder);
REFLECT(IconHolderGachaCatch, NamedIconHolder);
REFLECT(IconHolderPanelMissionBanner, engine::Component, FIELDS(homeBanners, missionListBanners));

namespace named_icon_holders
{
// Counted from zero, so the key is the third piece: "a_b_07" gives "07".
constexpr size_t KeyPiece = 2;

Shared<engine::Sprite> FindByName(const std::vector<Shared<engine::Sprite>>& sprites, const std::string& name)
{
    // Empty list entries are passed over before their name is read.
    const auto found =
        std::ranges::find_if(sprites, [&](const auto& sprite) { return sprite && sprite->Name == name; });
    return found == sprites.end() ? nullptr : *found;
}
} // namespace named_icon_holders

void NamedIconHolder::SetFileNameAndIndex()
{
    // The index stores positions, so Icons must keep its order afterwards. Null sprites and names
    // too short for a key are left out, and emplace does not overwrite an entry.
    for (size_t i = 0; i < Icons.size(); ++i)
    {
        const std::string key = Icons[i] ? _KeyOf(engine::Split(Icons[i]->Name, '_')) : "";
        if (!key.empty())
            _datas.emplace(key, i);
    }
}

Shared<engine::Sprite> NamedIconHolder::GetIcon(const std::string& imageName) const
{
    if (const auto found = _datas.find(imageName); found != _datas.end())
        return Icons.at(found->second);
    Log::Warning("{0} Icon  is not found.", imageName);
    return nullptr;
}

std::string NamedIconHolder::_KeyOf(const std::vector<std::string>& pieces) const
{
    using named_icon_holders::KeyPiece;
    return pieces.size() > KeyPiece ? pieces[KeyPiece] : "";
}

std::string IconHolderCharacterEmM::_KeyOf(const std::vector<std::string>& pieces) const
{
    using named_icon_holders::KeyPiece;
    const std::string family = NamedIconHolder::_KeyOf(pieces);
    // Adds the fourth piece if there is one: "a_b_07_x" gives "07_x", "a_b_07" just "07". Further
    // pieces are dropped.
    return pieces.size() > KeyPiece + 1 ? family + "_" + pieces[KeyPiece + 1] : family;
}

std::string IconHolderGachaCatch::_KeyOf(const std::vector<std::string>& pieces) const
{
    // Uses all pieces, so lookups need the full sprite name.
    return engine::Join(pieces, "_");
}

Shared<engine::Sprite> IconHolderPanelMissionBanner::GetHomeBanner(int bannerImageSuffix) const
{
    // The number is appended without padding, so suffix 7 looks for the prefix followed by "7".
    const auto banner =
        named_icon_holders::FindByName(homeBanners, homeBannerPrefix + std::to_string(bannerImageSuffix));
    if (!banner)
        Log::Warning("{0} homeBanners {1} is not found.", GetNode()->Name, bannerImageSuffix);
    return banner;
}

Shared<engine::Sprite> IconHolderPanelMissionBanner::GetMissionListBanner(int bannerImageSuffix) const
{
    const auto banner =
        named_icon_holders::FindByName(missionListBanners, missionListBannerPrefix + std::to_string(bannerImageSuffix));
    if (!banner)
        Log::Warning("{0} missionListBanners {1} is not found.", GetNode()->Name, bannerImageSuffix);
    return banner;
}
