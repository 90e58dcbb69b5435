-- A sudden room's host whose start of the battle is never answered: the quest's start fails four times while the
-- room waits for it with the guest aboard, and the host gives up in the lost connection's dialog and goes back to the
-- title. The room must end with the session it belonged to, and the next session's room must open as the first did.
-- In that room the guest's own start is lost in turn, and the host, alone in the battle, is told and let go.
local faults = require('faults')
local home = require('home')
local player = require('player')
local room = require('room')

local START = '/api/eventquest/multistart'

faulty_link()
room.open_tab()
player.press('SuddenMulti')
player.wait_text('友達を招待して', room.WAIT_SECONDS)
player.wait(1)
player.press('部屋を作る')
local number
player.wait_until('a room number', function()
    number = room.number()
    return number
end, room.WAIT_SECONDS)
room.hand_over(number)
player.wait_until('the guest to join', function()
    local joined = 0
    for _, text in ipairs(texts()) do
        if text == '参加しました' then joined = joined + 1 end
    end
    return joined == 2
end, room.WAIT_SECONDS)
player.wait(1)

faults.takes_retry = false
fault(START, 'error', 'error', 'error', 'error')
player.press('SuddenStart')
player.wait_text('通信に失敗しました', room.WAIT_SECONDS)
player.wait(1)
player.photo('sudden_start_lost')
assert(scene() ~= 'battle', 'the battle began without its start')
player.press('タイトルへ')
faults.takes_retry = true
room.tell('gone')
-- The frames after the title was chosen are those in which the room's wait would read what was thrown away.
home.reach()
player.press('マルチ')
home.dismiss_until('部屋を作る')
player.press('SuddenMulti')
player.wait_text('友達を招待して', room.WAIT_SECONDS)
player.wait(1)
player.press('部屋を作る')
player.wait_until('a room number', function()
    number = room.number()
    return number
end, room.WAIT_SECONDS)
player.photo('sudden_start_again')
-- The guest comes back, and this time its own start is the one that is never answered.
room.hand_over(number)
room.tell('again')
player.wait_until('the guest to join again', function()
    local joined = 0
    for _, text in ipairs(texts()) do
        if text == '参加しました' then joined = joined + 1 end
    end
    return joined == 2
end, room.WAIT_SECONDS)
player.wait(1)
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
