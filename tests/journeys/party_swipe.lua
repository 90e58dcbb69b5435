-- A second complete party, then a quick stroke across the party screen's 3D view turns to the other party and back.
local player = require('player')
local home = require('home')

local function cards_between(top, bottom)
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'Button' and button.y > top and button.y < bottom then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.y < b.y - 50 or (math.abs(a.y - b.y) <= 50 and a.x < b.x) end)
    return found
end

local function current_party() return post('/api/home/home', '{}'):match('"party_number":(%d+)') end

home.reach()
player.press('OnParty')
home.dismiss_until('PartyEdit')
assert(not player.sees('パーティ 1'), 'the ring shows with a single complete party')

-- Party 2 gets four members and is shown at OK, so it becomes the current party.
player.press('PartyEdit')
player.press('とじる')
player.wait_button('EditOk')
player.wait(1)
drag(800, 320, 200, 320, 10)
player.wait(1)
for index = 1, 4 do
    local pick, slot = cards_between(750, 1400)[index], cards_between(160, 480)[index]
    tap(pick.x, pick.y)
    tap(slot.x, slot.y)
end
player.press('EditOk')
player.wait_button('PartyEdit')
player.wait(2)
assert(player.sees('パーティ 2'), 'the ring does not show the new party')
player.photo('party_swipe_before')

-- A quick stroke over the 3D view turns the ring, and the party follows it.
-- Each frame of a quick stroke turns one page, so a short one turns one.
drag(300, 900, 700, 900, 2)
player.wait(2)
player.photo('party_swipe_after')
assert(player.sees('パーティ 1'), 'the stroke did not turn to the other party')
player.wait_until('the switch', function() return current_party() == '1' end)

-- The ring is also turned by a drag on it, back to party 2.
drag(800, 480, 300, 480, 10)
player.wait(2)
player.wait_until('the switch back', function() return current_party() == '2' end)
player.expect_no_warnings()
