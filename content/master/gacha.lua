-- The gachas and the shop's packs: their pages, prices, steps, bonuses and banners. What a draw can give, and how
-- often a row may be drawn or bought, are the server's own tables (content/server/gacha.lua).
local g = require('gacha')
local m = require('materials')
local rows = require('relations')

-- Lotteries, by the server's group ids.
local STARLIGHT, STEP_EARLY, STEP_FINAL, PAID = 1, 2, 3, 4

local function notice(id, title, paragraphs) server_rows('notices', { { id = id, title = title, paragraphs = paragraphs, at_login = false } }) end
local GACHA_NOTIFICATION = 5

-- The starlight gacha: one or eleven at a time, a ticket for the single draw, a bonus with the eleven.
local STARLIGHT_BONUS = 1
g.info(1, {
    title = '星灯りガチャ', banner = { '星灯りガチャ', note = '11回引くと★4が1人以上！', emoji = '🌟', color = '#3d5bd8' },
    description = '星の灯りに導かれた仲間たちが登場！\n11回ガチャは最後の1回が★4確定。\nガチャチケットは1回ガチャに使えます。',
    gacha_normal_show_type = g.SHOW_CHARACTER,
})
g.gacha(101, 1, { name = '星灯りガチャ1回', confirm_text = '星灯りガチャ1回', ticket_item_id = m.GACHA_TICKET })
g.gacha(102, 1, { name = '星灯りガチャ11回', confirm_text = '星灯りガチャ11回' })
g.normal(101, 101, 50, 1, STARLIGHT)
g.normal(102, 102, 500, 11, STARLIGHT, STARLIGHT_BONUS)
g.bonus(STARLIGHT_BONUS, { m.item(m.GACHA_TICKET), m.gold(3000) }, 1)

-- The promoted faces of the starlight gacha, each with the first of its own skills and its catch copy. The page
-- opens on the first, the lottery's pick-up (content/server/gacha.lua), whose odds the page and the rates mark.
g.promote(1, { { 17, catch = 2 }, { 15, catch = 1 }, { 22, catch = 3 } })

-- The step-up gacha: three eleven-draws that grow cheaper to start and better at the end, then it starts over.
local STEP_BONUS = 2
g.info(2, {
    title = 'ステップアップガチャ', banner = { 'ステップアップガチャ', note = 'ステップ3は★4の確率アップ！', emoji = '🪜', color = '#2f9e6a' },
    description = 'ステップごとに内容が変わるガチャです。\nステップ3は★4の確率が2倍、さらにおまけつき！\nステップ3のあとはステップ1に戻ります。',
    gacha_normal_show_type = g.SHOW_NONE,
})
g.gacha(201, 2, { name = 'ステップアップガチャ', confirm_text = 'ステップアップガチャ', gacha_type = g.STEP })
for step, figures in ipairs { { 250, STEP_EARLY, 0 }, { 400, STEP_EARLY, 0 }, { 500, STEP_FINAL, STEP_BONUS } } do
    local coins, group, add_group = table.unpack(figures)
    local image = ('201_%d'):format(step)
    g.page_picture(('hud/icon/gacha_step/icon_gacha_%s.png'):format(image),
        { ('ステップ%d'):format(step), note = ('サファイア%d個で11回'):format(coins), emoji = ({ '1️⃣', '2️⃣', '3️⃣' })[step], color = '#2f9e6a' })
    master_rows('gacha/v2/gacha_step', { {
        id = 200 + step, gacha_id = 201, step = step, coin_count = coins, times = 11, gacha_group_id = group,
        gacha_add_group_id = add_group, step_image_id = image, gacha_direction_id = 2,
    } })
end
g.bonus(STEP_BONUS, { m.item(m.GACHA_TICKET, 3) }, 3)

-- The ticket gacha is listed only while the player holds a ticket.
g.info(3, {
    title = 'チケットガチャ', banner = { 'チケットガチャ', note = 'ガチャチケット1枚で1回', emoji = '🎫', color = '#c2702b' },
    description = 'ガチャチケットで引けるガチャです。\nチケットはおまけやショップのパックで手に入ります。',
    gacha_normal_show_type = g.SHOW_IMAGE, gacha_normal_image_id = '3', view_banner_type = g.NEED_ITEM,
})
g.page_picture('hud/icon/gacha_image/icon_gacha_3.png', { 'チケットガチャ', note = 'チケット1枚で仲間が1人', emoji = '🎫', color = '#c2702b' })
g.gacha(301, 3, { name = 'チケットガチャ', confirm_text = 'チケットガチャ1回', ticket_item_id = m.GACHA_TICKET, is_ticket_only = true })
g.normal(301, 301, 0, 1, STARLIGHT)

