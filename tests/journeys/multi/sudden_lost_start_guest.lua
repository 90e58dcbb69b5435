-- The guest of a sudden room whose host's start is never answered: it waits in the room for the host's start, is
-- told that the connection was cut when the host gives up and goes back to the title, and is back on its own title.
local first_start = require('first_start')
local player = require('player')
local room = require('room')

local ROAD = '友達に招待された人はこちらから'

first_start.reach_title()
player.wait_button(ROAD)
player.press(ROAD)
player.wait_until('the title to end', function()
    for _, answer in ipairs { '同意する', 'ダウンロード' } do
        if player.find_button(answer) then
            player.press(answer)
            player.wait(0.5)
        end
    end
    return scene() ~= 'launch'
end)
player.wait_scene('suddenmultientry', room.WAIT_SECONDS)
player.wait_text('友達から届いた部屋番号', room.WAIT_SECONDS)
player.press('OK')
room.type(room.take_over())
player.press('参加')
player.wait_text('ホストの出発を待っています', room.WAIT_SECONDS)
room.await('gone')
player.wait_text('通信が切断されました', room.WAIT_SECONDS)
player.wait(0.5)
player.photo('sudden_start_lost_guest')
player.press('OK')
-- The room is given up with its host, and the guest who never fought finds the title's road still there.
player.wait_scene('launch', room.WAIT_SECONDS)
player.wait_button(ROAD, room.WAIT_SECONDS)
room.tell('done')
player.expect_no_warnings()
