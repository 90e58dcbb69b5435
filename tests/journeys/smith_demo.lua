-- The smith's enhancement scene with its sample pieces: its start button plays it, the smith hammers the materials
-- into the sword, the cut ends by itself when he strikes his pose, and the button stands again for another play.
local player = require('player')
local home = require('home')

home.reach()
assert(present_smith(), 'the smith scene did not load')
player.wait(0.5)
shot('/tmp/smith_demo_idle.png')

player.press('DebugStart')
player.wait(0.2)
assert(not player.find_button('DebugStart'), 'the start button stays while the scene plays')
player.wait(1.4)
shot('/tmp/smith_demo_blow.png')
player.wait_button('DebugStart', 8)
player.wait(0.6)
shot('/tmp/smith_demo_done.png')

-- A second play runs the same way.
player.press('DebugStart')
player.wait(0.2)
assert(not player.find_button('DebugStart'), 'the scene does not play twice')
player.wait_button('DebugStart', 8)
