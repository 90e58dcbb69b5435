-- The guardian's ruins: the golem in each element, a fiercer golem with hammers, and a timed one whose loose limbs
-- come first.
local events = require('quest.events')
local m = require('materials')

local GOLEM_WORLD = 22
local GOLEM = 22
local FIRE, WATER, WOOD, LIGHT, DARK = 1, 2, 3, 4, 5
local HARD, CHALLENGE, ALONE = 2201, 2202, 2299 -- its appear types; the last is a limb that fights on its own
local CORE = 2200 -- the record of the golem's core, which holds its treasure
-- The parts that stand with the golem: its four limbs and its core.
local PARTS = {
    { model = 'em022_0%da' }, { model = 'em022_0%db' }, { model = 'em022_0%dc' }, { model = 'em022_0%dd' },
    { model = 'em022_0%d', appear_type = CORE, is_boss = true },
}

events.world(GOLEM_WORLD, '巨像の遺跡', 7, 28, { note = '手足を砕いて核を狙え', emoji = '🗿', color = '#6a5a4a' })

local ruins = { place = 2, families = { 2, 48 }, tier = 3, rewards = { m.orb(FIRE, 2), m.orb(DARK, 2) }, boss_family = GOLEM, boss_parts = PARTS }
local function golem_quest(id, name, level, element, fields)
    events.quest({ id = id, world_id = GOLEM_WORLD, name = name },
        merge(ruins, { level = level, boss_element = element, stages = { 'abb', '!' } }, fields), { m.coins(10) })
end

golem_quest(2201, '炎の巨像', 22, FIRE)
golem_quest(2202, '水の巨像', 22, WATER)
golem_quest(2203, '森の巨像', 22, WOOD)
golem_quest(2204, '光の巨像', 24, LIGHT)
golem_quest(2205, '闇の巨像', 24, DARK)
golem_quest(2206, '鉄槌の巨像', 30, DARK, { boss_variant = HARD })
-- The loose limbs wander the ruins first; then the golem whose final mode comes by countdown.
golem_quest(2207, '巨像の挑戦', 36, LIGHT, {
    boss_variant = CHALLENGE, families = { GOLEM, 48 }, stages = { 'aab', 'Bbb', '!' }, variants = { { a = ALONE } },
})
