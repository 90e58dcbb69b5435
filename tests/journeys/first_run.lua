-- A new player plays the tutorial to its end, enters a name and arrives at home.
local first_start = require('first_start')
local home = require('home')
local player = require('player')
local tutorial = require('tutorial')

tutorial.start()
tutorial.flick(0, -1)
player.wait(2)
assert(not player.sees('HIT') and not player.sees('マナがたまる'), 'a flick away from the arrow was accepted')
tutorial.flick(0, 1)
player.wait_text('SMASH')

tutorial.cast_fire_ball()
tutorial.finish()
first_start.enter_name('テスト')
home.settle()
assert(player.sees('テスト'))
player.expect_no_warnings()
