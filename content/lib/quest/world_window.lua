-- The three canvases of the window that chooses a story world: a chart with a picture of each world along a trail.
local parts = require('quest.parts')
local pictures = require('art.pictures')
local ui = require('ui.kit')
local vistas = require('art.places.vistas')
local theme = ui.theme

local PLACES = { { -200, -720 }, { 200, -360 }, { -200, 0 }, { 200, 360 }, { -160, 720 } }
local FRAME = { 40, 300, 40, 300 }
local TRAIL_DOTS = 9

local function world_icon(at, number)
    local view = pictures.sprite('world_view_' .. number, { 270, 480 }, vistas.view(number))
    return ui.widget('WorldStatus') {
        bind = 'QuestWorldList[]', at = at, size = { 380, 290 },
        ui.tap_area {
            name = 'World' .. number, bind = 'Button',
            ui.group { inset = 8, clip = true, ui.image { sprite = view, size = { 366, 650 } } },
            ui.image { sprite = 'outline', color = theme.gold },
            ui.badge { 'ワールド' .. number, color = theme.slate, anchor = 'top', at = { 0, 22 }, size = { 190, 50 } },
            ui.band { anchor = 'bottom_wide', size = 64, at = { 0, 10 }, ui.label { bind = 'Name', font = 32, inset = { 20, 0 } } },
        },
    }
end

local function trail()
    local dots = {}
    for leg = 2, #PLACES do
        local from, to = PLACES[leg - 1], PLACES[leg]
        for step = 1, TRAIL_DOTS do
            local share = step / TRAIL_DOTS
            local at = { from[1] + (to[1] - from[1]) * share, from[2] + (to[2] - from[2]) * share }
            table.insert(dots, ui.image { sprite = 'circle', color = '#fff0b070', at = at, size = 22 })
        end
    end
    return ui.group { name = 'Trail', dots }
end

return function(slots)
    local chart = ui.image {
        bind = 'QuestWorldSelectMapRoot', sprite = 'pattern', color = '#ffffff10', Tiled = true, touch = true, anchor = 'bottom_left', size = { 940, 2000 },
        trail(),
        ui.group { bind = 'QuestWorldCursor', size = { 420, 330 }, ui.image { sprite = 'outline', color = theme.accent, ui.motion.pulse(1.04, 1) } },
        map(PLACES, world_icon),
    }
    return {
        ui.canvas { slot = slots.background, ui.dim {}, ui.window { anchor = 'fill', inset = FRAME } },
        ui.canvas {
            slot = slots.chart,
            ui.scroll { bind = 'ScrollRectQuestWorldSelect', content = chart, bar = false, inset = { 70, 340, 70, 330 } },
        },
        ui.canvas {
            slot = slots.frame,
            ui.group {
                inset = FRAME,
                ui.title { label = 'QuestWorldMenuHeader', anchor = 'top', at = { 0, 42 }, size = { 700, 104 } },
                ui.close_button { click = 'OnWorldMenuBack', anchor = 'top_right', at = { 22, 26 }, parts.back_key() },
            },
        },
    }
end
