-- What the start-up scenes share: their scenery, their figures and the back key.
local models = require('art.models')
local pictures = require('art.pictures')
local ui = require('ui.kit')
local vistas = require('art.places.vistas')

local startup = {}
local declared = {}

local function shared_sprite(name, make)
    declared[name] = declared[name] or asset('startup/pictures/' .. name .. '.png', make())
    return declared[name]
end

-- A full-screen view of one of the worlds.
function startup.scenery(world, p)
    local name = 'scenery_' .. world
    local sprite = shared_sprite(name, function()
        return pictures.sprite(name, { 1080, 1920 }, merge(vistas.view(world), { OutlineWidth = 3, Mipmaps = false }))
    end)
    return ui.image(merge({ name = 'Scenery', sprite = sprite }, p))
end

-- A hero ('pl0001') or an enemy ('em001_01') at full length, bobbing with the given period.
startup.figure = ui.builder('a figure', 'startup.figure', ui.options(ui.group, { 'period' }), function(id, p)
    local sprite = shared_sprite(id, function()
        return pictures.figure(id, id:find('^pl') and models.hero(id) or models.enemy(id), { 640, 640 })
    end)
    return ui.group(merge({ name = id }, p, { ui.icon { sprite = sprite, ui.motion.bob(0, 12, p.period or 2) } }))
end, 2)

-- Goes first in a screen, so that the key does nothing while anything covers it.
function startup.back_key(action)
    return ui.block { name = 'BackKey', color = '#00000000', touch = true, anchor = 'top_left', size = 4, obj('AndroidBackButton') { Action = action } }
end

return startup
