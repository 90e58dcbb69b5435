-- The window that chooses a story world draws the trail only between the worlds that the player has reached.
local home = require('home')
local player = require('player')

local function open_world_window()
    player.press('クエスト')
    home.dismiss_until('Quest')
    player.press('Quest')
    home.dismiss_until('Worlds')
    player.press('Worlds')
    player.wait_text('ワールド選択：ノーマル')
    player.wait(1)
end

local function world_icons()
    local names = {}
    for _, button in ipairs(buttons()) do
        if button.name:match('^World%d+$') then names[#names + 1] = button.name end
    end
    return names
end

home.reach()
open_world_window()
player.photo('world_window_first')
assert(#world_icons() == 1, player.describe_screen())
assert(boxes('World1')[1].bottom < 960, 'the only world is not at the top of the window')
assert(#boxes('TrailDot') == 0, 'the trail leads on past the only world')

post('/api/debug/all_quest_clear', '{}')
restart()
home.reach()
open_world_window()
player.photo('world_window_all')
local icons = world_icons()
assert(#icons > 1, player.describe_screen())
assert(#boxes('TrailDot') > 0, 'the worlds are not joined')
for _, icon in ipairs(icons) do
    assert(not player.overlaps('TrailDot', icon), 'the trail runs over ' .. icon)
end
player.expect_no_warnings()
