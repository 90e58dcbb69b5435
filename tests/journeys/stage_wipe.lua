-- The wipe between two stages covers the whole screen, and while it does no tap reaches what lies under it: the auto
-- battle's button, pressed through the cover, leaves the battle on auto.
local home = require('home')
local player = require('player')
local story = require('story')

local function stage_state() return (battle() or ''):match("stage in '([^']*)'") end

home.reach()
story.open_map(400)
story.start_newest()
player.wait_scene('battle')
story.switch_to_auto()
local auto = player.wait_button('AutoBattle')

player.wait_until('the wipe after the first stage', function() return stage_state() == 'WipeOut' end, 120)
-- The stage goes on once the wipe covers the screen.
player.wait_until('the screen covered by the wipe', function() return stage_state() ~= 'WipeOut' end, 30)
player.photo('stage_wipe')
assert(#buttons() == 0, 'a button is in reach under the wipe\n' .. player.describe_screen())
tap(auto.x, auto.y)
player.wait_until('the next stage', function() return stage_state() == 'StageStart' end, 30)
assert(battle():find(', auto on', 1, true), 'a tap through the wipe switched the auto battle off\n' .. player.describe_screen())
player.expect_no_warnings()
