-- A sudden room whose matching server is never found: its request fails four times while 部屋を作る waits, and the
-- player gives up in the lost connection's dialog and goes back to the title. The room must end with the session it
-- belonged to, reading nothing that the return to the title has thrown away, and the game must start over cleanly.
local faults = require('faults')
local player = require('player')
local room = require('room')

local MATCHING = '/api/multi_server/active_matching_host'

faulty_link()
room.open_tab()
room.open_sudden_info()
faults.give_up_to_title(MATCHING, 'sudden_room_lost', function() player.press('部屋を作る') end,
    function() assert(not room.number(), 'a room was made without a matching server') end)
-- The frames after the title was chosen are those in which the room's wait would read what was thrown away.
room.open_tab()
-- The room can be made again in the new session.
room.open_sudden_info()
room.make_sudden()
player.photo('sudden_room_again')
player.expect_no_warnings('is failed')
