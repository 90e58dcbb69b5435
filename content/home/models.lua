-- The models that the home's views load, and the points of the world maps.
local colors = require('art.colors')
local home = require('art.home')
local layers = require('art.layers')
local pictures = require('art.pictures')
local s = require('art.shapes')
local world_map = require('home.world_map')

home.declare_models()

-- The smith, and the host of the multiplayer lobby.
template('home_model/other/other_em031.prefab', home.other('other_em031', 'pl0005', 'smash', 'stretch'))
template('home_model/other/other_em032.prefab', home.other('other_em032', 'pl0015', 'curtsy', 'jump'))

local function point(name, color, emblem)
    local plate = s.place({
        s.cylinder(colors.cream, { 1.12, 0.16 }, nil, { round = 0.05 }), s.cylinder(color, { 0.88, 0.16 }, { 0, 0.07, 0 }, { round = 0.06, gloss = true }),
        s.slab(colors.white, emblem, 0.04, { 0, 0.16, 0 }, { rot = { 90, 0, 0 }, bare = true, flat = true }),
    }, nil, { -32, 0, 0 })
    return node(name) {
        Id = name, obj('HomePoint') {}, obj('SphereCollider') { Radius = 0.8, Center = { 0, 0.2, 0 } },
        world_map.on_ground(pictures.parts(name, plate, { 256, 256 }), 1.25, 1),
    }
end

-- By an area's icon_index: an ordinary area, and one with a boss.
template('home_world/prefab/home_world_quest_points.prefab', layers.assign('HomeStage', node('Points') {
    obj('HomePointHolder') { PointBases = { node_ref('Area'), node_ref('BossArea') } },
    point('Area', 0x3D9BF2, s.star(4, 0.3, 0.11)), point('BossArea', 0xE8405A, s.star(5, 0.32, 0.14)),
}))

template('home/prefab/home_demo_manager.prefab', node('HomeDemoManager') {
    obj('HomeDemoManager') {
        GachaDemoPrefab = asset_ref('home/prefab/gacha_demo.prefab'),
        EvolutionDemoPrefab = asset_ref('home/prefab/evolution_demo.prefab'),
        AwakeningDemoPrefab = asset_ref('home/prefab/awakening_demo.prefab'),
    },
})
