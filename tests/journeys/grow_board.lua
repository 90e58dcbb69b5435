-- The growth board from the character menu: a tap three cells ahead opens all three for their summed price, the card
-- counts the statistics up, the server agrees after a restart, and the board is left by its back button and by the
-- back key.
local board = require('board')
local home = require('home')
local player = require('player')

local SPHERE_GOLD = 300 -- each cell of the first tier
local ORBS = { 1, 2, 3, 4, 5 }

local function stored_gold() return tonumber(post('/api/home/home', '{}'):match('"gold":(%d+)')) end

-- The board of the party's front member, as the server keeps it.
local function stored_board()
    local id = post('/api/party/list', '{}'):match('"character_player_character_id":"([^"]+)"')
    local home_answer = post('/api/home/home', '{}')
    local at = home_answer:find('"id":"' .. id .. '"', 1, true)
    return home_answer:match('"sphere":{[^}]-"sphere_status":"(%d+)"', at)
end

home.reach()
post('/api/debug/change_gold', '{"amount":100000}')
for _, orb in ipairs(ORBS) do post('/api/debug/add_item', ('{"material_id":%d,"material_type":7,"count":50}'):format(orb)) end
restart()
home.reach()
assert(stored_board():sub(1, 3) == '000', 'the board was open already')

-- The first visit brings a word of help.
board.enter()
player.press('とじる')
player.wait_until('the board', function() return #board.cells() >= 12 end)
player.wait(1)
player.photo('grow_board')

-- The third cell of the first column lists and prices the whole way to it.
local gold = stored_gold()
local third = board.cells()[3]
tap(third.x, third.y)
player.wait_text('成長ボード解放')
player.wait_text(tostring(SPHERE_GOLD * 3))
player.wait(0.5)
player.photo('grow_board_dialog')
player.press('SphereRelease')
player.wait_until('the statistics to rise', function() return player.sees('(+') end, 10)
player.photo('grow_board_opened')
player.wait(3)
player.photo('grow_board_after')

-- A tap on an open cell shows it without the release button.
local first = board.cells()[1]
tap(first.x, first.y)
player.wait_text('成長ボード解放')
player.wait(0.5)
assert(not player.find_button('SphereRelease'), 'an open cell offered to open again')
back()
player.wait(1)

-- The server took the summed price once and opened the three cells.
player.wait(2)
assert(stored_gold() == gold - SPHERE_GOLD * 3, ('the server charged %d'):format(gold - stored_gold()))
assert(stored_board():sub(1, 4) == '1110', 'the server opened ' .. stored_board():sub(1, 12))

-- Left by the back key, then after a restart by the back button; the board is as it was.
back()
player.wait_button('DetailBack')
player.wait(1)
restart()
home.reach()
board.open()
assert(stored_board():sub(1, 4) == '1110')
player.press('SphereBack')
player.wait_button('DetailBack')
player.press('DetailBack')

player.expect_no_warnings()
