-- The gachas and the shop's packs: their pages, prices, steps, bonuses and banners. What a draw can give, and how
-- often a row may be drawn or bought, are the server's own tables (content/server/gacha.lua).
local fields = require('fields')
local icons = require('ui.icons')
local m = require('materials')
local pic = require('ui.picture')

local NORMAL, STEP = 1, 2
local SHOW_NONE, SHOW_CHARACTER, SHOW_IMAGE = 0, 1, 2
local DEFAULT_BANNER, NEED_ITEM = 0, 1

-- Lotteries, by the server's group ids.
local STARLIGHT, STEP_EARLY, STEP_FINAL, PAID = 1, 2, 3, 4

local function banner(path, p) pic.asset(path, icons.banner_picture(merge({ size = { 960, 300 } }, p))) end
local function gacha_banner(name, p) banner('hud/icon/gacha_banner/icon_gachabanner_' .. name .. '.png', p); return name end
local function picture(path, p) pic.asset(path, icons.banner_picture(merge({ size = { 960, 540 } }, p))) end

-- The gacha's notices, which the server serves; a gacha's details are the notice of 200 plus its identity.
local NOTICES = 200
local GACHA_NOTIFICATION = 5

local function notice(id, title, paragraphs) server_rows('notices', { { id = id, title = title, paragraphs = paragraphs, at_login = false } }) end

declare_master('gacha/v2/gacha_info', {
    identity_id = { 'whole', min = 1 }, title = 'text', banner_image_id = 'text', description = 'text', url = fields.address(),
    probability_url = fields.address(true), view_order = { 'whole', min = 1 },
    gacha_normal_show_type = { 'whole', values = { SHOW_NONE, SHOW_CHARACTER, SHOW_IMAGE } }, gacha_normal_image_id = { 'text', empty = true },
    view_banner_type = { 'whole', values = { DEFAULT_BANNER, NEED_ITEM } },
})
declare_master('gacha/v2/gacha', {
    identity_id = { 'whole', ref = 'gacha/v2/gacha_info', key = 'identity_id' }, name = 'text', confirm_text = 'text',
    ticket_item_id = { 'whole', ref = 'item/item', none = 0 }, is_ticket_only = 'flag', gacha_type = { 'whole', values = { NORMAL, STEP } },
    is_paid_only = 'flag',
})
-- A draw of a gacha row: its price in sapphires, how many it draws, its lottery (content/server/gacha.lua) and its bonus.
local DRAW = {
    gacha_id = { 'whole', ref = 'gacha/v2/gacha' }, coin_count = { 'whole', min = 0 }, times = { 'whole', min = 1 },
    gacha_group_id = { 'whole', ref = 'server/lotteries', key = 'group_id' },
    gacha_add_group_id = { 'whole', ref = 'gacha/v2/gacha_add_reward', key = 'group_id', none = 0 }, gacha_direction_id = { 'whole', min = 1 },
}
declare_master('gacha/v2/gacha_normal', DRAW)
declare_master('gacha/v2/gacha_step', merge(DRAW, { step = { 'whole', min = 1 }, step_image_id = 'text' }))
declare_master('gacha/v2/gacha_add_reward', merge(m.FIELDS, { group_id = { 'whole', min = 1 } }))
declare_master('gacha/v2/gacha_top', {
    identity_id = { 'whole', ref = 'gacha/v2/gacha_info', key = 'identity_id' }, character_id = { 'whole', ref = 'character/character' },
    active_skill_id = { 'whole', ref = 'skill/active_skill', none = 0 }, ability_id = { 'whole', ref = 'skill/ability', none = 0 },
    view_order = { 'whole', min = 1 }, x_offset = 'whole', y_offset = 'whole', scale_offset = { 'whole', min = 1 },
    chara_scale_offset = { 'whole', min = 1 }, catch_image_id = 'text', magic_image_id = { 'text', empty = true }, url = fields.address(true),
    is_probability_up = 'flag',
})

local function info(identity, p)
    notice(NOTICES + identity, p.title, { (p.description:gsub('\n', '')) })
    master_rows('gacha/v2/gacha_info', { merge({
        id = identity, identity_id = identity, url = '/notices/' .. (NOTICES + identity), probability_url = '', view_order = identity,
        gacha_normal_show_type = SHOW_NONE, gacha_normal_image_id = '', view_banner_type = DEFAULT_BANNER,
    }, p) })
