-- A sudden room's host whose start of the battle is never answered: the quest's start fails four times while the
-- room waits for it with the guest aboard, and the host gives up in the lost connection's dialog and goes back to the
-- title. The room must end with the session it belonged to, and the next session's room must open as the first did.
-- In that room the guest's own start is lost in turn, and the host, alone in the battle, is told and let go.
local faults = require('faults')
local player = require('player')
local room = require('room')

local START = '/api/eventquest/multistart'

faulty_link()
room.open_tab()
room.open_sudden_info()
local number = room.make_sudden()
room.hand_over(number)
room.await_sudden_guest()

faults.give_up_to_title(START, 'sudden_start_lost', function() player.press('SuddenStart') end,
    function() assert(scene() ~= 'battle', 'the battle began without its start') end)
room.tell('gone')
-- The frames after the title was chosen are those in which the room's wait would read what was thrown away.
room.open_tab()
room.open_sudden_info()
number = room.make_sudden()
player.photo('sudden_start_again')
-- The guest comes back, and this time its own start is the one that is never answered.
room.hand_over(number)
room.tell('again')
room.await_sudden_guest('the guest to join again')
player.press('SuddenStart')
player.wait_scene('battle', room.WAIT_SECONDS)
-- The guest gives up its start and goes back to its title: the host, alone, is told the room is over.
room.await('done')
player.wait_text('全てのプレイヤーの通信が切断されたため', room.WAIT_SECONDS)
player.wait(0.5)
player.photo('sudden_start_lost_alone')
player.press('はい')
-- The battle that nobody else reached ends as a quest not cleared, and the host is let go home.
player.wait_text('クエストをクリアできませんでした。', room.WAIT_SECONDS)
player.wait(1)
player.photo('sudden_start_lost_failed')
player.press('OK')
player.wait_scene('home', room.WAIT_SECONDS)
player.expect_no_warnings('is failed')
