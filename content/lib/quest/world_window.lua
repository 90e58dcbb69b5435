-- The three canvases of the window that chooses a story world: a chart with a picture of each world along a trail.
local parts = require('quest.parts')
local pictures = require('art.pictures')
local ui = require('ui.kit')
local vistas = require('art.places.vistas')
local theme = ui.theme

-- The trail runs down the chart from the first world, so that the worlds reached so far stand at the top of the window,
-- where the eye starts, and those still to come follow below.
local PLACES = { { -200, 720 }, { 200, 360 }, { -200, 0 }, { 200, -360 }, { -160, -720 } }
local FRAME = { 40, 300, 40, 300 }
local TRAIL_DOTS = 9

local ICON_SIZE = { 380, 290 }
local DOT_SIZE = 22

-- The leg of the trail that leads from the previous world to this one, in the icon's own frame, so that it shows
-- exactly when the icon does; dots that the two icons would hide are left out.
local function trail_leg(number)
    local from, to = PLACES[number - 1], PLACES[number]
    if not from then return nil end
    local function under_icon(at, place)
        return math.abs(at[1] - place[1]) < (ICON_SIZE[1] + DOT_SIZE) / 2
            and math.abs(at[2] - place[2]) < (ICON_SIZE[2] + DOT_SIZE) / 2
    end
    local dots = {}
    for step = 1, TRAIL_DOTS - 1 do
        local share = step / TRAIL_DOTS
        local at = { from[1] + (to[1] - from[1]) * share, from[2] + (to[2] - from[2]) * share }
        if not under_icon(at, from) and not under_icon(at, to) then
            dots[#dots + 1] = ui.image { name = 'TrailDot', sprite = 'circle', color = '#fff0b070', at = { at[1] - to[1], at[2] - to[2] }, size = DOT_SIZE }
        end
    end
    return ui.group { name = 'Trail', dots }
end

local function world_icon(at, number)
    local view = pictures.sprite('world_view_' .. number, { 270, 480 }, vistas.view(number))
    return ui.widget('WorldStatus') {
        bind = 'QuestWorldList[]', at = at, size = ICON_SIZE,
        trail_leg(number),
        ui.tap_area {
            name = 'World' .. number, bind = 'Button',
            ui.group { inset = 8, clip = true, ui.image { sprite = view, size = { 366, 650 } } },
            ui.image { sprite = 'outline', color = theme.gold },
            ui.badge { 'ワールド' .. number, color = theme.slate, anchor = 'top', at = { 0, 22 }, size = { 190, 50 } },
            ui.band { anchor = 'bottom_wide', size = 64, at = { 0, 10 }, ui.label { bind = 'Name', font = 32, inset = { 20, 0 } } },
        },
    }
end

return function(slots)
    local chart = ui.image {
        bind = 'QuestWorldSelectMapRoot', sprite = 'pattern', color = '#ffffff10', Tiled = true, touch = true, anchor = 'bottom_left', size = { 940, 2000 },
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
                ui.close_button { click = 'OnWorldMenuBack', anchor = 'top_right', at = { 22, 26 } },
            },
        },
    }
end
