-- The guest of a sudden room whose host's start is never answered: it waits in the room for the host's start, is
-- told that the connection was cut when the host gives up and goes back to the title, and is back on its own title.
-- It joins the host's next room, whose start it sends itself and loses, and gives up from the lost connection's dialog.
local faults = require('faults')
local first_start = require('first_start')
local player = require('player')
local room = require('room')

local START = '/api/eventquest/multistart'

faulty_link()

first_start.reach_title()
player.wait_button(room.INVITED_ROAD)
room.take_invited_road()
room.join_sudden()
room.await('gone')
player.wait_text('通信が切断されました', room.WAIT_SECONDS)
player.wait(0.5)
player.photo('sudden_start_lost_guest')
player.press('OK')
-- The room is given up with its host, and the guest who never fought finds the title's road still there.
player.wait_scene('launch', room.WAIT_SECONDS)
player.wait_button(room.INVITED_ROAD, room.WAIT_SECONDS)

room.take_invited_road()
room.await('again')
room.join_sudden()
-- The host's start goes through; this device's own is the one that fails while it waits for it.
faults.give_up_to_title(START, 'sudden_start_lost_own')
player.wait_scene('launch', room.WAIT_SECONDS)
player.wait_button(room.INVITED_ROAD, room.WAIT_SECONDS)
room.tell('done')
player.expect_no_warnings('is failed')
