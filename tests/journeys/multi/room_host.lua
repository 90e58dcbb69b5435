-- The host: creates a room for a multiplayer quest, waits for the guest and starts the battle.
local parties = require('parties')
local player = require('player')
local room = require('room')

room.open_tab()
player.photo('multi_top')
player.press('部屋を作る')
player.press('Banner')
player.wait_text('クエストを選ぶ')
player.wait(0.5)
player.photo('multi_quests')
-- A quest's first-clear rewards, looked at before choosing it.
player.press('Reward')
player.wait_text('初回クリア報酬')
player.wait(0.5)
player.photo('multi_first_reward')
player.press('とじる')
player.wait_until('the reward window to close', function() return not player.sees('初回クリア報酬') end, 5)
-- The knights' quest asks for a higher rank, and says so.
player.press('Unlock')
player.wait_text('プレイヤーランクが5以上')
player.wait(0.5)
player.photo('multi_conditions')
player.press('とじる')
player.press('Quest')
parties.check_confirmation('none')
player.press('番号で募集')
local number
player.wait_until('a room number', function()
    number = room.number()
    return number
end, room.WAIT_SECONDS)
player.wait(1)
assert(player.sees('難易度'), 'the room shows the quest\'s difficulty without saying what the figure is')
player.photo('multi_room_alone')
room.hand_over(number)

-- The guest has its character but is not ready yet: the start asks first. The guest gets ready behind the question,
-- which then no longer holds and goes away.
local NOT_READY = '準備ができていないプレイヤーがいます'
room.wait_for('the guest\'s character', function() return player.find_button('RoomStartBattle') end)
player.press('RoomStartBattle')
player.wait_text(NOT_READY)
player.wait(0.5)
player.photo('multi_confirm_start')
room.tell('asked')
room.wait_for('the question to go once the guest is ready', function() return not player.sees(NOT_READY) end)

-- The guest's two slots show it ready.
player.wait_until('the guest to be ready', function() return #boxes('ReadyMark') == 2 end, room.WAIT_SECONDS)
player.wait(1)
player.photo('multi_room')
player.press('RoomStartBattle')
assert(room.fight(), 'the results showed no follow rows')
player.expect_no_warnings()
