-- The gravity giant's trial: the giant in both its elements and each of its ways of appearing.
local events = require('quest.events')
local m = require('materials')

local GRAVITY_WORLD = 18
local GRAVITY = 18 -- the family of the gravity giant
local LIGHT, DARK = 4, 5
-- Its appear types.
local ONE_PUNCH, TWO_PUNCHES, COUNTER, STRONG_PULL, COMBO, COMBO_GRAVITY, VERY_HARD, SPHERES =
    1801, 1802, 1803, 1820, 1830, 1831, 1832, 1891

events.world(GRAVITY_WORLD, '重力の巨人', 3, 28, { note = '黒い穴に呑まれるな', emoji = '🌀', color = '#4b3a7a' })

local giants = { place = 4, families = { 15, 26 }, tier = 3, rewards = { m.orb(DARK, 2), m.orb(LIGHT, 2) }, boss_family = GRAVITY }
local function giant_quest(id, name, level, element, variant, stages)
    events.quest({ id = id, world_id = GRAVITY_WORLD, name = name },
        merge(giants, { level = level, boss_element = element, boss_variant = variant, stages = stages or { 'abb', '!' } }), { m.coins(10) })
end

giant_quest(1801, '重力の巨人 初級', 16, DARK, ONE_PUNCH)
giant_quest(1802, '連打の巨人', 20, DARK, TWO_PUNCHES)
giant_quest(1803, '黒き穴の巨人', 24, DARK)
giant_quest(1804, '光の重力', 24, LIGHT)
giant_quest(1805, '受け流す巨人', 26, DARK, COUNTER)
giant_quest(1806, '強まる引力', 26, LIGHT, STRONG_PULL)
giant_quest(1807, '拳から黒き穴へ', 28, DARK, COMBO)
giant_quest(1808, '重き大地の巨人', 30, LIGHT, COMBO_GRAVITY)
giant_quest(1809, '重力球の巨人', 32, DARK, SPHERES, { 'abb', 'Aab', '!' })
giant_quest(1810, '重力の覇者', 36, DARK, VERY_HARD, { 'abb', 'Aab', '!' })
