-- The hint banners, each a page of advice in the browser. The server shows a player every one of them.
local icons = require('ui.icons')
local ui = require('ui.kit')
local theme = ui.theme

local BANNER = { 900, 240 }

local hints = {
    { '属性を見きわめよう', note = '火・水・木と光・闇', emoji = '🔥', color = '#c4482f', page = 'elements' },
    { 'スマッシュを決めよう', note = '仲間へふきとばす', emoji = '💥', color = '#2f74d0', page = 'smash' },
    { '装備をととのえよう', note = '武器とお守り', emoji = '🗡', color = '#7a4fd0', page = 'equipment' },
    { '成長ボードで強くなる', note = 'スフィアを開こう', emoji = '🔮', color = '#2f9a55', page = 'sphere' },
}
for id, hint in ipairs(hints) do
    master_rows('banner/banner_conquest', { {
        pk = id, id = id, view_position = id, url = 'https://vantorin.invalid/hints/' .. hint.page,
        image_id = icons.banner('conquest', id, merge({ size = BANNER }, hint)),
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
