-- The development overlay that a game started with --debug offers on F1: a frame-rate line, a picker of panels and
-- their windows, and the rows that the panels copy for their fields.
local ui = require('ui.kit')
local effects = require('art.effects')
local theme = ui.theme

local FONT = theme.small
local ROW = 88

local function caption(width)
    return ui.text { '', name = 'Caption', size = { width, ROW - 16 }, align = 'left', font = FONT, plain = true }
end

-- Each row is copied once for each field of its kind; code looks its parts up by these names.
local rows = ui.group {
    name = 'Rows', id = 'rows', active = false,
    ui.column {
        name = 'Header', fit = true, stretch = true, spacing = 4, padding = { 0, 12, 0, 0 },
        ui.block { name = 'Rule', size = { 0, 2 }, color = theme.gold },
        ui.text { '', name = 'Caption', size = { 0, 52 }, align = 'left', font = FONT, color = theme.gold, plain = true },
    },
    ui.column {
        name = 'Label', fit = true, stretch = true,
        ui.text { '', name = 'Caption', size = { 0, 44 }, align = 'left', font = FONT, wrap = true, fit = 'height', plain = true, Bold = false },
    },
    ui.toggle { '', name = 'Toggle', size = { 0, ROW }, font = FONT },
    ui.row {
        name = 'Number', size = { 0, ROW }, spacing = 12, align = 'left',
        caption(240), ui.input { name = 'Field', size = { 200, ROW - 8 }, font = FONT },
    },
    ui.row {
        name = 'Slider', size = { 0, ROW }, spacing = 12, align = 'left',
        caption(200), ui.slider { size = { 260, ROW } }, ui.text { '', name = 'Value', size = { 110, ROW - 16 }, font = FONT },
    },
    ui.button { '', name = 'Button', size = { 420, ROW + 8 }, font = FONT },
    ui.column {
        name = 'Choice', fit = true, stretch = true, spacing = 6,
        ui.row { size = { 0, ROW }, spacing = 12, align = 'left', caption(240), ui.button { '', name = 'Current', size = { 300, ROW }, font = FONT } },
        ui.column { name = 'Choices', fit = true, spacing = 6, align = 'top' },
    },
    ui.column { name = 'Group', fit = true, stretch = true, spacing = 6 },
    ui.row { name = 'Line', size = { 0, ROW + 8 }, spacing = 12, align = 'left' },
}

-- A panel's window: its title and the rows of its fields, which scroll.
template('debug/panel_window.prefab', ui.window {
    name = 'Panel', size = { 540, 960 },
    ui.text {
        '', name = 'WindowTitle', anchor = 'top_wide', size = 72, at = { 0, -14 }, font = theme.body, color = theme.gold, plain = true,
        RaycastTarget = true, obj('DebugMenuWindowHandle') {},
    },
    ui.scroll { anchor = 'fill', inset = { 24, 92, 24, 28 }, stretch = true, spacing = 8, padding = { 4, 8, 20, 8 } },
})

-- The effect that the stress test plays many times over: a fire burst with sparks.
do
    local k = effects.kinds
    local emitters = effects.nodes { k.burst(k.tones.fire, 1.2, 12), k.sparkle(k.tones.fire.color, 1) }
    local refs = {}
    for index, emitter in ipairs(emitters) do
        emitter.Id = 'Emitter' .. index
        refs[index] = node_ref(emitter.Id)
    end
    template('debug/stress_test_vfx.prefab', node('StressTestVfx') { obj('StressTestVfxObject') { ParticleSystems = refs }, emitters })
end

local tab_button = ui.button { '', name = 'TabButton', id = 'tab_button', active = false, size = { 250, 104 }, font = FONT }

template('debug/debug_menu.prefab', node('DebugMenu') {
    obj('DebugMenu') {
        SimpleNode = node_ref('simple'), TabNode = node_ref('tabs'), PanelNode = node_ref('panels'), Masking = node_ref('mask'),
        PanelWindow = asset_ref('debug/panel_window.prefab'), RowPrototypes = node_ref('rows'),
    },
    obj('DebugMenuSetup') {},
    obj('StressTestSystem') { VfxPrefab = asset_ref('debug/stress_test_vfx.prefab') },
    ui.screen {
        name = 'Overlay', order = theme.order.spinner + 50,
        -- Under the picker nothing of the game takes a touch.
        ui.block { name = 'Canvas-Mask', id = 'mask', anchor = 'top_wide', size = 250, color = theme.rgba(theme.ink, 0.9), touch = true },
        -- Four panels to a row, so that every name stays readable.
        ui.grid {
            name = 'Tabs', id = 'tabs', anchor = 'top_wide', size = 230, at = { 0, -10 }, cell = { 250, 104 }, spacing = { 10, 10 }, columns = 4,
            obj('DebugMenuTabNode') { List = node_ref('tabs'), ButtonPrototype = node_ref('tab_button') },
        },
        ui.group { name = 'Panels', id = 'panels', obj('DebugMenuPanelNode') {} },
        ui.image {
            name = 'FrameRate', id = 'simple', sprite = 'inset', anchor = 'top_left', size = { 432, 96 },
            obj('DebugMenuSimpleNode') { Label = node_ref('fps') },
            ui.text { '', id = 'fps', font = FONT, color = theme.good, plain = true, inset = { 12, 4 } },
        },
        tab_button,
        rows,
    },
})
