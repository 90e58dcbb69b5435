-- The mission lists as the server keeps them, and the home's mission badge that counts the rewards waiting in them.
local player = require('player')
local mission_lists = {}

mission_lists.NORMAL = '/api/mission/list'
mission_lists.DAILY = '/api/daily_mission/list'

local PARTS = { 'received_missions', 'unreceived_missions', 'master_missions' }

-- The part of the list at `path` that holds the mission: received, cleared with its reward waiting (unreceived), or
-- still in challenge (master).
function mission_lists.state(path, id)
    local list = post(path, '{}')
    for _, part in ipairs(PARTS) do
        local entries = list:match('"' .. part .. '":%[(.-)%]') or ''
        if entries:find('"mission_id":' .. id .. ',', 1, true) then return part end
    end
end

-- How many missions of that list wait with their reward, as the server counts them.
function mission_lists.ready_count(path)
    local entries = post(path, '{}'):match('"unreceived_missions":%[(.-)%]') or ''
    return select(2, entries:gsub('"mission_id":', ''))
end

-- The rewards that the home's badge counts: those of the normal and the daily missions.
function mission_lists.waiting()
    return mission_lists.ready_count(mission_lists.NORMAL) + mission_lists.ready_count(mission_lists.DAILY)
end

-- The count on the home's mission badge, 0 while it is dark.
function mission_lists.badge()
    local shown = player.find_button('OnMission').text:match('%d+')
    return shown and tonumber(shown) or 0
end

function mission_lists.wait_badge(count)
    player.wait_until(('the mission badge to show %d'):format(count),
                      function() return mission_lists.badge() == count end)
end

return mission_lists
