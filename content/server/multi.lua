-- The multiplayer quests: a world of event quests that a room plays together.
local icons = require('ui.icons')
local m = require('materials')
local waves = require('story.waves')

local MULTI = 3
local CO_OP_WORLD = 20
local CONTINUE_PRICE = 5

master_rows('quest/event_world', { {
    id = CO_OP_WORLD, name = 'みんなで討伐', quest_type = MULTI, view_order = 3,
    banner_id = icons.banner('event', CO_OP_WORLD, { 'みんなで討伐', note = '仲間と力を合わせよう', emoji = '🤝', color = '#2f8b6a' }),
} })
server_rows('periods', { { kind = 'Event', world_id = CO_OP_WORLD, days = 91 } })

local function co_op_quest(id, name, design, rewards)
    master_rows('quest/event_quest', { {
        id = id, world_id = CO_OP_WORLD, name = name, cource = 1, view_order = id, difficulty_desc = tostring(design.level),
        first_reward_group_id = id, continuable_count = CONTINUE_PRICE,
    } })
    master_rows('quest/event_reward_group', m.numbered(map(rewards, function(reward) return merge(reward, { group_id = id }) end), id * 10))
    waves.quest(merge(design, { kind = 'Event', id = id }))
end

co_op_quest(5001, '草原の大暴れ', { level = 3, tier = 1, place = 1, families = { 25, 34 }, stages = { 'ab', 'Aab' }, rewards = { m.orb(1, 2) } }, { m.coins(5) })
co_op_quest(5002, '坑道の主', { level = 8, tier = 2, place = 4, families = { 2, 42 }, stages = { 'abb', 'Aab' }, rewards = { m.orb(3, 2) } }, { m.coins(10) })
co_op_quest(5004, '巨大グモ討伐', { level = 20, tier = 3, place = 4, families = { 34, 42 }, boss_family = 19, boss_element = 2, stages = { 'ab', '!' }, rewards = { m.orb(2, 2) } }, { m.coins(10) })
co_op_quest(5003, '黒盾の騎士団', { level = 14, tier = 2, place = 5, families = { 50, 10 }, boss_family = 7, boss_element = 5, stages = { 'ab', '!' }, rewards = { m.orb(5, 2) } }, { m.coins(10) })
