#pragma once

#include "core/Core.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/WidgetsFwd.h"

#include <string>
#include <vector>

/// A holder of large pictures, each loaded from its own path when a menu asks for it and kept until it lets go.
class OnDemandIconHolder : public engine::Component
{
public:
    /// A text or a number.
    using Id = engine::TextArgument;

    void LoadIcon(const Id& id);
    bool IsIconLoaded(const Id& id) const;
    /// Something is loaded and nothing is pending.
    /// Not called yet: a menu that waits for every picture it asked for, not for one, would ask this.
    bool IsIconLoaded() const { return !IsLoading() && !_IconIds.empty(); }
    bool IsLoading() const { return !_LoadingIconIds.empty(); }
    /// A picture that is not loaded is reported, and gives nothing.
    Shared<engine::Sprite> GetIcon(const Id& id) const;
    /// Releases what is loaded; pending pictures still arrive.
    void UnloadIcon();
    void UnloadIcon(const Id& id);

protected:
    explicit OnDemandIconHolder(const char* pathPattern) : _PathPattern(pathPattern) {}

    void OnFrame() override;

private:
    std::string _PathOf(const Id& id) const { return engine::FormatText(_PathPattern, id); }

    const char* _PathPattern;
    /// Entry i belongs to entry i of _IconIds; it is empty where the asset was missing.
    std::vector<Shared<engine::Sprite>> _Icons;
    std::vector<Id> _IconIds;
    std::vector<Id> _LoadingIconIds;
};

/// The characters' full portraits.
class IconHolderCharacterPlXL : public OnDemandIconHolder
{
public:
    IconHolderCharacterPlXL() : OnDemandIconHolder("hud/icon/playercharacter_xl/icon_characterxl_{0}.png") {}
};

/// The bosses' full portraits.
class IconHolderCharacterEmXL : public OnDemandIconHolder
{
public:
    IconHolderCharacterEmXL() : OnDemandIconHolder("hud/icon/playercharacter_xl/icon_characterxl_{0}.png") {}
};

/// The backgrounds of conversations.
class IconHolderConversationBackGround : public OnDemandIconHolder
{
public:
    IconHolderConversationBackGround() : OnDemandIconHolder("hud/icon/conversation_bg/icon_background_{0}.png") {}
};

/// The speakers of conversations.
class IconHolderConversationCharacter : public OnDemandIconHolder
{
public:
    IconHolderConversationCharacter() : OnDemandIconHolder("hud/icon/conversation_character/icon_character_{0}.png") {}
};

/// The gacha's banners.
class IconHolderGachaBanner : public OnDemandIconHolder
{
public:
    IconHolderGachaBanner() : OnDemandIconHolder("hud/icon/gacha_banner/icon_gachabanner_{0}.png") {}
};

/// The gacha's large pictures.
class IconHolderGachaImage : public OnDemandIconHolder
{
public:
    IconHolderGachaImage() : OnDemandIconHolder("hud/icon/gacha_image/icon_gacha_{0}.png") {}
};

/// The pictures of a step-up gacha's steps.
class IconHolderGachaStep : public OnDemandIconHolder
{
public:
    IconHolderGachaStep() : OnDemandIconHolder("hud/icon/gacha_step/icon_gacha_{0}.png") {}
};

/// The shop's articles and banners.
class IconHolderShopArticle : public OnDemandIconHolder
{
public:
    IconHolderShopArticle() : OnDemandIconHolder("hud/icon/shop_article/icon_shop_article_{0}.png") {}
};

/// The login bonuses' banners.
class IconHolderLoginBonusBanner : public OnDemandIconHolder
{
public:
    IconHolderLoginBonusBanner() : OnDemandIconHolder("hud/icon/login_bonus_banner/icon_loginbonusbanner_{0}.png") {}
};

/// The events' large banners, by number.
class IconHolderEventBannerXL : public OnDemandIconHolder
{
public:
    IconHolderEventBannerXL() : OnDemandIconHolder("hud/icon/eventbanner_xl/icon_eventbannerxl_{0:0000}.png") {}
};

/// The tutorial windows' pictures, by number.
class IconHolderTutorialWindow : public OnDemandIconHolder
{
public:
    IconHolderTutorialWindow() : OnDemandIconHolder("hud/tutorial/spr_hud_tutorial_window{0}.png") {}
};
