-- The multiplayer tab without a partner. The room-number screen shows the player's complete parties as pages that wrap
-- round: it opens on the current party, an arrow or a swipe turns to the next, and going back keeps the current party;
-- a single party has no arrows.
-- The co-op world's quest list opens the world's page of information.
local home = require('home')
local parties = require('parties')
local player = require('player')
local room = require('room')

local function open_keypad()
    player.press('部屋に参加する')
    player.press('部屋番号で参加')
end

room.open_tab()
open_keypad()
player.wait_text('パーティ1')
assert(not player.find_button('NextParty'), 'a single party can be turned')
player.press('Back')
player.wait_button('部屋を作る')

player.press('OnParty')
home.dismiss_until('PartyEdit')
parties.complete_second()
player.press('マルチ')
home.dismiss_until('部屋を作る')
open_keypad()
player.wait_text('パーティ2')
player.wait(1)
player.photo('multi_keypad_parties')

player.press('NextParty')
player.wait_text('パーティ1')
-- Past the last page the pages wrap round to the first.
player.press('NextParty')
player.wait_text('パーティ2')
drag(700, 700, 300, 700, 8)
player.wait_text('パーティ1')
player.wait(1)
player.photo('multi_keypad_parties_turned')

room.type('123')
player.wait_text('123')
back()
player.wait_button('部屋を作る')
assert(parties.current() == '2', 'leaving the room-number screen changed the current party')

player.press('部屋を作る')
player.press('Banner')
player.wait_text('クエストを選ぶ')
player.wait(0.5)
player.photo('multi_quests_with_info')
player.press('EventDetail')
player.wait_text('最大4人で1つのバトルに挑む')
player.wait(1)
player.photo('multi_world_info')
assert(player.sees('みんなで討伐について'), 'the page has not the world\'s title')
back()
player.wait_until('the page to close', function() return not player.sees('最大4人で1つのバトルに挑む') end)
player.wait_button('Quest')
player.expect_no_warnings()
