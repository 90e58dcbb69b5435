-- A new player's first flick is a gentle one that smashes only once; the mage can still cast her fire ball.
local first_start = require('first_start')
local player = require('player')
local tutorial = require('tutorial')

tutorial.start()
tutorial.flick(0, 1, true)
player.wait_text('SMASH')
player.photo('tutorial_2_gentle_smash')

tutorial.cast_fire_ball()
tutorial.finish()
first_start.enter_name('テスト')
player.expect_no_warnings()
