-- A dungeon's first floor, won and then retreated from, with spoilt, lost and late answers to each of its requests;
-- the floor is paid once, and the game knows what the server stored.
local faults = require('faults')
local home = require('home')
local player = require('player')
local story = require('story')
local training = require('training')

local F, B = faults.FAILING, faults.BROKEN

local function gold_stored() return tonumber(stored():match('"gold":(%d+)')) end
local function stamina_stored() return tonumber(stored():match('"stamina":(%d+)')) end

-- The gold that the results show as gained, once it has stood still for a second.
local function gold_gained_shown()
    local last, since
    return player.wait_until('the gold gained', function()
        local shown = texts()
        local gained
        for index, text in ipairs(shown) do
            if text == 'ゴールド' and shown[index + 1] then gained = tonumber((shown[index + 1]:gsub(',', ''))) end
        end
        if gained ~= last then last, since = gained, now() end
        return gained and now() - since >= 1 and gained
    end, 60)
end

faulty_link()
home.reach()
post('/api/debug/all_quest_clear', '{}')
-- The floors are for a trained party, and this one must be won for its answers to be spoilt.
training.train_party()
restart()
home.reach()
local tried = {}
for _, path in ipairs(link_paths()) do tried[#tried + 1] = path end

player.press('クエスト')
home.dismiss_until('Dungeon')
for _, row in ipairs({
    { '/api/friend/list', B },
    { '/api/eventquest/world_list', B },
    { '/api/eventquest/area_list', B },
    { '/api/eventquest/list', B, { 'stale' } },
    { '/api/quest/recommend', B },
    { '/api/eventquest/start', F, { 'late' } },
    { '/api/eventquest/finish', F, { 'late' } },
    { '/api/home/each_time_home', B },
    { '/api/dungeon/list', B, { 'stale' } },
}) do
    faults.arm(row[1], row[2], row[3] or {})
    tried[#tried + 1] = row[1]
end
player.press('Dungeon')
player.wait_button('Banner')
player.press('Banner')
home.dismiss_until('出撃')
local gold_before = gold_stored()
local stamina_before = stamina_stored()
player.press('出撃')
player.wait_scene('battle')
local gained
story.fight(function() gained = gold_gained_shown() end)
faults.expect_spent()
-- However often its start was sent, the floor took its stamina once.
assert(stamina_stored() == stamina_before - 1,
    ('the floor cost 1 stamina, but the server went from %d to %d'):format(stamina_before, stamina_stored()))
-- However often its finish was sent, the floor paid what its results showed, once.
assert(gained > 0, 'the won floor showed no gold gained')
assert(gold_stored() == gold_before + gained,
    ('the floor showed %d gold gained, but the server went from %d to %d'):format(gained, gold_before, gold_stored()))

-- A retreat from the next floor.
story.settle_on('Floor', 4)
faults.arm('/api/eventquest/start', F)
faults.arm('/api/eventquest/lose_quest', F)
tried[#tried + 1] = '/api/eventquest/lose_quest'
local floors = {}
for _, button in ipairs(buttons()) do
    if button.name == 'Floor' then floors[#floors + 1] = button end
end
table.sort(floors, function(a, b) return a.y < b.y end)
tap(floors[2].x, floors[2].y)
player.press('出撃')
player.wait_scene('battle')
story.settle_on('AutoBattle', 8)
player.press('MenuButton')
player.press('リタイア')
player.press('はい')
player.wait_scene('home')
faults.expect_spent()
faults.expect_every_path_tried(tried)
print(('%d lost connections were retried'):format(faults.dialogs))
player.expect_no_warnings('is failed')