end

local function gacha(id, identity, p)
    master_rows('gacha/v2/gacha', { merge({
        id = id, identity_id = identity, ticket_item_id = 0, is_ticket_only = false, gacha_type = NORMAL, is_paid_only = false,
    }, p) })
end

local function normal(id, gacha_id, coins, times, group, add_group)
    master_rows('gacha/v2/gacha_normal', { {
        id = id, gacha_id = gacha_id, coin_count = coins, times = times, gacha_group_id = group,
        gacha_add_group_id = add_group or 0, gacha_direction_id = times == 11 and 2 or 1,
    } })
end

-- The starlight gacha: one or eleven at a time, a ticket for the single draw, a bonus with the eleven.
local STARLIGHT_BONUS = 1
info(1, {
    title = '星灯りガチャ', banner_image_id = gacha_banner('1', { '星灯りガチャ', note = '11回引くと★4が1人以上！', emoji = '🌟', color = '#3d5bd8' }),
    description = '星の灯りに導かれた仲間たちが登場！\n11回ガチャは最後の1回が★4確定。\nガチャチケットは1回ガチャに使えます。',
    gacha_normal_show_type = SHOW_CHARACTER,
})
gacha(101, 1, { name = '星灯りガチャ1回', confirm_text = '星灯りガチャ1回', ticket_item_id = m.GACHA_TICKET })
gacha(102, 1, { name = '星灯りガチャ11回', confirm_text = '星灯りガチャ11回' })
normal(101, 101, 50, 1, STARLIGHT)
normal(102, 102, 500, 11, STARLIGHT, STARLIGHT_BONUS)
master_rows('gacha/v2/gacha_add_reward', m.numbered({
    merge(m.item(m.GACHA_TICKET), { group_id = STARLIGHT_BONUS }), merge(m.gold(3000), { group_id = STARLIGHT_BONUS }),
}, 1))

-- The promoted faces of the starlight gacha, each with the first of its own skills and its catch copy. The page
-- opens on the first, the lottery's pick-up (content/server/gacha.lua), whose odds the page and the rates mark.
local PROMOTED = { { 17, catch = 2 }, { 15, catch = 1 }, { 22, catch = 3 } }
at_end(function()
    local skills = {}
    for _, row in ipairs(server_table('characters')) do skills[row.identity_id] = row.skill_ids[1] or 0 end
    master_rows('gacha/v2/gacha_top', map(PROMOTED, function(face, order)
        local number = face[1]
        return {
            id = order, identity_id = 1, character_id = number, active_skill_id = skills[number], ability_id = 0,
            view_order = order, x_offset = 0, y_offset = 0, scale_offset = 1000, chara_scale_offset = 1000,
            catch_image_id = tostring(face.catch), magic_image_id = '', url = '', is_probability_up = order == 1,
        }
    end))
end)

-- The step-up gacha: three eleven-draws that grow cheaper to start and better at the end, then it starts over.
local STEP_BONUS = 2
info(2, {
    title = 'ステップアップガチャ', banner_image_id = gacha_banner('2', { 'ステップアップガチャ', note = 'ステップ3は★4の確率アップ！', emoji = '🪜', color = '#2f9e6a' }),
    description = 'ステップごとに内容が変わるガチャです。\nステップ3は★4の確率が2倍、さらにおまけつき！\nステップ3のあとはステップ1に戻ります。',
})
gacha(201, 2, { name = 'ステップアップガチャ', confirm_text = 'ステップアップガチャ', gacha_type = STEP })
for step, figures in ipairs { { 250, STEP_EARLY, 0 }, { 400, STEP_EARLY, 0 }, { 500, STEP_FINAL, STEP_BONUS } } do
    local coins, group, add_group = table.unpack(figures)
    local image = ('201_%d'):format(step)
    picture(('hud/icon/gacha_step/icon_gacha_%s.png'):format(image),
        { ('ステップ%d'):format(step), note = ('サファイア%d個で11回'):format(coins), emoji = ({ '1️⃣', '2️⃣', '3️⃣' })[step], color = '#2f9e6a' })
    master_rows('gacha/v2/gacha_step', { {
        id = 200 + step, gacha_id = 201, step = step, coin_count = coins, times = 11, gacha_group_id = group,
        gacha_add_group_id = add_group, step_image_id = image, gacha_direction_id = 2,
    } })
