-- A sudden room whose matching server is never found: its request fails four times while 部屋を作る waits, and the
-- player gives up in the lost connection's dialog and goes back to the title. The room must end with the session it
-- belonged to, reading nothing that the return to the title has thrown away, and the game must start over cleanly.
local faults = require('faults')
local home = require('home')
local player = require('player')
local room = require('room')

local MATCHING = '/api/multi_server/active_matching_host'

faulty_link()
room.open_tab()
player.press('SuddenMulti')
player.wait_text('友達を招待して', room.WAIT_SECONDS)
player.wait(1)
faults.takes_retry = false
fault(MATCHING, 'error', 'error', 'error', 'error')
player.press('部屋を作る')
player.wait_text('通信に失敗しました', room.WAIT_SECONDS)
player.wait(1)
player.photo('sudden_room_lost')
assert(not room.number(), 'a room was made without a matching server')
player.press('タイトルへ')
faults.takes_retry = true
-- The frames after the title was chosen are those in which the room's wait would read what was thrown away.
home.reach()
player.press('マルチ')
home.dismiss_until('部屋を作る')
-- The room can be made again in the new session.
player.press('SuddenMulti')
player.wait_text('友達を招待して', room.WAIT_SECONDS)
player.wait(1)
player.press('部屋を作る')
player.wait_until('a room number', function() return room.number() end, room.WAIT_SECONDS)
player.photo('sudden_room_again')
player.expect_no_warnings('is failed')
