-- The dungeon map's jump buttons: up to the boss floor above and down again leaves the map framed as it opened.
local home = require('home')
local player = require('player')
local story = require('story')

local NEW_DUNGEON, FIRST_FLOOR, FLOORS_WON = 2, 3001, 7

local function named(name)
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == name then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.y < b.y end)
    return found
end

local function floor_places()
    local places = {}
    for _, floor in ipairs(named('Floor')) do places[#places + 1] = ('%.0f,%.0f'):format(floor.x, floor.y) end
    return table.concat(places, ' ')
end

home.reach()
post('/api/debug/all_quest_clear', '{}')
for quest = FIRST_FLOOR, FIRST_FLOOR + FLOORS_WON - 1 do
    post('/api/debug/clear_dungeon', ('{"quest_id":%d}'):format(quest))
end
restart()
home.reach()
player.press('クエスト')
home.dismiss_until('Dungeon')
player.press('Dungeon')
player.wait_button('Banner')
local banner = named('Banner')[NEW_DUNGEON]
tap(banner.x, banner.y)
story.settle_on('Floor', 4)
local opened = floor_places()
player.photo('dungeon_jumps_opened')

player.press('ScrollUp')
story.settle_on('Floor', 2)
assert(floor_places() ~= opened, 'the up button left the map where it was: ' .. opened)
player.press('ScrollDown')
story.settle_on('Floor', 2)
player.photo('dungeon_jumps_back')
assert(floor_places() == opened, ('back on the floor it opened on, the map stands at %s, not %s'):format(floor_places(), opened))
player.expect_no_warnings()
