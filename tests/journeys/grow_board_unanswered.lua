-- Cells of the growth board opened while the server's answers are lost: the board shows them at once, but what the
-- server has told of the player changes only once an answer comes; the opening is sent again until one does, and the
-- server charges it once.
local board = require('board')
local home = require('home')
local player = require('player')

local SPHERE_GOLD, PATH, DROPS = 300, '/api/character/sphere', 5
local ORBS = { 1, 2, 3, 4, 5 }

local function gold_of(state) return tonumber(state:match('"gold":(%d+)')) end
local function spheres_of(state) return tonumber(state:match('"spheres":(%d+)')) end

faulty_link()
home.reach()
post('/api/debug/change_gold', '{"amount":100000}')
for _, orb in ipairs(ORBS) do post('/api/debug/add_item', ('{"material_id":%d,"material_type":7,"count":50}'):format(orb)) end
restart()
home.reach()
local told = user()
assert(gold_of(stored()) == gold_of(told) and spheres_of(told) == 0, 'the player did not start as stored')

board.open()
local third = board.cells()[3]
tap(third.x, third.y)
player.wait_text('成長ボード解放')
player.wait(0.5)
for _ = 1, DROPS do fault(PATH, 'drop') end
player.press('SphereRelease')
-- While the answers are lost, the board shows the cells open and the told state stands; after a few failures the game
-- asks the player whether to try again.
local shown = false
player.wait_until('every lost answer', function()
    shown = shown or player.sees('(+')
    assert(user() == told, 'an unanswered opening was told: ' .. user())
    local retry = player.find_button('リトライ')
    if retry then tap(retry.x, retry.y) end
    return pending(PATH) == 0
end, 60)
assert(seen(PATH) >= DROPS, 'the opening was not sent again')
player.wait_until('the answer', function() return user() ~= told end, 60)
assert(shown or player.sees('(+'), 'the board did not show the opening')
local now_told, now_stored = user(), stored()
assert(gold_of(now_told) == gold_of(told) - SPHERE_GOLD * 3, 'told ' .. now_told)
assert(spheres_of(now_told) == 3, 'told ' .. now_told)
assert(gold_of(now_stored) == gold_of(told) - SPHERE_GOLD * 3 and spheres_of(now_stored) == 3,
    'the server charged the opening more than once: ' .. now_stored)
