-- Every menu, opened by taps from where the game opens it, and left twice: once by its own way back and once by the
-- back key; each time the screen it was opened from must be back in reach, and the menu gone. Each menu must keep its
-- buttons inside their windows and clear of each other.
local home = require('home')
local player = require('player')
local tour = require('tour')

home.reach()
tour.run()
player.expect_no_warnings()
