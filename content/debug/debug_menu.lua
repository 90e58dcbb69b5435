-- The development overlay that a game started with --debug offers on F1: a frame-rate line, a picker of panels and
-- their windows, and the rows that the panels copy for their fields.
local ui = require('ui.kit')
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

local tab_button = ui.button { '', name = 'TabButton', id = 'tab_button', active = false, size = { 250, 104 }, font = FONT }

template('debug/debug_menu.prefab', node('DebugMenu') {
    obj('DebugMenu') {
        SimpleNode = node_ref('simple'), TabNode = node_ref('tabs'), PanelNode = node_ref('panels'), Masking = node_ref('mask'),
        PanelWindow = asset_ref('debug/panel_window.prefab'), RowPrototypes = node_ref('rows'),
    },
    obj('DebugMenuSetup') {},
    ui.screen {
        name = 'Overlay', order = theme.order.spinner + 50,
        -- Under the picker nothing of the game takes a touch.
        ui.block { name = 'Canvas-Mask', id = 'mask', anchor = 'top_wide', size = 180, color = theme.rgba(theme.ink, 0.9), touch = true },
        ui.row {
            name = 'Tabs', id = 'tabs', anchor = 'top_wide', size = 120, at = { 0, -10 }, spacing = 10,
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
