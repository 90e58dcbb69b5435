-- The host of a quest that admits only some jobs: two of its party may not go, which a shared room allows. Its room
-- marks them and seats the others; a guest whose party breaks the rule is turned away before it takes a seat, and the
-- same guest with a party that keeps it fights the battle with the host.
local player = require('player')
local room = require('room')

local SHAFT = '坑道の主'

local function expect_marks(when)
    local marks = room.turned_away_marks()
    assert(marks == 2, ('%s, %d cards are marked as turned away, not the mage\'s and the priest\'s\n%s'):format(when,
        marks, player.describe_screen()))
end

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
