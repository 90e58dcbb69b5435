-- A second complete party, then a quick stroke across the party screen's 3D view turns to the other party and back.
local player = require('player')
local home = require('home')
local parties = require('parties')

home.reach()
player.press('OnParty')
home.dismiss_until('PartyEdit')
assert(not player.sees('パーティ 1'), 'the ring shows with a single complete party')

-- Party 2 gets four members and is shown at OK, so it becomes the current party.
parties.complete_second()
assert(player.sees('パーティ 2'), 'the ring does not show the new party')
player.photo('party_swipe_before')

-- A quick stroke over the 3D view turns the ring, and the party follows it.
-- Each frame of a quick stroke turns one page, so a short one turns one.
drag(300, 900, 700, 900, 2)
player.wait(2)
player.photo('party_swipe_after')
assert(player.sees('パーティ 1'), 'the stroke did not turn to the other party')
player.wait_until('the switch', function() return parties.current() == '1' end)

-- The ring is also turned by a drag on it, back to party 2.
drag(800, 480, 300, 480, 10)
player.wait(2)
player.wait_until('the switch back', function() return parties.current() == '2' end)
player.expect_no_warnings()
