-- The raid: its menu from the event list, a battle that raises the points and the fever gauge, the stamina that runs
-- out and is bought back, a charged and a started unlimited mode, and the point rewards received all at once.
local home = require('home')
local player = require('player')
local story = require('story')

local function open_raid()
    player.press('クエスト')
    player.press('Event')
    player.wait_until('the raid banner', function() return player.find_button('Banner') end)
    player.wait(1)
    -- Running raids come first in the list.
    player.press('Banner')
    player.wait_until('the raid menu', function() return player.sees('竜の巣 初級') end)
    player.wait(1)
    -- The first visit explains the event.
    if player.find_button('とじる') then player.press('とじる') end
    player.wait_until('the raid quests', function() return player.find_button('RaidQuest') end)
    player.wait(2)
end

home.reach()
open_raid()
print(player.describe_screen())
player.photo('raid_menu')
