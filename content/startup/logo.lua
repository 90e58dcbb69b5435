-- The maker's logo, the library's logo and the word of caution.
local ui = require('ui.kit')
local theme, pic = ui.theme, ui.picture

local velmar = pic.sprite {
    size = { 800, 560 },
    pic.ellipse { at = { 0, 90 }, size = 320, fill = '#3f8cff', fade = '#1b2a93' },
    pic.polygon { at = { 0, 90 }, points = { { -8, 110 }, { -8, -45 }, { -105, -45 } }, radius = 6, fill = theme.white },
    pic.polygon { at = { 0, 90 }, points = { { 14, 80 }, { 14, -45 }, { 92, -45 } }, radius = 6, fill = theme.gold },
    pic.line { at = { 0, 90 }, points = { { -92, -76 }, { -46, -92 }, { 0, -76 }, { 46, -92 }, { 92, -76 } }, radius = 8, fill = theme.white },
    pic.text { 'VELMAR', at = { 0, -170 }, size = 140, fill = theme.navy },
}

local function ring(x, color) return pic.star { at = { x, 100 }, size = 220, tips = 3, inner = 1, radius = 10, stroke = 20, fill = color } end

local sorvane = pic.sprite {
    size = { 860, 480 },
    ring(-130, '#5ccfff'), ring(130, '#ff7ab8'), ring(0, theme.gold),
    pic.text { 'Powered by', at = { 0, -70 }, size = 42, fill = theme.mist },
    pic.text { 'SORVANE', at = { 0, -165 }, size = 124, fill = theme.white },
}

local function advice(emoji, words)
    return ui.group {
        size = { 820, 150 },
        ui.icon { emoji, anchor = 'left', size = 104 },
        ui.text { words, align = 'left', wrap = true, inset = { 140, 0, 0, 0 } },
    }
end

scene('logo', node('logo') {
    node('LogoRoot') { obj('LogoRootManager') { Logo = node_ref('logo') } },
    ui.menu('LogoManager') {
        id = 'logo', order = 'scene', KeepTime = 1.2, FadeTime = 0.25,
        ui.canvas { ui.backdrop {} },
        ui.canvas { TransitionTimeStart = 0, TransitionTimeEnd = 0, ui.block { color = theme.white }, ui.image { sprite = velmar, size = { 800, 560 } } },
        ui.canvas { TransitionTimeStart = 0, TransitionTimeEnd = 0, ui.image { sprite = sorvane, size = { 860, 480 } } },
        ui.canvas {
            ui.window {
                title = 'あそぶ前に', padding = { 56, 110, 56, 56 }, spacing = 24,
                advice('💡', '部屋を明るくして、\n画面から離れて遊びましょう。'),
                advice('☕', '1時間ごとに、\nひと休みしましょう。'),
                advice('🚶', '歩きながらのプレイは\nやめましょう。'),
            },
        },
        ui.tap_area { name = 'Touch', still = true, click = 'OnTouch' },
    },
})
