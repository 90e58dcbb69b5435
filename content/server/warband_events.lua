-- The orb festival's trials, where the warband fights: the giant, the spider queen, the demon and the summoner, and
-- the armoured guard, the berserker and the monk.
local events = require('quest.events')
local m = require('materials')

local ORB_WORLD = 10
local GIANT_EVENT, GIANT_CHALLENGE, SPIDER_CHIEFTAIN, HARD_SUMMONER, RAID_SUMMONER = 240, 241, 4201, 4901, 4902
local SUMMONER, DARK = 49, 5

local function orbs(count) return { m.orb(1, count), m.orb(2, count), m.orb(3, count), m.orb(4, count), m.orb(5, count) } end

-- Gives the foe at the back of a stage (its first letter) the variant of its family.
local function leading(appear_type)
    return function(stage) stage.enemies[1].position.unit_appear_type = appear_type end
end

local function trial(id, name, design)
    events.quest({ id = id, world_id = ORB_WORLD, name = name }, merge({ tier = 2, rewards = orbs(2) }, design), { m.coins(5) })
end

trial(1005, '巨人の宴', { level = 5, place = 3, families = { 2, 1 }, stages = { 'ab', 'abb', '&b' }, arrange = function(stage, number)
    if number == 3 then leading(GIANT_EVENT)(stage) end
end })
trial(1006, '巨人の挑戦', { level = 7, place = 3, families = { 2, 25 }, stages = { 'abb', '&b' }, arrange = function(stage, number)
    if number == 2 then leading(GIANT_CHALLENGE)(stage) end
end })
trial(1007, '大蜘蛛の巣', { level = 5, place = 2, families = { 42, 1 }, stages = { 'ab', 'aab', '&b' }, arrange = function(stage, number)
    if number == 3 then leading(SPIDER_CHIEFTAIN)(stage) end
end })
trial(1008, '悪魔と死霊使い', { level = 6, place = 5, families = { 15, 49, 10 }, stages = { 'ac', 'bc', 'Bc' }, arrange = function(stage, number)
    if number == 3 then leading(HARD_SUMMONER)(stage) end
end })
-- The summoner's raid: it keeps to one round of moves, calls included, and fights as the boss of its stage.
trial(1010, '死霊使いの襲来', {
    level = 8, place = 5, families = { 10, 15 }, boss_family = SUMMONER, boss_model = 'em049_25', boss_element = DARK, boss_variant = RAID_SUMMONER,
    stages = { 'ab', 'ab!' }, arrange = function(stage, number)
        -- It keeps the pace of the foes around it, every other round, though it is its stage's boss.
        if number == 2 then stage.enemies[3].position.reset_wait_time = 2 end
    end,
})
trial(1009, '鉄壁と狂戦士', { level = 6, place = 5, families = { 53, 54, 55 }, stages = { 'ab', 'bc', 'abc' } })
