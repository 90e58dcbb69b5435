-- The window for notices and other pages of the server.
local ui = require('ui.kit')
local element = require('ui.element')

local TOP, BOTTOM, SIDE = 0.255, 0.275, 0.09

local viewer = template('hud/common/page_viewer.prefab', ui.widget('PageViewer') {
    ui.scroll {
        bind = 'Scroll', active = false, padding = 24, spacing = 28,
        ui.label { bind = 'Heading', size = { 820, 110 }, font = 56, color = ui.theme.gold, plain = true },
        ui.text { bind = 'Body', font = 40, size = { 820, 0 }, align = 'top_left', wrap = true, fit = 'height', plain = true, LineSpacing = 1.15 },
        ui.button { 'リンク', bind = 'LinkPattern', size = { 760, 104 }, active = false, sound = 'system_decide_01' },
    },
})

-- The page viewer takes the back key itself: a page back while there is one, else it closes the window.
local function frame(title_label, controls)
    return ui.canvas {
        style = 'zoom',
        ui.window { title_label = title_label, close = 'OnCancel', close_back = false, size = { 980, 1200 }, ui.inset { inset = { 36, 120, 36, 160 } }, controls },
    }
end

local function history_button(name, click, x, angle)
    local cover = ui.image { name = 'Cover', sprite = 'circle', color = '#0b1030a0', touch = true }
    local button = ui.round_button { name = name, click = click, glyph = 'arrow', glyph_angle = angle, size = 104, anchor = 'bottom', at = { x, 36 } }
    return ui.group { button, ui.group { anchor = 'bottom', at = { x, 36 }, size = 104, cover } }, element.ref(cover)
end

local back, back_cover = history_button('PageBack', 'OnBack', -100, 180)
local forward, forward_cover = history_button('PageForward', 'OnForward', 100, 0)

template('hud/common/web_window.prefab', ui.menu('WebWindow') {
    order = 'web', _NormalBottomInset = BOTTOM, _EventBottomInset = BOTTOM,
    ui.canvas { ui.dim {} },
    frame('Title', { back, forward }),
    frame('CheckTitle', ui.toggle { bind = 'EventCheckToggle', label = 'EventCheckMessage', size = { 720, 96 }, anchor = 'bottom', at = { 0, 40 }, sound = 'system_decide_04' }),
    ui.canvas {
        id = 'page_canvas',
        ui.group {
            bind = 'webView',
            obj('WebView') {
                ViewerPrefab = viewer, Canvas = node_ref('page_canvas'), headerInset = TOP, LeftInset = SIDE, RightInset = SIDE,
                GrayOutBackButton = back_cover, GrayOutForwardButton = forward_cover,
            },
        },
    },
})
