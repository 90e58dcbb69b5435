-- The guest: a random join without a room makes one, a short number is refused at once, an unknown one by the
-- matching server, and the host's number joins the room.
local player = require('player')
local room = require('room')

room.open_tab()

-- The host's room joins by number only, so a random join finds no room and offers one of the guest's own.
player.press('部屋に参加する')
player.press('だれかの部屋に参加')
player.press('Banner')
player.press('Quest')
player.press('参加する')
player.wait_text('部屋を作成します', room.WAIT_SECONDS)
player.press('はい')
player.wait_until('a room of its own', function() return room.number() end, room.WAIT_SECONDS)
player.press('退出')
player.wait_button('部屋を作る')

player.press('部屋に参加する')
player.press('部屋番号で参加')
player.photo('multi_keypad')
room.type('123')
player.press('参加')
player.wait_text('5桁の部屋番号を')
player.press('OK')
player.press('クリア')

local number = room.take_over()
room.type(('%05d'):format((tonumber(number) + 1) % 100000))
player.press('参加')
player.wait_text('参加できませんでした', room.WAIT_SECONDS)
player.press('OK')
player.press('クリア')

room.type(number)
player.press('参加')
player.wait_text('だすキャラクターを選んでください', room.WAIT_SECONDS)
player.wait(1)
player.photo('multi_room_guest')
-- The host asks whether to start without this player, who then gets ready.
room.await('asked')
player.press('準備OK')
assert(room.fight(), 'the results showed no follow rows')
player.expect_no_warnings()
