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

-- On the party screen: opens the editor, past the word of help that its first opening brings, and lets it settle.
function parties.open_editor()
    player.press('PartyEdit')
    player.press('とじる')
    player.wait_button('EditOk')
    player.wait(1)
end

function parties.current() return post('/api/home/home', '{}'):match('"party_number":(%d+)') end

-- The ids of the first party's members, by position, as the server keeps them.
function parties.first()
    local party = {}
    local slots = '"character_player_character_id":"([^"]+)","number":(%d+),"position":(%d+)'
    for id, number, position in post('/api/party/list', '{}'):gmatch(slots) do
        if number == '1' then party[tonumber(position)] = id end
    end
    assert(#party == 4, ('the first party has %d members'):format(#party))
    return party
end

-- Behind the game's back: the first party takes these members, by position. The game learns of it on its next start.
function parties.set_first(ids)
    local members = {}
    for position, id in ipairs(ids) do
        members[position] = ('{"character_player_character_id":"%s","number":1,"position":%d}'):format(id, position)
    end
    post('/api/debug/set_party', ('{"party_number":1,"member":[%s]}'):format(table.concat(members, ',')))
end

-- The id of the player's last character of this kind: in the home's answer, a character's id comes just before its
-- kind.
function parties.own(character_id)
    local answer, found = post('/api/home/home', '{}'), nil
    local kind_at = assert(answer:find('"character_id":' .. character_id .. ',', 1, true), 'the player has no character ' .. character_id)
    for from, id in answer:gmatch('()"id":"([^"]+)","character":') do
        if from < kind_at then found = id end
    end
    assert(found, 'no id before character ' .. character_id)
    return found
end

-- On the party screen: gives party 2 four members and leaves it shown, so that it becomes the current party.
function parties.complete_second()
    parties.open_editor()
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

-- On a quest confirmation: checks that the party and the buttons stand where the kind of quest puts them, with the
-- support list ('list') or the boost items ('items') between them, or nothing at all ('none').
function parties.check_confirmation(between)
    local back = player.wait_button('もどる')
    local title = boxes('PartyTitle')[1]
    local pages_bottom = title.top + 420
    assert(back.y > pages_bottom, 'the buttons stand over the party')
    if between == 'list' then
        assert(back.y > 1700, 'the buttons have left the foot of the screen, over the support list')
    elseif between == 'items' then
        local toggles = boxes('UseItem')
        assert(#toggles == 3, 'the boost items are not shown')
        for _, toggle in ipairs(toggles) do
            assert(toggle.top > pages_bottom and toggle.bottom < back.y - 65, 'a boost item overlaps the party or the buttons')
        end
        assert(back.y - toggles[#toggles].bottom < 250, 'an empty band parts the boost items from the buttons')
    else
        assert(back.y - pages_bottom < 200, 'an empty band parts the party from the buttons')
        assert(title.top > 500, 'the party keeps the place of a support list that is not there')
    end
end

return parties