end
master_rows('gacha/v2/gacha_add_reward', m.numbered({ merge(m.item(m.GACHA_TICKET, 3), { group_id = STEP_BONUS }) }, 3))

-- The ticket gacha is listed only while the player holds a ticket.
info(3, {
    title = 'チケットガチャ', banner_image_id = gacha_banner('3', { 'チケットガチャ', note = 'ガチャチケット1枚で1回', emoji = '🎫', color = '#c2702b' }),
    description = 'ガチャチケットで引けるガチャです。\nチケットはおまけやショップのパックで手に入ります。',
    gacha_normal_show_type = SHOW_IMAGE, gacha_normal_image_id = '3', view_banner_type = NEED_ITEM,
})
picture('hud/icon/gacha_image/icon_gacha_3.png', { 'チケットガチャ', note = 'チケット1枚で仲間が1人', emoji = '🎫', color = '#c2702b' })
gacha(301, 3, { name = 'チケットガチャ', confirm_text = 'チケットガチャ1回', ticket_item_id = m.GACHA_TICKET, is_ticket_only = true })
normal(301, 301, 0, 1, STARLIGHT)

-- Bought currency only, three times in all, at even odds of a ★4.
info(4, {
    title = '購入分限定ガチャ', banner_image_id = gacha_banner('4', { '購入分限定ガチャ', note = '★4の確率50%！', emoji = '💎', color = '#b03a7a' }),
    description = '購入分サファイアだけで引けるガチャです。\n★4の出る確率は50%！\nお一人さま3回まで。',
    gacha_normal_show_type = SHOW_IMAGE, gacha_normal_image_id = '4',
})
picture('hud/icon/gacha_image/icon_gacha_4.png', { '購入分限定ガチャ', note = '★4の確率50%', emoji = '💎', color = '#b03a7a' })
gacha(401, 4, { name = '購入分限定ガチャ', confirm_text = '購入分限定ガチャ1回', is_paid_only = true })
normal(401, 401, 30, 1, PAID)

-- The shop's packs. The server sends what they hold to the present box.
-- A shop's pack, bought with bought sapphires (`payment_amount`), or a VIP course (content/master/vip_courses.lua).
declare_master('shop/article', {
    shop_id = { 'whole', min = 1 }, article_name = 'text', description = 'text', payment_amount = { 'whole', min = 0 },
    limit_player_rank = { 'whole', min = 0 }, rank_pack_description = { 'text', empty = true }, banner_image_id = 'text',
    article_image_id = 'text', view_order = { 'whole', min = 1 }, is_vip = 'flag', add_vip_luck = { 'whole', min = 0 },
    vip_description = { 'text', empty = true }, vip_home_banner_id = { 'whole', min = 0 },
})
declare_master('shop/content', merge(m.FIELDS, { article_id = { 'whole', ref = 'shop/article' } }))
local function article(id, p, contents)
    local look = { p.article_name, note = ('購入分サファイア%d個'):format(p.payment_amount), emoji = p.emoji, color = p.color }
    banner(('hud/icon/gacha_banner/icon_gachabanner_shop%d.png'):format(id), look)
    picture(('hud/icon/shop_article/icon_shop_article_shop%d.png'):format(id), merge(look, { note = p.note }))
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

notice(NOTICES, 'ガチャのお知らせ', {
    '星灯りガチャの11回ガチャは、最後の1回が★4確定です。',
    'すでに持っているキャラクターが出たときは、その属性のオーブ（★5は3個）に変わり、ラックが1上がります。',
    'おまけはプレゼントボックスに届きます。',
})
master_rows('link/link', { { pk = GACHA_NOTIFICATION, id = GACHA_NOTIFICATION, link_type = GACHA_NOTIFICATION, url = '/notices/' .. NOTICES, link_tytle = 'ガチャのお知らせ' } })
