-- The host of a quest that admits only some jobs: a party of which three may not go makes no room, and one of which two
-- may not go does, which a shared room allows. Its room marks them and seats the others; a guest whose party breaks
-- the rule is turned away before it takes a seat, and the same guest with a party that keeps it fights the battle with
-- the host.
local home = require('home')
local parties = require('parties')
local player = require('player')
local room = require('room')

local SHAFT = '坑道の主'
local ARCHER = 11

local function expect_marks(when)
    local marks = room.turned_away_marks()
    assert(marks == 2, ('%s, %d cards are marked as turned away, not the mage\'s and the priest\'s\n%s'):format(when,
        marks, player.describe_screen()))
end

-- With the archer in the swordsman's place, three of the party may not go: the confirmation makes no room for it.
home.reach()
room.tell('host_id', assert(post('/api/home/home', '{}'):match('"player":{[^{}]-"id":"([^"]+)"'), 'no player id'))
local party = parties.first()
parties.set_first({ parties.own(ARCHER), party[2], party[3], party[4] })
restart()
room.open_tab()
room.choose_quest(SHAFT)
player.wait_button('番号で募集')
assert(room.turned_away_marks() == 3, 'the confirmation does not mark the archer, the mage and the priest\n' ..
    player.describe_screen())
player.press('番号で募集')
player.wait_text('条件を満たすメンバーが')
player.wait_text('【出撃可能な職業】')
assert(not room.number(), 'a room was made for a party that the quest turns away\n' .. player.describe_screen())
player.wait(0.5)
player.photo('multi_restricted_host_refused')
player.press('とじる')
player.press('もどる')

parties.set_first(party)
restart()
room.open_tab()
room.choose_quest(SHAFT)
player.wait_button('番号で募集')
player.wait(0.5)
player.photo('multi_restricted_confirmation')
room.recruit_by_number(function()
    -- The mage and the priest wait; the swordsman and the knight take the host's two seats.
    player.wait(1)
    expect_marks('alone')
    player.photo('multi_restricted_room')
end, function()
    -- The guest's first try comes with a party of which only one member may go: it never reaches a seat.
    room.await('turned_away')
end)
expect_marks('with the guest')
player.press('RoomStartBattle')
room.fight()
player.expect_no_warnings()
