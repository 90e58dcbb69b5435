#pragma once

#include "masterdata/MasterDataBase.h"
#include "masterdata/MasterMaterial.h"
#include "masterdata/enums/GachaTypes.h"

/// One way to draw from a gacha; the ways of one gacha share its `identity_id`.
struct MasterDataGachaV2GachaRow
{
    int id = 0;
    int identity_id = 0;
    std::string name;
    std::string confirm_text;
    int ticket_item_id = 0;
    bool is_ticket_only = false;
    int gacha_type = 0;
    bool is_paid_only = false;

    GACHA_TYPE GachaType() const { return static_cast<GACHA_TYPE>(gacha_type); }
};

class MasterDataGachaV2Gacha : public MasterDataBase<MasterDataGachaV2GachaRow>
{
};

/// The price of a plain draw.
struct MasterDataGachaV2GachaNormalRow
{
    int id = 0;
    int gacha_id = 0;
    int coin_count = 0;
    int times = 0;
    int gacha_group_id = 0;
    int gacha_add_group_id = 0;
    int gacha_direction_id = 0;
};

class MasterDataGachaV2GachaNormal : public MasterDataBase<MasterDataGachaV2GachaNormalRow>
{
};

/// The price of one step of a step draw.
struct MasterDataGachaV2GachaStepRow
{
    int id = 0;
    int gacha_id = 0;
    int step = 0;
    int coin_count = 0;
    int times = 0;
    int gacha_group_id = 0;
    int gacha_add_group_id = 0;
    std::string step_image_id;
    int gacha_direction_id = 0;
};

class MasterDataGachaV2GachaStep : public MasterDataBase<MasterDataGachaV2GachaStepRow>
{
};

/// A bonus that comes with a draw.
struct MasterDataGachaV2GachaAddRewardRow : MasterMaterial
{
    int id = 0;
    int group_id = 0;
};

class MasterDataGachaV2GachaAddReward : public MasterDataBase<MasterDataGachaV2GachaAddRewardRow>
{
};

/// A character promoted on a gacha's top page.
struct MasterDataGachaV2GachaTopRow
{
    int id = 0;
    int identity_id = 0;
    int character_id = 0;
    int active_skill_id = 0;
    int ability_id = 0;
    int view_order = 0;
    int x_offset = 0;
    int y_offset = 0;
    int scale_offset = 0;
    int chara_scale_offset = 0;
    std::string catch_image_id;
    std::string magic_image_id;
    std::string url;
    bool is_probability_up = false;
};

class MasterDataGachaV2GachaTop : public MasterDataBase<MasterDataGachaV2GachaTopRow>
{
};

/// The page of a gacha; its `id` must equal its `identity_id`.
struct MasterDataGachaV2GachaInfoRow
{
    int id = 0;
    int identity_id = 0;
    std::string title;
    std::string description;
    std::string url;
    std::string banner_image_id;
    int view_order = 0;
    int gacha_normal_show_type = 0;
    std::string gacha_normal_image_id;
    std::string probability_url;
    int view_banner_type = 0;

    GACHA_NORMAL_SHOW_TYPE GachaNormalShowType() const
    {
        return static_cast<GACHA_NORMAL_SHOW_TYPE>(gacha_normal_show_type);
    }
};

class MasterDataGachaV2GachaInfo : public MasterDataBase<MasterDataGachaV2GachaInfoRow>
{
};

/// A pack or a VIP course, bought with paid premium currency.
struct MasterDataShopArticleRow
{
    int id = 0;
    int shop_id = 0;
    std::string description;
    int payment_amount = 0;
    int limit_player_rank = 0;
    std::string rank_pack_description;
    std::string banner_image_id;
    std::string article_image_id;
    int view_order = 0;
    bool is_vip = false;
    std::string article_name;
    int add_vip_luck = 0;
    std::string vip_description;
    int vip_home_banner_id = 0;
};

class MasterDataShopArticle : public MasterDataBase<MasterDataShopArticleRow>
{
};

/// Something that an article contains.
struct MasterDataShopContentRow : MasterMaterial
{
    int id = 0;
    int article_id = 0;
};

class MasterDataShopContent : public MasterDataBase<MasterDataShopContentRow>
{
};

/// Premium currency as a store sells it.
struct MasterDataShopProductRow
{
    int id = 0;
    std::string platform;
    std::string product_id;
    std::string name;
    std::string description;
    int price = 0;
    int additional_paid_coin = 0;
    int additional_free_coin = 0;

    /// Not called yet: a product card that shows how many sapphires a purchase brings would call this.
    int count() const { return additional_paid_coin + additional_free_coin; }
};

class MasterDataShopProduct : public MasterDataBase<MasterDataShopProductRow>
{
};

/// A banner, shown while the server allows its id.
struct MasterDataBannerBannerRow
{
    int id = 0;
    int view_position = 0;
    int click_action = 0;
    int image_id = 0;
    int random_num = 0;
    std::string url;

    BANNER_POSITION ViewPosition() const { return static_cast<BANNER_POSITION>(view_position); }
    BANNER_CLICK_ACTION ClickAction() const { return static_cast<BANNER_CLICK_ACTION>(click_action); }
};

class MasterDataBannerBanner : public MasterDataBase<MasterDataBannerBannerRow>
{
};

/// A banner of the hint menu.
struct MasterDataBannerConquestRow
{
    int id = 0;
    int view_position = 0;
    int image_id = 0;
    std::string url;

    /// Not called yet: a list that orders conquest banners would ask this.
    BANNER_POSITION ViewPosition() const { return static_cast<BANNER_POSITION>(view_position); }
};

class MasterDataBannerConquest : public MasterDataBase<MasterDataBannerConquestRow>
{
};
