-- Maintenance, a lost server and an expired session each lead back to a working game.
local first_start = require('first_start')
local home = require('home')
local player = require('player')

local function confirm(text, picture)
    player.wait_text(text)
    local button = player.wait_button('OkCenterButton')
    player.photo(picture)
    tap(button.x, button.y)
end

home.reach()

restart()
post('/api/debug/set_maintenance', '{"message":"12時までメンテナンスを行います。"}')
player.wait_scene('maintenance')
player.wait_text('12時までメンテナンスを行います。')
player.wait_button('タイトルへ')
player.photo('maintenance')
post('/api/debug/set_maintenance', '{"message":""}')
player.press('タイトルへ')

-- The server goes away between the title and home, and the same request is completed once it is back.
first_start.pass_title()
player.wait_scene('homeinitialize')
kill_server()
player.wait_text('通信中')
player.wait_text('通信に失敗')
player.wait(0.5)
player.photo('connection_lost')
restart_server()
player.press('リトライ')
home.settle()

-- The token runs out while the title waits.
restart()
first_start.reach_title()
pass_time(2 * 24 * 60 * 60)
player.press('Start')
confirm('再度ログインが必要です', 'session_expired')
home.reach()