-- Bought currency only, three times in all, at even odds of a ★4.
g.info(4, {
    title = '購入分限定ガチャ', banner = { '購入分限定ガチャ', note = '★4の確率50%！', emoji = '💎', color = '#b03a7a' },
    description = '購入分サファイアだけで引けるガチャです。\n★4の出る確率は50%！\nお一人さま3回まで。',
    gacha_normal_show_type = g.SHOW_IMAGE, gacha_normal_image_id = '4',
})
g.page_picture('hud/icon/gacha_image/icon_gacha_4.png', { '購入分限定ガチャ', note = '★4の確率50%', emoji = '💎', color = '#b03a7a' })
g.gacha(401, 4, { name = '購入分限定ガチャ', confirm_text = '購入分限定ガチャ1回', is_paid_only = true })
g.normal(401, 401, 30, 1, PAID)

-- The shop's packs. The server sends what they hold to the present box.
-- A shop's pack, bought with bought sapphires (`payment_amount`), or a VIP course (content/master/vip_courses.lua).
declare_master('shop/article', {
    shop_id = { 'whole', min = 1 }, article_name = 'text', description = 'text', payment_amount = { 'whole', min = 0 },
    limit_player_rank = { 'whole', min = 0 }, rank_pack_description = { 'text', empty = true }, banner_image_id = { 'text', names = 'picture', as = 'hud/icon/gacha_banner/icon_gachabanner_%s.png' },
    article_image_id = { 'text', names = 'picture', as = 'hud/icon/shop_article/icon_shop_article_%s.png' }, view_order = { 'whole', min = 1 }, is_vip = 'flag', add_vip_luck = { 'whole', min = 0 },
    vip_description = { 'text', empty = true }, vip_home_banner_id = { 'whole', min = 0 },
})
declare_master('shop/content', merge(m.FIELDS, { article_id = { 'whole', ref = 'shop/article' } }))
-- A pack holds something for its price, and each tab lists its packs (the VIP courses apart) by view_order.
declare_together('shop/article', {
    rows.named { 'shop/content', 'article_id', say = 'a pack that holds nothing takes its price for nothing' },
    rows.unique { 'view_order', per = 'is_vip', say = 'the shop lists its packs by view_order' },
})
local function article(id, p, contents)
    local look = { p.article_name, note = ('購入分サファイア%d個'):format(p.payment_amount), emoji = p.emoji, color = p.color }
    g.banner_picture(('hud/icon/gacha_banner/icon_gachabanner_shop%d.png'):format(id), look)
    g.page_picture(('hud/icon/shop_article/icon_shop_article_shop%d.png'):format(id), merge(look, { note = p.note }))
    master_rows('shop/article', { {
        id = id, shop_id = 1, description = p.description, payment_amount = p.payment_amount,
        limit_player_rank = p.limit_player_rank or 0, rank_pack_description = p.rank_pack_description or '',
        banner_image_id = 'shop' .. id, article_image_id = 'shop' .. id, view_order = p.view_order, is_vip = false,
        article_name = p.article_name, add_vip_luck = 0, vip_description = '', vip_home_banner_id = 0,
    } })
    master_rows('shop/content', m.numbered(map(contents, function(content) return merge(content, { article_id = id }) end), id * 10))
end

article(1, {
    article_name = 'スタートダッシュパック', payment_amount = 120, view_order = 1, emoji = '🚀', color = '#d0492f',
    note = 'ガチャチケット5枚とゴールド', description = 'ガチャチケット×5\nゴールド×30000\n\nお一人さま1回まで購入できます。',
}, { m.item(m.GACHA_TICKET, 5), m.gold(30000) })
article(2, {
    article_name = '成長応援パック', payment_amount = 300, view_order = 3, emoji = '📈', color = '#2f8f7a',
    note = 'オーブと幸運のメダル', description = '各属性のオーブ×10\n幸運のメダル×3\n\nランク10になってから3日間、お一人さま3回まで購入できます。',
    limit_player_rank = 10, rank_pack_description = 'ランク10達成記念！\n成長応援パックが登場しました。',
}, concat(map({ 1, 2, 3, 4, 5 }, function(element) return m.orb(element, 10) end), { m.item(m.LUCK_MEDAL, 3) }))
article(3, {
    article_name = 'ゴールドパック', payment_amount = 60, view_order = 2, emoji = '💰', color = '#c79a2a',
    note = 'ゴールド50000', description = 'ゴールド×50000\n\n何回でも購入できます。',
}, { m.gold(50000) })

notice(g.NOTICES, 'ガチャのお知らせ', {
    '星灯りガチャの11回ガチャは、最後の1回が★4確定です。',
    'すでに持っているキャラクターが出たときは、その属性のオーブ（★5は3個）に変わり、ラックが1上がります。',
    'おまけはプレゼントボックスに届きます。',
})
master_rows('link/link', { { pk = GACHA_NOTIFICATION, id = GACHA_NOTIFICATION, link_type = GACHA_NOTIFICATION, url = '/notices/' .. g.NOTICES, link_tytle = 'ガチャのお知らせ' } })
