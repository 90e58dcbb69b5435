-- The map follows a drag. The starting party clears the first world in order on auto battle, and the second world
-- opens.
local home = require('home')
local player = require('player')
local story = require('story')

local QUESTS = 12
local DRAG = 400

home.reach()
story.open_map(DRAG)

local played = {}
for number = 1, QUESTS do
    local caption = story.start_newest()
    assert(not played[caption], 'no quest opened after ' .. caption)
    played[caption] = true
    local started = now()
    story.fight()
    print(('%s: %d s'):format(caption, (now() - started) // 1))
    story.await_list()
    player.photo('map_' .. number)
end

assert(player.sees('ワールド2'))
player.expect_no_warnings()
