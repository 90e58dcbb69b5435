-- The VIP course, which the texts call Quorvel: bought with bought sapphires, its luck boost lasts 30 days.
local icons = require('ui.icons')
local pic = require('ui.picture')

local COURSE = 4
local look = { 'Quorvel', note = '30日間 幸運アップ', emoji = '👑', color = '#8a5fd0' }
pic.asset(('hud/icon/gacha_banner/icon_gachabanner_shop%d.png'):format(COURSE), icons.banner_picture(merge({ size = { 960, 300 } }, look)))
pic.asset(('hud/icon/shop_article/icon_shop_article_shop%d.png'):format(COURSE),
    icons.banner_picture(merge({ size = { 960, 540 } }, look, { note = 'ログインごとにサファイア' })))

master_rows('shop/article', { {
    id = COURSE, shop_id = 1, payment_amount = 480, limit_player_rank = 0, rank_pack_description = '',
    description = '30日間、ログインするたびにサファイアが届きます。\nパーティの幸運も上がります。',
    banner_image_id = 'shop' .. COURSE, article_image_id = 'shop' .. COURSE, view_order = 4, is_vip = true,
    article_name = 'Quorvel', add_vip_luck = 10, vip_home_banner_id = 1,
    vip_description = 'Quorvelは、ひと月のあいだ冒険をちょっと楽にする特典です。\n購入分サファイア480個で入れます。',
} })
