-- Takes any profile to an idle home screen by the shortest way.
local player = require('player')

require('home').reach()
player.photo('home')
player.expect_no_warnings()
