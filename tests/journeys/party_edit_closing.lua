-- The party editor left by its OK and at once swiped across its pages while they slide away: the swipe changes no
-- party, and the game follows no edit that has ended.
local player = require('player')
local home = require('home')

home.reach()
player.press('OnParty')
home.dismiss_until('PartyEdit')
player.press('PartyEdit')
player.press('とじる')
player.wait_button('EditOk')
player.wait(1)
local before = post('/api/party/list', '{}')
player.press('EditOk')
drag(800, 320, 200, 320, 4)
player.wait_button('PartyEdit')
player.wait(1)
assert(post('/api/party/list', '{}') == before, 'the swipe changed the stored parties')
