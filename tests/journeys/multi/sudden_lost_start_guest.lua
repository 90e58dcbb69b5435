-- The guest of a sudden room whose host's start is never answered: it waits in the room for the host's start, is
-- told that the connection was cut when the host gives up and goes back to the title, and is back on its own title.
-- It joins the host's next room, whose start it sends itself and loses, and gives up from the lost connection's dialog.
local faults = require('faults')
local first_start = require('first_start')
local player = require('player')
local room = require('room')

local ROAD = '友達に招待された人はこちらから'
local START = '/api/eventquest/multistart'

faulty_link()

-- The title's road to the sudden room, with whatever the title asks on the way.
local function take_road()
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
end

first_start.reach_title()
take_road()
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

take_road()
room.await('again')
room.type(room.take_over())
player.press('参加')
player.wait_text('ホストの出発を待っています', room.WAIT_SECONDS)
-- The host's start goes through; this device's own is the one that fails while it waits for it.
faults.takes_retry = false
fault(START, 'error', 'error', 'error', 'error')
player.wait_text('通信に失敗しました', room.WAIT_SECONDS)
player.wait(1)
player.photo('sudden_start_lost_own')
player.press('タイトルへ')
faults.takes_retry = true
player.wait_scene('launch', room.WAIT_SECONDS)
player.wait_button(ROAD, room.WAIT_SECONDS)
room.tell('done')
player.expect_no_warnings('is failed')
