#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

#include <map>
#include <string>
#include <vector>

/// A holder whose pictures are found by a key within their names: "icon_chara_pl0001" has the key "pl0001".
class NamedIconHolder : public engine::Component
{
public:
    std::vector<Shared<engine::Sprite>> Icons;

    /// Builds the look-up table. A badly named picture is skipped, and the first of two with one key is kept.
    void SetFileNameAndIndex();
    /// An unknown name is reported, and gives nothing.
    Shared<engine::Sprite> GetIcon(const std::string& imageName) const;

protected:
    /// The key from a name's pieces between the underscores; empty when they hold none.
    virtual std::string _KeyOf(const std::vector<std::string>& pieces) const;

private:
    std::map<std::string, size_t> _datas;
};

/// The characters' faces for lists.
class IconHolderCharacterPlM : public NamedIconHolder
{
};

/// The characters' faces for the battle panels.
class IconHolderCharacterPlL : public NamedIconHolder
{
};

/// Equipment icons, by icon id.
class IconHolderEquipment : public NamedIconHolder
{
};

/// The enemies' faces, whose keys may go on to a fourth piece: "em050_04".
class IconHolderCharacterEmM : public NamedIconHolder
{
protected:
    std::string _KeyOf(const std::vector<std::string>& pieces) const override;
};

/// The gacha's catch phrases, by their whole names.
class IconHolderGachaCatch : public NamedIconHolder
{
protected:
    std::string _KeyOf(const std::vector<std::string>& pieces) const override;
};

/// The panel missions' banners for the home screen and for the mission list.
class IconHolderPanelMissionBanner : public engine::Component
{
public:
    static constexpr const char* homeBannerPrefix = "icon_panel_mission_banner_home_";
    static constexpr const char* missionListBannerPrefix = "icon_panel_mission_banner_mission_list_";

    std::vector<Shared<engine::Sprite>> homeBanners;
    std::vector<Shared<engine::Sprite>> missionListBanners;

    Shared<engine::Sprite> GetHomeBanner(int bannerImageSuffix) const;
    Shared<engine::Sprite> GetMissionListBanner(int bannerImageSuffix) const;
};
