-- The thanks for the second world: shown the first time the map shows the third world, with the store page behind a
-- question, and never again once closed.
local home = require('home')
local player = require('player')

local THANKS = 'ワールド2クリア'

local function open_third_world()
    player.press('クエスト')
    home.dismiss_until('Quest')
    player.press('Quest')
    home.dismiss_until('Worlds')
    player.press('Worlds')
    player.wait_text('ワールド選択：ノーマル')
    player.wait(1)
    player.press('World3')
end

home.reach()
post('/api/debug/all_quest_clear', '{}')
restart()
home.reach()
open_third_world()
player.wait_text(THANKS)
player.wait_button('レビューする')
player.wait(0.5)
player.photo('review_request')

-- Declining the store page keeps the window, which the back key then closes.
player.press('レビューする')
player.wait_text('外部Webに移動します')
player.photo('review_request_leaving')
player.press('いいえ')
player.wait_until('the question to close', function() return not player.sees('外部Webに移動します') end)
player.wait(0.5)
assert(player.find_button('あとで'), 'the thanks closed with the question')
back()
player.wait_until('the thanks to close', function() return not player.sees(THANKS) end)
player.wait_button('Worlds')

-- The third world again, after a restart: no thanks.
restart()
home.reach()
open_third_world()
player.wait_button('Worlds')
player.wait(3)
assert(not player.sees(THANKS), 'the thanks came back')
