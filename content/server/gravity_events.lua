-- The gravity giant's trial: the giant in both its elements and each of its ways of appearing.
local icons = require('ui.icons')
local m = require('materials')
local waves = require('story.waves')

local EVENT = 1
local GRAVITY_WORLD = 18
local GRAVITY = 18 -- the family of the gravity giant
local LIGHT, DARK = 4, 5
local CONTINUE_PRICE = 5
-- Its appear types.
local ONE_PUNCH, TWO_PUNCHES, COUNTER, STRONG_PULL, COMBO, COMBO_GRAVITY, VERY_HARD, SPHERES =
    1801, 1802, 1803, 1820, 1830, 1831, 1832, 1891

master_rows('quest/event_world', { {
    id = GRAVITY_WORLD, name = '重力の巨人', quest_type = EVENT, view_order = 3,
    banner_id = icons.banner('event', GRAVITY_WORLD, { '重力の巨人', note = '黒い穴に呑まれるな', emoji = '🌀', color = '#4b3a7a' }),
} })
server_rows('periods', { { kind = 'Event', world_id = GRAVITY_WORLD, days = 28 } })

local giants = { place = 4, families = { 15, 26 }, tier = 3, rewards = { m.orb(DARK, 2), m.orb(LIGHT, 2) }, boss_family = GRAVITY }
local function giant_quest(id, name, level, element, variant, stages)
    master_rows('quest/event_quest', { {
        id = id, world_id = GRAVITY_WORLD, name = name, cource = 1, view_order = id, difficulty_desc = tostring(level),
        first_reward_group_id = id, continuable_count = CONTINUE_PRICE,
    } })
    master_rows('quest/event_reward_group', m.numbered({ merge(m.coins(10), { group_id = id }) }, id * 10))
    waves.quest(merge(giants, {
        kind = 'Event', id = id, level = level, boss_element = element, boss_variant = variant, stages = stages or { 'abb', '!' },
    }))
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
