-- The party editor's list with a full page of characters: the page count under it stands clear of every card.
local player = require('player')
local home = require('home')
local parties = require('parties')

home.reach()
post('/api/debug/add_all_character', '{}')
restart()
home.reach()
player.press('OnParty')
home.dismiss_until('PartyEdit')
parties.open_editor()
player.photo('party_edit_page')

local count = assert(boxes('PageCurrent')[1], 'no page count')
local cards = 0
for _, card in ipairs(boxes('Button')) do
    cards = cards + 1
    local is_over = card.left < count.right and count.left < card.right and card.top < count.bottom and count.top < card.bottom
    assert(not is_over, ('a card ends at %d, the page count starts at %d'):format(card.bottom, count.top))
end
assert(cards >= 8, 'the page is not full')
player.expect_no_warnings()
