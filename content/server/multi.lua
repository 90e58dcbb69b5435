-- The multiplayer quests: a world of event quests that a room plays together.
local icons = require('ui.icons')
local m = require('materials')
local waves = require('story.waves')

local MULTI = 3
local CO_OP_WORLD = 20
local CONTINUE_PRICE = 5
local CO_OP_NOTICE = 8200

master_rows('quest/event_world', { {
    id = CO_OP_WORLD, name = 'みんなで討伐', quest_type = MULTI, view_order = 3,
    banner_id = icons.banner('event', CO_OP_WORLD, { 'みんなで討伐', note = '仲間と力を合わせよう', emoji = '🤝', color = '#2f8b6a' }),
    is_event_info = true, is_event_url = '/notices/' .. CO_OP_NOTICE, is_event_webtytle = 'みんなで討伐について',
} })
server_rows('notices', { { id = CO_OP_NOTICE, title = 'みんなで討伐について', at_login = false, paragraphs = {
    '最大4人で1つのバトルに挑むクエストです。部屋を作ると5桁の部屋番号が出るので、仲間に伝えて参加してもらいましょう。',
    '参加者は自分のキャラクターを選んで出撃します。人数が4人に満たないときは、パーティのキャラクターを分けて操作します。',
    'このクエストはスタミナを使いません。初回クリア報酬は、そのクエストをはじめてクリアしたときに受け取れます。',
} } })
server_rows('periods', { { kind = 'Event', world_id = CO_OP_WORLD, days = 91 } })

-- `row`, if given, adds to or overrides the quest's own row (its world, its restriction).
local function co_op_quest(id, name, design, rewards, row)
    master_rows('quest/event_quest', { merge({
        id = id, world_id = CO_OP_WORLD, name = name, cource = 1, view_order = id, difficulty_desc = tostring(design.level),
        first_reward_group_id = id, continuable_count = CONTINUE_PRICE,
    }, row or {}) })
    master_rows('quest/event_reward_group', m.numbered(map(rewards, function(reward) return merge(reward, { group_id = id }) end), id * 10))
    waves.quest(merge(design, { kind = 'Event', id = id }))
end

co_op_quest(5001, '草原の大暴れ', { level = 3, tier = 1, place = 1, families = { 25, 34 }, stages = { 'ab', 'Aab' }, rewards = { m.orb(1, 2) } }, { m.coins(5) })
-- The mine's shafts are too narrow for spells and arrows: only those who fight up close go in. A party may still bring
-- up to two others, who wait outside while the rest take their seats.
local SHAFT_RESTRICTION = 2
local SWORDSMAN, KNIGHT, WARRIOR, THIEF = 1, 2, 3, 7
co_op_quest(5002, '坑道の主', { level = 8, tier = 2, place = 4, families = { 2, 42 }, stages = { 'abb', 'Aab' }, rewards = { m.orb(3, 2) } }, { m.coins(10) },
    { restriction_id = SHAFT_RESTRICTION })
master_rows('quest/restriction', { { id = SHAFT_RESTRICTION, job_restriction_group_id = SHAFT_RESTRICTION } })
master_rows('quest/job_restriction_group', map({ SWORDSMAN, KNIGHT, WARRIOR, THIEF }, function(job)
    return { id = SHAFT_RESTRICTION * 100 + job, job_restriction_group_id = SHAFT_RESTRICTION, job_id = job }
end))
co_op_quest(5004, '巨大グモ討伐', { level = 20, tier = 3, place = 4, families = { 34, 42 }, boss_family = 19, boss_element = 2, stages = { 'ab', '!' }, rewards = { m.orb(2, 2) } }, { m.coins(10) })
co_op_quest(5003, '黒盾の騎士団', { level = 14, tier = 2, place = 5, families = { 50, 10 }, boss_family = 7, boss_element = 5, stages = { 'ab', '!' }, rewards = { m.orb(5, 2) } }, { m.coins(10) })

-- Sudden multiplayer: the one quest that an invitation's room plays, with a lent party, also for a player who has never
-- played. The lobby's lists leave its world out; only the sudden multiplayer menu starts it.
local SUDDEN_WORLD, SUDDEN_QUEST = 28, 119
master_rows('quest/event_world', { {
    id = SUDDEN_WORLD, name = 'いきなりマルチ', quest_type = MULTI, view_order = 99,
    banner_id = icons.banner('event', SUDDEN_WORLD, { 'いきなりマルチ', note = '友達を招待して遊ぼう', emoji = '🎉', color = '#c2563a' }),
} })
server_rows('periods', { { kind = 'Event', world_id = SUDDEN_WORLD, days = 91 } })
co_op_quest(SUDDEN_QUEST, 'はじめての共闘', { level = 2, tier = 1, place = 1, families = { 1, 25 }, stages = { 'ab', 'Aab' }, rewards = { m.orb(3, 1) } },
    { m.coins(5) }, { world_id = SUDDEN_WORLD })

-- The black knights' order receives only players of some standing.
master_rows('quest/event_quest_condition', { { id = 5003, event_quest_id = 5003, rank = 5 } })
