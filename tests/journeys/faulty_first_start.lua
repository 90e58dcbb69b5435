-- Every request from the first start to the home screen meets cut, garbled, mistyped, refused, dropped, unanswered,
-- late and stale answers, and the new player still arrives at home with what the server stored.
local faults = require('faults')
local home = require('home')
local player = require('player')
local tutorial = require('tutorial')

local F, B, P = faults.FAILING, faults.BROKEN, faults.PASSING
-- Requests of the start, and those that the home screen sends when it first opens.
local ROWS = {
    -- An answer without the device, the token or the content servers is asked for again.
    { '/auth/register', F, { 'missing', 'late' } },
    { '/auth/accesstoken', B, { 'missing', 'late' } },
    { '/dlc/locations', B, { 'missing' } },
    { '/api/player/signin', B },
    -- A refused tutorial home leaves no player to set the tutorial battle up for, and is asked for again.
    { '/api/tutorial/home', { 'cut', 'garble', 'types', 'error', 'page', 'banned' } },
    { '/api/tutorial/quest_start', F },
    { '/api/player/signup', F, { 'late' } },
    { '/api/home/home', F, { 'missing' } },
    { '/api/quest/world_list', B },
    { '/api/quest/area_list', B },
    { '/api/dungeon/world_list', B },
    { '/api/dungeon/list', B },
    { '/api/eventquest/large_scale_event_list_open_ids', B },
    -- The raid, the ranking event and the defence raid that are held, with the ranking's best players.
    { '/api/raid/world_list', B },
    { '/api/raid/list', B },
    { '/api/vsraid/world_list', B },
    { '/api/vsraid/list', B },
    { '/api/vsraid/total_ranking', B },
    { '/api/defence_raid/world_list', B },
    { '/api/mission/check', B },
    { '/api/mission/list', B },
    { '/api/daily_mission/check', B },
    { '/api/daily_mission/list', B },
    { '/api/panel_mission/open_panel_ids', B },
    { '/api/panel_mission/check', B },
    { '/api/panel_mission/list', B },
    { '/api/quest_top/list', B },
    { '/api/login_bonus/received', F, { 'late' } },
    { '/api/gacha_shop/v2/list', B },
    -- Notices are asked for once; without them the day goes on.
    { '/api/info/list', { 'never' }, once = true },
    { '/notices', { 'page' }, once = true },
    { '/api/conversation/open_list', B, { 'stale' } },
    { '/api/player/real_time_info', B, { 'missing' } },
}

faulty_link()
local tried = {}
for _, row in ipairs(ROWS) do
    local arm = row.once and faults.arm_once or faults.arm
    arm(row[1], row[2], row[3] or {})
    tried[#tried + 1] = row[1]
end

tutorial.play('テスト')
-- Every fault costs the time that the game waits before it sends again.
player.wait_scene('home', 1200)
home.settle()
faults.expect_spent()
assert(player.sees('テスト'))
faults.expect_every_path_tried(tried)
print(('%d lost connections were retried'):format(faults.dialogs))
player.expect_no_warnings('is failed')
