-- A square arena ("bg00N_01") and a round one ("bg00N_02") for each world.
local arenas = require('art.places.arenas')
local worlds = require('art.places.worlds')

-- The battle scales a background from this size to its own.
local MODELLED_SIZE = 20

local SHAPES = {
    { name = 'square', collision = { BgCollisionType = 'SQUARE', SquareSize = arenas.SQUARE } },
    { name = 'round', collision = { BgCollisionType = 'CIRCLE', CircleRadius = arenas.RADIUS } },
}

for number, world in ipairs(worlds) do
    for variant, shape in ipairs(SHAPES) do
        local name = ('bg%03d_%02d'):format(number, variant)
        local backdrop = node('Backdrop') {
            Rotation = { 90, 0, 0 },
            arenas.backdrop(arenas.picture(world, shape.name), { MODELLED_SIZE, MODELLED_SIZE }),
        }
        asset('battle/bg/' .. name .. '_bg_bundle.asset', obj('BgBundle') {
            BgModelSetup = obj('BgModelSetup') {
                Prefab = template('battle/bg/' .. name .. '_root.prefab', node(name .. '_root') { backdrop }),
                CameraPos = arenas.CAMERA, PrerenderBgSize = MODELLED_SIZE, OrthographicWidthInMaya = 200 * arenas.HALF_SIZE,
                Darkness = 0.82, BgCollisionAsset = obj('BgCollisionAsset', shape.collision),
            },
        })
    end
end
