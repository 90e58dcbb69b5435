-- The party editor left while its pages slide away: a swipe across them, a swap of two members and a press of its OK
-- change no party, and the game follows no edit that has ended. First left unchanged by its OK, then changed and
-- dropped from the question that its back button asks.
local player = require('player')
local home = require('home')
local parties = require('parties')

local function stored() return post('/api/party/list', '{}') end

home.reach()
player.press('OnParty')
home.dismiss_until('PartyEdit')
parties.open_editor()
local before = stored()
local slots = parties.cards_between(160, 480)
player.press('EditOk')
-- Two members swapped on the sliding page: the edit that they would change has ended.
tap(slots[1].x, slots[1].y)
tap(slots[2].x, slots[2].y)
drag(800, 320, 200, 320, 4)
player.wait_button('PartyEdit')
player.wait(1)
assert(stored() == before, 'the swipe changed the stored parties')

player.press('PartyEdit')
player.wait_button('EditOk')
player.wait(1)
drag(800, 320, 200, 320, 10)
player.wait(1)
player.press('EditBack')
local yes = player.wait_button('はい')
tap(yes.x, yes.y)
-- The question's dialog goes before the editor has slid away, whose OK is then in reach for a moment.
local ok
for _ = 1, 60 do
    ok = player.find_button('EditOk')
    if ok then break end
    frames(1)
end
assert(ok, 'the OK was never in reach after the question')
tap(ok.x, ok.y)
player.wait_button('PartyEdit')
player.wait(1)
assert(stored() == before, 'the dropped edit changed the stored parties')
