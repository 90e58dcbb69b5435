-- The player's parties, as the party screen makes them.
local player = require('player')
local parties = {}

-- The cards on screen between two heights, in reading order.
function parties.cards_between(top, bottom)
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'Button' and button.y > top and button.y < bottom then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.y < b.y - 50 or (math.abs(a.y - b.y) <= 50 and a.x < b.x) end)
    return found
end

function parties.current() return post('/api/home/home', '{}'):match('"party_number":(%d+)') end

-- On the party screen: gives party 2 four members and leaves it shown, so that it becomes the current party.
function parties.complete_second()
    player.press('PartyEdit')
    player.press('とじる')
    player.wait_button('EditOk')
    player.wait(1)
    drag(800, 320, 200, 320, 10)
    player.wait(1)
    for index = 1, 4 do
        local pick, slot = parties.cards_between(750, 1400)[index], parties.cards_between(160, 480)[index]
        tap(pick.x, pick.y)
        tap(slot.x, slot.y)
    end
    player.press('EditOk')
    player.wait_button('PartyEdit')
    player.wait(2)
end

return parties
