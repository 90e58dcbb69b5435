-- A world chosen on the story map closes its window after a short delay, and the map's screens close only after it.
-- A player who opens another tab in that moment must find the map's header out of reach at once: its back arrow,
-- pressed by the back key or by a tap, would leave the quest menu half closed over the party screen, with no button
-- in reach, not even the tab bar's.
local home = require('home')
local player = require('player')

-- The map's own buttons: its back arrow, the world window's and the course's.
local HEADER = { 'Back', 'Worlds', 'Course' }
-- The moment after the world's choice at which the tab is pressed, and at which the player presses the arrow.
local TAB_FRAMES, PRESS_FRAMES = 12, 16

home.reach()
post('/api/debug/all_quest_clear', '{}')
restart()
home.reach()
-- The first visits' words of help and offers are out of the way before the race.
player.press('パーティ')
player.wait(1)
home.dismiss_until('クエスト')

local function open_map()
    player.press('クエスト')
    home.dismiss_until('Quest')
    player.press('Quest')
    home.dismiss_until('Worlds')
end

local function choose(world)
    player.press('Worlds')
    local icon = player.wait_until('the world window', function() return player.find_button(world) end)
    player.wait(1)
    tap(icon.x, icon.y)
end

open_map()
for _, world in ipairs({ 'World2', 'World3', 'World2' }) do
    choose(world)
    player.wait(1)
    home.dismiss_until('Worlds')
end
local arrow = player.find_button('Back')
assert(arrow, player.describe_screen())

-- Chooses a world, opens the party tab at once and, while the map's screens are still closing, presses where the back
-- arrow stands: the map's header takes none of it, and the party screen stays in reach.
local function race(world, press)
    choose(world)
    frames(TAB_FRAMES)
    local tab = player.find_button('パーティ')
    assert(tab, 'the tab bar is out of reach\n' .. player.describe_screen())
    tap(tab.x, tab.y)
    for frame = 1, PRESS_FRAMES + 30 do
        frames(1)
        -- The screens change under a cover that leaves the header and the tab bar in sight.
        for _, name in ipairs({ 'Dock', 'Header' }) do
            local part = boxes(name)[1]
            assert(part and not part.covered, ('%s is out of sight %d frames after the tab\n'):format(name, frame) .. player.describe_screen())
        end
        for _, name in ipairs(HEADER) do
            assert(not player.find_button(name), ('the map\'s %s is in reach over the party tab, %d frames after it'):format(
                name, frame) .. '\n' .. player.describe_screen())
        end
        if frame == PRESS_FRAMES then press() end
    end
    player.wait_until('the tab bar in reach', function()
        return player.find_button('OnQuest') and player.find_button('OnParty')
    end, 10)
    player.photo('map_header_after_tab')
end

race('World3', back)
home.dismiss_until('クエスト')
open_map()
race('World2', function() tap(arrow.x, arrow.y) end)
-- The quest tab still opens its map.
home.dismiss_until('クエスト')
open_map()
player.expect_no_warnings()
