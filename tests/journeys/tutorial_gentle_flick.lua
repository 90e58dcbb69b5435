-- A new player's first flick is a gentle one that smashes only once; the mage can still cast her fire ball.
local player = require('player')
local tutorial = require('tutorial')

local chain = tutorial.play('テスト', { gentle = true, at_smash = function() player.photo('tutorial_2_gentle_smash') end })
assert(chain == 1, ('the gentle flick smashed %d in a row'):format(chain))
player.expect_no_warnings()
