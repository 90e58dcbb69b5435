-- Missions: long-running goals, the day's goals, those cleared by a visit, and the mission panels. Each goal is one of
-- the player's running totals (MISSION_TYPE), which quests, growth and draws add to.
local fields = require('fields')
local m = require('materials')
local rows = require('relations')

local QUEST, GOLD, GOLD_TREASURE, MONSTER, EVOLVE, SPHERE, BATTLE_HIT, ORB, RANK = 1, 10, 11, 13, 14, 15, 17, 19, 20
local VISIT = 0
local COMMON = 1
local TWITTER, YOUTUBE, PANEL_COMMON_NOTIFICATION, PANEL_EVENT_NOTIFICATION = 7, 11, 12, 13
local PANEL_NOTICE = 300
local ALWAYS = { _start_at = '2020-01-01 00:00:00', _closed_at = '' }

-- A mission watches one of the player's totals (MISSION_TYPE, 1 to 20), or is cleared by a visit (0).
local MISSION_TYPE = { 'whole', min = VISIT, max = RANK }
local PERIOD = { _start_at = fields.time(), _closed_at = fields.time('') }
local GOAL = { mission_type = MISSION_TYPE, count = { 'whole', min = 1 }, description = 'text' }
declare_master('mission/mission', merge(GOAL, PERIOD))
declare_master('mission/mission_reward', merge(m.FIELDS, { mission_id = { 'whole', ref = 'mission/mission' } }))
declare_master('daily_mission/daily_mission', GOAL)
declare_master('daily_mission/daily_mission_reward', merge(m.FIELDS, { mission_id = { 'whole', ref = 'daily_mission/daily_mission' } }))
declare_master('panel_mission/panel_mission', merge(PERIOD, {
    name = 'text', panel_type = { 'whole', values = { COMMON, 2 } }, banner_image_suffix = { 'whole', min = 0 },
    mission_group_id = { 'whole', ref = 'panel_mission/mission_group', key = 'mission_group_id' },
    complete_reward_id = { 'whole', ref = 'panel_mission/panel_complete_reward' },
    pre_panel_id = { 'whole', ref = 'panel_mission/panel_mission', optional = true },
}))
declare_master('panel_mission/panel_complete_reward', m.FIELDS)
declare_master('panel_mission/mission_group', merge(GOAL, PERIOD, { mission_group_id = { 'whole', min = 1 }, detailed = 'text' }))
local CLOSES_AFTER = rows.order { '_start_at', '_closed_at', say = 'it closes after it starts' }
declare_together('mission/mission', { CLOSES_AFTER })
declare_together('panel_mission/mission_group', { CLOSES_AFTER })
declare_together('panel_mission/panel_mission', {
    CLOSES_AFTER, rows.chain { 'pre_panel_id', none = 0, say = 'a panel opens only once the one before it is complete' },
})
declare_master('panel_mission/mission_reward', merge(m.FIELDS, { mission_id = { 'whole', ref = 'panel_mission/mission_group' } }))
-- A link that a menu opens, by its kind (LINK_TYPE).
declare_master('link/link', { link_type = { 'whole', values = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14 } }, url = fields.address(), link_tytle = 'text' })

local function mission(id, mission_type, count, description, reward)
    master_rows('mission/mission', { merge({ id = id, mission_type = mission_type, count = count, description = description }, ALWAYS) })
    master_rows('mission/mission_reward', { merge(reward, { mission_id = id }) })
end

mission(1, QUEST, 1, 'クエストを1回クリアしよう', m.gold(3000))
mission(2, QUEST, 5, 'クエストを5回クリアしよう', m.coins(10))
mission(3, QUEST, 20, 'クエストを20回クリアしよう', m.coins(30))
mission(4, QUEST, 50, 'クエストを50回クリアしよう', m.item(m.GACHA_TICKET, 1))
mission(5, MONSTER, 30, 'モンスターを30体たおそう', m.orb(1, 10))
mission(6, MONSTER, 200, 'モンスターを200体たおそう', m.item(m.GOLDEN_KEY))
mission(7, GOLD_TREASURE, 5, '金の宝箱を5個開けよう', m.gold(5000))
mission(8, SPHERE, 1, '成長ボードのスフィアを1つ開放しよう', m.orb(2, 10))
mission(9, SPHERE, 10, '成長ボードのスフィアを10個開放しよう', m.item(m.HERO_MEDAL))
mission(10, EVOLVE, 1, 'キャラクターを1回進化させよう', m.coins(20))
mission(11, BATTLE_HIT, 20, '1回のバトルで20ヒットを達成しよう', m.item(m.LUCK_MEDAL))
mission(12, ORB, 50, 'オーブを合計50個集めよう', m.orb(3, 10))
mission(13, RANK, 10, 'プレイヤーランクを10にしよう', m.coins(30))
mission(14, RANK, 30, 'プレイヤーランクを30にしよう', m.item(m.GACHA_TICKET, 2))
-- Cleared by following the link that the row's challenge button opens.
mission(72, VISIT, 1, '公式SNSをフォローしよう', m.coins(10))
mission(100, VISIT, 1, '公式動画チャンネルを見てみよう', m.coins(10))

