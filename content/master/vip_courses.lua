-- The VIP courses go by the name Quorvel, and each course by a name of its own. The one course on sale is bought with
-- bought sapphires, and its luck boost lasts 30 days.
local icons = require('ui.icons')
local m = require('materials')
local pic = require('ui.picture')

local COURSE = 4
-- The VIP login bonus that carries the course's daily presents; its reward days count from 0.
local DAILY_PRESENTS = 2
local LOGIN_DAYS, DAILY_COINS, LAST_DAY_COINS = 30, 20, 100
local VIP = 4
local COURSE_NAME = 'Quorvel 30日コース'
local look = { COURSE_NAME, note = '30日間 幸運アップ', emoji = '👑', color = '#8a5fd0' }
pic.asset(('hud/icon/gacha_banner/icon_gachabanner_shop%d.png'):format(COURSE), icons.banner_picture(merge({ size = { 960, 300 } }, look)))
pic.asset(('hud/icon/shop_article/icon_shop_article_shop%d.png'):format(COURSE),
    icons.banner_picture(merge({ size = { 960, 540 } }, look, { note = 'ログインごとにサファイア' })))

declare_server('vip_courses', {
    article_id = { 'whole', ref = 'shop/article' }, login_bonus_id = { 'whole', ref = 'login_bonus/login_bonus' },
}, 'article_id')

master_rows('shop/article', { {
    id = COURSE, shop_id = 1, payment_amount = 480, limit_player_rank = 0, rank_pack_description = '',
    description = '30日間、ログインするたびにサファイアが届きます。\nパーティの幸運も上がります。',
    banner_image_id = 'shop' .. COURSE, article_image_id = 'shop' .. COURSE, view_order = 4, is_vip = true,
    article_name = COURSE_NAME, add_vip_luck = 10, vip_home_banner_id = 1,
    vip_description = COURSE_NAME .. 'は、ひと月のあいだ冒険をちょっと楽にする特典です。\n購入分サファイア480個で入れます。',
} })

-- The purchase itself brings a ticket; then each day's first login brings sapphires, and the last day more.
master_rows('shop/content', { merge(m.item(m.GACHA_TICKET, 1), { id = COURSE * 10, article_id = COURSE }) })
master_rows('login_bonus/login_bonus', { {
    id = DAILY_PRESENTS, reward_group_id = DAILY_PRESENTS, name = 'Quorvel 毎日のプレゼント',
    detail = 'Quorvelの期間中、ログインするたびに届きます。', login_bonus_type = VIP,
    image_name = icons.login_bonus_banner('vip', merge({ size = { 960, 300 } }, look, { note = '今日のプレゼント' })),
    _start_at = '2020-01-01 00:00:00', _closed_at = 'None',
} })
local days = {}
for day = 0, LOGIN_DAYS - 1 do
    local last = day == LOGIN_DAYS - 1
    days[#days + 1] = merge(m.coins(last and LAST_DAY_COINS or DAILY_COINS),
        { id = DAILY_PRESENTS * 100 + day, group_id = DAILY_PRESENTS, day = day, is_premium = last })
end
master_rows('login_bonus/reward_group', days)
server_rows('vip_courses', { { article_id = COURSE, login_bonus_id = DAILY_PRESENTS } })
