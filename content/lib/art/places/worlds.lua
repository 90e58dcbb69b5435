-- The five worlds with their scenery declared as meshes, which arenas, maps and backgrounds share.
local s = require('art.shapes')
local scenery = require('art.places.scenery')

return map(scenery.worlds, function(world, number)
    local function declare(kind, list)
        return map(list, function(parts, index) return asset(('model/scenery/world%d_%s%d.mesh'):format(number, kind, index), s.mesh(parts)) end)
    end
    return merge(world, {
        tall = declare('tall', world.tall()), low = declare('low', world.low()), litter = declare('litter', world.litter()),
        pond = declare('pond', { world.pond() }), landmark = declare('landmark', { world.landmark() })[1],
    })
end)