master_rows('link/link', {
    { pk = TWITTER, id = TWITTER, link_type = TWITTER, url = 'https://social.vantorin.invalid/official', link_tytle = '公式SNS' },
    { pk = YOUTUBE, id = YOUTUBE, link_type = YOUTUBE, url = 'https://video.vantorin.invalid/official', link_tytle = '公式動画チャンネル' },
    { pk = PANEL_COMMON_NOTIFICATION, id = PANEL_COMMON_NOTIFICATION, link_type = PANEL_COMMON_NOTIFICATION, url = '/notices/' .. PANEL_NOTICE, link_tytle = 'パネルミッション' },
    { pk = PANEL_EVENT_NOTIFICATION, id = PANEL_EVENT_NOTIFICATION, link_type = PANEL_EVENT_NOTIFICATION, url = '/notices/' .. PANEL_NOTICE, link_tytle = 'パネルミッション' },
})

local function daily(id, mission_type, count, description, reward)
    master_rows('daily_mission/daily_mission', { { id = id, mission_type = mission_type, count = count, description = description } })
    master_rows('daily_mission/daily_mission_reward', { merge(reward, { mission_id = id }) })
end

daily(1, QUEST, 1, '今日クエストを1回クリアしよう', m.gold(1000))
daily(2, QUEST, 3, '今日クエストを3回クリアしよう', m.coins(3))
daily(3, MONSTER, 20, '今日モンスターを20体たおそう', m.orb(4, 5))
daily(4, GOLD, 5000, '今日ゴールドを5000獲得しよう', m.orb(5, 5))

-- A panel opens once the one before it is complete; its missions are ids of the panel's hundred.
local function panel(id, fields, prize, missions)
    master_rows('panel_mission/panel_mission', { merge({
        id = id, panel_type = COMMON, mission_group_id = id, complete_reward_id = id, banner_image_suffix = 1,
    }, ALWAYS, fields) })
    master_rows('panel_mission/panel_complete_reward', { merge(prize, { id = id }) })
    for index, goal in ipairs(missions) do
        local mission_id = id * 100 + index
        master_rows('panel_mission/mission_group', { merge({
            id = mission_id, mission_group_id = id, mission_type = goal[1], count = goal[2], description = goal[3], detailed = goal[4],
        }, ALWAYS) })
        master_rows('panel_mission/mission_reward', { merge(goal[5], { id = mission_id, mission_id = mission_id }) })
    end
end

panel(1, { name = '冒険のはじまり' }, m.coins(30), {
    { QUEST, 1, 'クエストを1回クリア', 'どのクエストでも、1回クリアすると達成です。', m.gold(1000) },
    { MONSTER, 5, 'モンスターを5体たおす', 'クエストでモンスターを合計5体たおすと達成です。', m.orb(1, 5) },
    { GOLD, 500, 'ゴールドを500獲得', 'クエストの報酬などで、ゴールドを合計500獲得すると達成です。', m.coins(5) },
})
panel(2, { name = '一人前の冒険者', pre_panel_id = 1 }, m.item(m.GACHA_TICKET, 1), {
    { QUEST, 10, 'クエストを10回クリア', 'どのクエストでも、合計10回クリアすると達成です。', m.gold(3000) },
    { MONSTER, 50, 'モンスターを50体たおす', 'クエストでモンスターを合計50体たおすと達成です。', m.orb(2, 10) },
    { SPHERE, 3, 'スフィアを3つ開放', '成長ボードでスフィアを合計3つ開放すると達成です。', m.orb(3, 10) },
    { GOLD_TREASURE, 3, '金の宝箱を3個開ける', 'クエストで金の宝箱を合計3個開けると達成です。', m.item(m.GOLDEN_KEY) },
    { RANK, 10, 'ランク10になる', 'プレイヤーランクが10になると達成です。', m.coins(10) },
    { BATTLE_HIT, 15, '15ヒットを達成', '1回のバトルで15ヒット以上を出すと達成です。', m.item(m.LUCK_MEDAL) },
})

server_rows('notices', { {
    id = PANEL_NOTICE, title = 'パネルミッションについて', at_login = false,
    paragraphs = {
        'パネルのミッションを達成すると、1つずつ報酬を受け取れます。',
        'すべての報酬を受け取るとパネルコンプリート！コンプリート報酬がもらえ、次のパネルが開きます。',
    },
} })
