-- A guest whose equipment box overflows behind the game's back: the server turns its start down, and the guest reads
-- why in the game's own words rather than a bare connection error. From then on, the menu says so first.
local home = require('home')
local player = require('player')
local room = require('room')

local EQUIPMENT_LIMIT = 500
local ORNAMENT = 901

room.open_tab()
player.press('部屋に参加する')
player.press('部屋番号で参加')
room.type(room.take_over())
player.press('参加')
player.wait_text('だすキャラクターを選んでください', room.WAIT_SECONDS)
for _ = 1, EQUIPMENT_LIMIT do post('/api/debug/add_equipment', ('{"equipment_id":%d}'):format(ORNAMENT)) end
player.press('準備OK')

player.wait_text('装備の所持数が上限を超えています。', room.WAIT_SECONDS)
assert(not player.sees('通信エラー'), player.describe_screen())
player.wait(0.5)
player.photo('multi_refused_guest')
room.await('went_on')
player.press('OK')
-- Back on the multiplayer menu, the player is told that the box is still full before joining the next room.
-- (The refusal's own dialog says the same words as it fades, so its way home marks the warning.)
player.wait_button('ホームへ', room.WAIT_SECONDS)
player.wait(0.5)
assert(player.sees('装備の所持数が上限を超えています。'), player.describe_screen())
player.photo('multi_refused_guest_warned')
player.press('ホームへ')
player.wait_button('マルチ')

-- With the box known to be over its limit, the multiplayer menu tells the player before any room is joined.
restart()
home.reach()
player.press('マルチ')
player.wait_text('装備の所持数が上限を超えています。')
player.wait(0.5)
player.photo('multi_equipment_over')
player.press('ホームへ')
player.expect_no_warnings('/api/eventquest/multistart')
