-- The sudden multiplayer guest: a new player who takes the title's invited road, joins the host's room by its
-- number, plays the battle and gets the bonus of a first clear; the title then no longer offers the road.
local first_start = require('first_start')
local player = require('player')
local room = require('room')

local ROAD = '友達に招待された人はこちらから'

first_start.reach_title()
player.wait_button(ROAD)
player.wait(1)
player.photo('sudden_title')
player.press(ROAD)
player.wait_until('the title to end', function()
    for _, answer in ipairs { '同意する', 'ダウンロード' } do
        if player.find_button(answer) then
            player.press(answer)
            player.wait(0.5)
        end
    end
    return scene() ~= 'launch'
end)
player.wait_scene('suddenmultientry', room.WAIT_SECONDS)
player.wait_text('友達から届いた部屋番号', room.WAIT_SECONDS)
player.press('OK')
room.type('123456')
player.wait_text('12345')
player.photo('sudden_keypad')
player.press('クリア')
room.type('12')
player.press('参加')
player.wait_text('5桁の部屋番号を')
player.press('OK')
player.press('クリア')

room.type(room.take_over())
player.press('参加')
player.wait_text('ホストの出発を待っています', room.WAIT_SECONDS)
-- Until the tutorial asks for a name, other players see the newcomer under a Japanese one.
local signed_up = post('/api/home/home', '{}')
assert(signed_up:find('"name":"新米冒険者"', 1, true), 'the new player has no name of their own: ' .. signed_up:sub(1, 300))
player.wait(1)
player.photo('sudden_room_guest')

player.wait_scene('battle', room.WAIT_SECONDS)
require('story').switch_to_auto()
room.leave_battle()
player.wait_scene('suddenmultientry', room.WAIT_SECONDS)
player.wait_text('参加ボーナス', room.WAIT_SECONDS)
player.wait(1)
player.photo('sudden_guest_bonus')
player.press('OK')
player.wait_text('遊んでくれてありがとう')
player.press('OK')
first_start.reach_title()
player.wait(2)
assert(not player.find_button(ROAD), 'the title still offers the invited road after its battle')
player.expect_no_warnings()
