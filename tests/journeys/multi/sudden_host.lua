-- The sudden multiplayer host: opens a room from the home's multiplayer tab, invites, waits for the guest who came
-- from the title, plays the battle and is paid for the guest.
local player = require('player')
local room = require('room')
local story = require('story')

room.open_tab()
-- The back key closes the explanation and leaves the lobby as it was, with no room made.
player.press('SuddenMulti')
player.wait_text('友達を招待して', room.WAIT_SECONDS)
player.wait(1)
back()
player.wait_until('the lobby again', function()
    return not player.sees('友達を招待して') and player.find_button('SuddenMulti') ~= nil
end, room.WAIT_SECONDS)
player.wait(2)
assert(not room.number(), 'the back key made a room')
player.press('SuddenMulti')
player.wait_text('友達を招待して', room.WAIT_SECONDS)
player.wait(1)
player.photo('sudden_info')
player.press('部屋を作る')
local number
player.wait_until('a room number', function()
    number = room.number()
    return number
end, room.WAIT_SECONDS)
player.press('SuddenStart')
player.wait_text('2名以上のプレイヤーが必要です', room.WAIT_SECONDS)
player.press('OK')
player.press('招待する')
local invitation = opened_url()
assert(invitation:find('%E9%83%A8%E5%B1%8B%E7%95%AA%E5%8F%B7%E3%81%AF', 1, true), 'the invitation lacks its room number: ' .. invitation)
room.hand_over(number)

player.wait_until('the guest to join', function()
    local joined = 0
    for _, text in ipairs(texts()) do
        if text == '参加しました' then joined = joined + 1 end
    end
    return joined == 2
end, room.WAIT_SECONDS)
player.wait(1)
player.photo('sudden_room')
player.press('SuddenStart')

player.wait_scene('battle', room.WAIT_SECONDS)
story.switch_to_auto()
frames(60)
player.photo('sudden_battle')
room.leave_battle()
player.wait_scene('suddenmultientry', room.WAIT_SECONDS)
player.wait_text('ホストボーナス', room.WAIT_SECONDS)
player.wait(1)
player.photo('sudden_host_bonus')
player.press('OK')
player.wait_text('遊んでくれてありがとう')
player.press('OK')
player.wait_scene('home', room.WAIT_SECONDS)
player.expect_no_warnings()
