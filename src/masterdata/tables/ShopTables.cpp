#include "masterdata/tables/ShopTables.h"

REFLECT(MasterDataGachaV2GachaRow, void,
        FIELDS(id, identity_id, name, confirm_text, ticket_item_id, is_ticket_only, gacha_type, is_paid_only));
REFLECT(MasterDataGachaV2GachaNormalRow, void,
        FIELDS(id, gacha_id, coin_count, times, gacha_group_id, gacha_add_group_id, gacha_direction_id));
REFLECT(MasterDataGachaV2GachaStepRow, void,
        FIELDS(id, gacha_id, step, coin_count, times, gacha_group_id, gacha_add_group_id, step_image_id,
               gacha_direction_id));
REFLECT(MasterDataGachaV2GachaAddRewardRow, MasterMaterial, FIELDS(id, group_id));
REFLECT(MasterDataGachaV2GachaTopRow, void,
        FIELDS(id, identity_id, character_id, active_skill_id, ability_id, view_order, x_offset, y_offset, scale_offset,
               chara_scale_offset, catch_image_id, magic_image_id, url, is_probability_up));
REFLECT(MasterDataGachaV2GachaInfoRow, void,
        FIELDS(id, identity_id, title, description, url, banner_image_id, view_order, gacha_normal_show_type,
               gacha_normal_image_id, probability_url, view_banner_type));
REFLECT(MasterDataShopArticleRow, void,
        FIELDS(id, shop_id, description, payment_amount, limit_player_rank, rank_pack_description, banner_image_id,
               article_image_id, view_order, is_vip, article_name, add_vip_luck, vip_description, vip_home_banner_id));
REFLECT(MasterDataShopContentRow, MasterMaterial, FIELDS(id, article_id));
REFLECT(MasterDataShopProductRow, void,
        FIELDS(id, platform, product_id, name, description, price, additional_paid_coin, additional_free_coin));
REFLECT(MasterDataBannerBannerRow, void, FIELDS(id, view_position, click_action, image_id, random_num, url));
REFLECT(MasterDataBannerConquestRow, void, FIELDS(id, view_position, image_id, url));
