-- A board that teaches, by taps: Finn's first tier ends in a skill of his job and his premium cell before evolving
-- in an ability. Each cell is named for its lesson, its window shows it, and opening it presents it in the list of
-- what he knows, which a tap or the back key closes; the server keeps both.
local board = require('board')
local home = require('home')
local player = require('player')

local FINN = 11
local ORBS = { 1, 2, 3, 4, 5 }

-- The id of the player's own Finn, as the server keeps him.
local function finn()
    local answer = post('/api/home/home', '{}')
    local at = assert(answer:find('"character_id":' .. FINN .. ',', 1, true), 'the player has no Finn')
    local found
    for from, id in answer:gmatch('()"id":"([^"]+)","character":') do
        if from < at then found = id end
    end
    return assert(found), answer
end

-- What the server keeps of him: his skills and abilities as their ids.
local function kept(id)
    local _, answer = finn()
    local from = answer:find('"id":"' .. id .. '"', 1, true)
    local skills = answer:match('"skill":(%b[])', from)
    local abilities = answer:match('"ability":(%b[])', from)
    return skills, abilities
end

-- The list's window fits what it lists: the row just learnt shows inside it, close above its foot.
local function expect_snug_list()
    local windows, rows = boxes('LearntWindow'), boxes('LearntRow')
    assert(#windows == 1 and #rows == 1, ('the list shows %d windows and %d new rows'):format(#windows, #rows))
    local window, row = windows[1], rows[1]
    assert(row.top > window.top and row.bottom < window.bottom, 'the new row lies outside the window')
    assert(window.bottom - row.bottom < 100, ('the window runs on %d below its last row'):format(window.bottom - row.bottom))
end

home.reach()
post('/api/debug/add_character', ('{"character_id":%d}'):format(FINN))
post('/api/debug/change_gold', '{"amount":100000}')
for _, orb in ipairs(ORBS) do post('/api/debug/add_item', ('{"material_id":%d,"material_type":7,"count":50}'):format(orb)) end
local id = finn()
post('/api/debug/set_party', ('{"party_number":1,"member":[{"character_player_character_id":"%s","number":1,"position":1}]}'):format(id))
restart()
home.reach()
board.open()
assert(player.sees('イーグルアロー'), 'the skill cell is not named for its skill')
assert(player.sees('獣狩りの心得'), 'the ability cell is not named for its ability')
player.photo('board_lessons')

-- The first tier's last cell opens the whole tier and teaches the skill.
local cells = board.cells()
tap(cells[4].x, cells[4].y)
player.wait_text('習得できるマジック')
player.wait(0.5)
player.photo('board_lessons_skill_dialog')
player.press('SphereRelease')
player.wait_text('習得したマジック', 15)
player.wait(2)
player.photo('board_lessons_skill_learnt')
expect_snug_list()
player.press('LearntList')
player.wait_until('the list to close', function() return not player.sees('習得したマジック') end)

-- The premium cell teaches the ability; the back key closes its list.
player.wait(1)
cells = board.cells()
tap(cells[8].x, cells[8].y)
player.wait_text('習得できるアビリティ')
player.wait(0.5)
player.photo('board_lessons_ability_dialog')
player.press('SphereRelease')
player.wait_text('習得したアビリティ', 15)
player.wait(2)
player.photo('board_lessons_ability_learnt')
expect_snug_list()
back()
player.wait_until('the list to close', function() return not player.sees('習得したアビリティ') end)
player.wait(2)

local skills, abilities = kept(id)
assert(skills:find('"skill_id":60031', 1, true), 'the server did not keep the skill: ' .. skills)
assert(abilities:match('"ability_id":1[,}]'), 'the server did not keep the ability: ' .. abilities)
player.press('SphereBack')
player.wait_button('DetailBack')

player.expect_no_warnings()
