-- Gold from the present box clears today's gold mission, and its orbs the long-running orb mission: once the box has
-- closed, the dock's mission badge counts both rewards too, without a tab change or a restart.
local home = require('home')
local player = require('player')

local GOLD = 4
local GOLD_MISSION = 4
local GOLD_NEEDED = 5000
local ORB = 7
local ORB_MISSION = 12
local ORBS_NEEDED = 50

local function state(path, id)
    local list = post(path, '{}')
    for _, part in ipairs({ 'received_missions', 'unreceived_missions', 'master_missions' }) do
        local entries = list:match('"' .. part .. '":%[(.-)%]') or ''
        if entries:find('"mission_id":' .. id .. ',', 1, true) then return part end
    end
end

local function ready_count(path)
    local entries = post(path, '{}'):match('"unreceived_missions":%[(.-)%]') or ''
    return select(2, entries:gsub('"mission_id":', ''))
end

local function badge()
    local shown = player.find_button('OnMission').text:match('%d+')
    return shown and tonumber(shown) or 0
end

local function wait_badge(count)
    player.wait_until(('the mission badge to show %d'):format(count), function() return badge() == count end)
end

home.reach()
assert(state('/api/daily_mission/list', GOLD_MISSION) == 'master_missions', "today's gold mission is cleared before any gold came")
assert(state('/api/mission/list', ORB_MISSION) == 'master_missions', 'the orb mission is cleared before any orb came')
local ready = ready_count('/api/mission/list') + ready_count('/api/daily_mission/list')
wait_badge(ready)

post('/api/debug/add_present', ('{"material_type":%d,"material_id":0,"count":%d}'):format(GOLD, GOLD_NEEDED))
post('/api/debug/add_present', ('{"material_type":%d,"material_id":1,"count":%d}'):format(ORB, ORBS_NEEDED))
player.press('OnPresent')
player.wait_button('ReceiveAll')
player.wait(0.5)
player.press('ReceiveAll')
player.wait_text('を受け取りました。')
player.press('OK')
player.wait_until('the result to close', function() return not player.sees('を受け取りました。') end)
player.press('Back')
player.wait_until('the box to close', function() return not player.find_button('ReceiveAll') end)
home.dismiss_until('クエスト')

assert(state('/api/daily_mission/list', GOLD_MISSION) == 'unreceived_missions', "the presents' gold did not clear today's gold mission")
assert(state('/api/mission/list', ORB_MISSION) == 'unreceived_missions', "the presents' orbs did not clear the orb mission")
wait_badge(ready + 2)
player.photo('present_missions_badge')
player.expect_no_warnings()
