-- The sudden multiplayer host: opens a room from the home's multiplayer tab, invites, waits for the guest who came
-- from the title, plays the battle and is paid for the guest.
local player = require('player')
local room = require('room')
local story = require('story')

room.open_tab()
-- The back key closes the explanation and leaves the lobby as it was, with no room made.
room.open_sudden_info()
back()
player.wait_until('the lobby again', function()
    return not player.sees('友達を招待して') and player.find_button('SuddenMulti') ~= nil
end, room.WAIT_SECONDS)
player.wait(2)
assert(not room.number(), 'the back key made a room')
room.open_sudden_info()
-- The explanation pops up over the lobby, which shows dimmed behind it and takes no press; the room is a page of its
-- own, with nothing of the lobby behind.
local function lobby_shows()
    local button = boxes('SuddenMulti')[1]
    return button ~= nil and not button.covered
end
assert(lobby_shows() and not player.find_button('SuddenMulti'),
    'the explanation does not stand over the dimmed lobby\n' .. player.describe_screen())
player.photo('sudden_info')
local number = room.make_sudden()
player.wait_until('the room to hide the lobby', function() return not lobby_shows() end, 5)
player.press('SuddenStart')
player.wait_text('2名以上のプレイヤーが必要です', room.WAIT_SECONDS)
player.press('OK')
player.press('招待する')
local invitation = opened_url()
assert(invitation:find('%E9%83%A8%E5%B1%8B%E7%95%AA%E5%8F%B7%E3%81%AF', 1, true), 'the invitation lacks its room number: ' .. invitation)
room.hand_over(number)

room.await_sudden_guest()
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
-- The count reads as one with its sign, 「ガチャチケット ×1」, as the guest's line does.
local sign, count = boxes('HostRewardWords')[1], boxes('HostRewardCount')[1]
assert(sign and count and count.words_left - sign.words_right < 24,
    'the bonus count stands apart from its sign\n' .. player.describe_screen())
player.press('OK')
player.wait_text('遊んでくれてありがとう')
player.press('OK')
player.wait_scene('home', room.WAIT_SECONDS)
player.expect_no_warnings()
