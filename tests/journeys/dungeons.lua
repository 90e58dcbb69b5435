-- Both kinds of dungeon: from the banner to the first floor, its rewards, and back.
local home = require('home')
local player = require('player')

local function open_dungeon(index)
    player.wait_button('Banner')
    local banners = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'Banner' then banners[#banners + 1] = button end
    end
    tap(banners[index].x, banners[index].y)
end

home.reach()
post('/api/debug/all_quest_clear', '{}')
restart()
home.reach()
player.press('クエスト')
home.dismiss_until('Dungeon')
player.press('Dungeon')

for index = 1, 2 do
    open_dungeon(index)
    -- A first visit leads straight to the first floor's confirmation.
    home.dismiss_until('出撃')
    player.press('もどる')
    player.press('FloorReward')
    player.wait_text('初回クリア報酬')
    player.press('とじる')
    player.press('Floor')
    player.press('もどる')
    player.wait_button('Floor')
    player.photo('dungeon' .. index)
    player.press('Back')
end
player.wait_button('Banner')
player.expect_no_warnings()
