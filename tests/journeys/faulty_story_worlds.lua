-- The story's worlds refused at the home's start: the quest top's story button asks for them again and opens the map,
-- rather than the game following a list that it never had.
local faults = require('faults')
local home = require('home')
local player = require('player')

faulty_link()
home.reach()
faults.arm_once('/api/quest/world_list', { 'banned' })
restart()
home.reach()
faults.expect_spent()
player.press('クエスト')
player.press('Quest')
player.wait_button('Worlds')
player.expect_no_warnings('/api/quest/world_list is failed')
