-- The hint banners, each a page of advice that the game's server serves. The server shows a player every one of them.
local fields = require('fields')
local icons = require('ui.icons')
local ui = require('ui.kit')
local theme = ui.theme

local BANNER = { 900, 240 }
local HINT_PAGES = 7100

local hints = {
    { '属性を見きわめよう', note = '火・水・木と光・闇', emoji = '🔥', color = '#c4482f', page = {
        '火は木に、木は水に、水は火に強く、苦手な相手からは大きなダメージを受けます。',
        '光と闇は、おたがいに大きなダメージを与えあいます。',
        'クエストに出る前に敵の属性を見て、強く出られる仲間をパーティに入れましょう。',
    } },
    { 'スマッシュを決めよう', note = '仲間へふきとばす', emoji = '💥', color = '#2f74d0', page = {
        '敵を仲間の方へふきとばすと、仲間が打ち返して追撃します。これがスマッシュです。',
        'スマッシュは続くほど強くなります。仲間の並びを見て、はじく向きを決めましょう。',
    } },
    { '装備をととのえよう', note = '武器とお守り', emoji = '🗡', color = '#7a4fd0', page = {
        'キャラクターには、ジョブに合った武器とお守りを持たせられます。',
        '装備はクエストで手に入ります。使わない装備は鍛冶屋でゴールドに換えられます。',
    } },
    { '成長ボードで強くなる', note = 'スフィアを開こう', emoji = '🔮', color = '#2f9a55', page = {
        '成長ボードのスフィアを素材で開くと、能力が上がり、スキルやアビリティを覚えます。',
        '素材はクエストやイベントで集まります。となりのスフィアから順に開いていきましょう。',
    } },
}
declare_master('banner/banner_conquest', { image_id = { 'whole', min = 1, names = 'icon', as = icons.NAMES.conquest }, url = fields.address(), view_position = { 'whole', min = 1 } })
declare_together('banner/banner_conquest', { require('relations').unique { 'view_position', say = 'the hints are listed by view_position' } })
for id, hint in ipairs(hints) do
    server_rows('notices', { { id = HINT_PAGES + id, title = hint[1], paragraphs = hint.page, at_login = false } })
    master_rows('banner/banner_conquest', { {
        pk = id, id = id, view_position = id, url = '/notices/' .. (HINT_PAGES + id),
        image_id = icons.banner('conquest', id, { hint[1], note = hint.note, emoji = hint.emoji, color = hint.color, size = BANNER }),
    } })
end

template('hud/prefab/hint_menu_root.prefab', ui.menu('HintMenu') {
    order = theme.order.popup + 10,
    ui.canvas {},
    ui.canvas { ui.dim {} },
    ui.canvas {
        style = 'popup',
        ui.window {
            title = 'ヒント', size = { 1000, 1500 },
            ui.scroll { bind = 'InfoBannerScrollRect', list = 'InfoBannerListRoot', inset = { 20, 130, 20, 200 }, spacing = 24, padding = { 30, 20 } },
            ui.widget('InfoBanner') {
                bind = 'InfoBannerBasePrefab', size = BANNER, active = false,
                ui.tap_area { bind = 'Button', ui.image { bind = 'Face' } },
            },
            ui.back_button { click = 'OnTopBack', anchor = 'bottom_left', at = { 40, 50 }, size = 112 },
        },
    },
})
