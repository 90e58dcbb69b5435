-- The present box: a page of rows, the page's number, its arrows and the page's receive button.
local ui = require('ui.kit')
local icons = require('ui.icons')
local theme = ui.theme

local ROW = { 880, 196 }
local ICON = 150

local row = ui.widget('MultiStatus') {
    bind = 'PresentBase', size = ROW, active = false,
    ui.list_row {},
    ui.group {
        anchor = 'left', at = { 22, 0 }, size = ICON,
        ui.image { bind = 'IconBase', sprite = 'inset', active = false },
        ui.icon { bind = 'Sapphire', sprite = icons.sapphire, inset = ICON * 0.1, active = false },
        ui.icon { bind = 'Gold', sprite = icons.coin, inset = ICON * 0.1, active = false },
        ui.icon { bind = 'Face', inset = ICON * 0.05, active = false },
    },
    ui.label { bind = 'Name', font = 36, align = 'left', anchor = 'top_left', at = { 196, -18 }, size = { 270, 52 } },
    ui.number { bind = 'Number', font = 36, align = 'left', anchor = 'top_left', at = { 476, -18 }, size = { 160, 52 } },
    ui.text { bind = 'Detail', font = theme.small, color = theme.mist, align = 'left', anchor = 'top_left', at = { 196, -76 }, size = { 440, 44 } },
    -- The date is when the present expires; the label says so.
    ui.text { '受取期限', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 196, 18 }, size = { 116, 44 } },
    ui.text { bind = 'ReceiveDateAt', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 324, 18 }, size = { 312, 44 } },
    ui.button { '受け取る', bind = 'Receive', name = 'Receive', style = 'primary', font = 34, anchor = 'right', at = { -22, 0 }, size = { 210, 110 } },
}

local function arrow(step, glyph_angle)
    return ui.round_button { name = step < 0 and 'PagePrev' or 'PageNext', bind = 'PageArrows[]', glyph = 'arrow', glyph_angle = glyph_angle, size = 100, click = { 'OnListPageChange', step } }
end

local list = ui.canvas {
    style = 'popup',
    ui.window {
        title = 'プレゼント', size = { 980, 1560 },
        ui.inset {
            inset = { 40, 110, 40, 300 },
            ui.scroll { bind = 'Scrollrect', list = 'ListRoot', spacing = 12, padding = 12 },
            ui.text { 'プレゼントはありません', bind = 'NotPresent', color = theme.mist, active = false, size = { 800, 80 } },
        },
        ui.row {
            anchor = 'bottom', at = { 0, 180 }, size = { 600, 100 }, spacing = 24,
            arrow(-1, 180),
            ui.number { bind = 'Page', font = 44, align = 'right', size = { 100, 80 } },
            ui.label { '/', font = 44, size = { 40, 80 } },
            ui.number { bind = 'PageMax', font = 44, align = 'left', size = { 100, 80 } },
            arrow(1, 0),
        },
        ui.row {
            anchor = 'bottom', at = { 0, 48 }, size = { 900, 116 }, spacing = 40,
            ui.back_button { click = 'OnListBack', size = 112 },
            ui.button { '一括受け取り', bind = 'ReceiveAllButton', name = 'ReceiveAll', click = 'OnListReceivePage', style = 'primary', size = { 440, 116 } },
            ui.button { '一括受け取り', bind = 'DammyGrayButton', style = 'quiet', disabled = true, active = false, size = { 440, 116 } },
        },
    },
    row,
}

template('hud/prefab/present_menu_root.prefab', ui.menu('PresentMenu') {
    order = 'popup', PresentPerPage = 10,
    ui.canvas {}, ui.canvas { ui.dim {} }, list,
})
