-- Both kinds of dungeon: from the banner to the first floor, its rewards, a win that reveals the next floor,
-- and in the old dungeon a retreat that loses ground.
local home = require('home')
local loading = require('loading')
local player = require('player')
local story = require('story')
local training = require('training')

local OLD_DUNGEON, OLD_SECOND_FLOOR = 1, 2002

local function buttons_named(name)
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == name then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.y < b.y end)
    return found
end

local function open_dungeon(index)
    player.wait_button('Banner')
    local banner = buttons_named('Banner')[index]
    tap(banner.x, banner.y)
end

local function expect_open_floors(count, picture)
    story.settle_on('Floor', 4)
    player.photo(picture)
    assert(#buttons_named('Floor') == count, player.describe_screen())
end

local function start_floor(number)
    local floor = buttons_named('Floor')[number]
    tap(floor.x, floor.y)
    player.press('出撃')
    player.wait_scene('battle')
end

home.reach()
post('/api/debug/all_quest_clear', '{}')
training.train_party()
restart()
home.reach()
player.press('クエスト')
home.dismiss_until('Dungeon')
player.press('Dungeon')

for index = 1, 2 do
    open_dungeon(index)
    -- A first visit leads straight to the first floor's confirmation.
    home.dismiss_until('出撃')
    player.press('もどる')
    player.press('FloorReward')
    player.wait_text('初回クリア報酬')
    player.press('とじる')
    expect_open_floors(1, 'dungeon' .. index)
    assert(not player.sees('第2層'))

    start_floor(1)
    story.switch_to_auto()
    loading.home_from_battle('the way back to the floors', { '第1層' }, function() return player.find_button('Floor') end)
    expect_open_floors(2, 'dungeon_won' .. index)
    player.press('Back')
end

-- Back on the quest top, the dungeon's banner shows the wait for the next torch inside itself, clear of the arena's
-- banner below it.
player.press('Back')
player.wait_button('Arena')
player.wait_until('the wait for the next torch', function() return boxes('TorchWait')[1] end)
local wait, banner = boxes('TorchWait')[1], boxes('Dungeon')[1]
player.photo('dungeon_torch_wait')
assert(wait.top >= banner.top and wait.bottom <= banner.bottom and not player.overlaps('TorchWait', 'Arena'),
    ('the wait for the next torch (%.0f to %.0f) is not inside the dungeon banner (%.0f to %.0f)\n%s'):format(
        wait.top, wait.bottom, banner.top, banner.bottom, player.describe_screen()))
player.press('Dungeon')

-- Giving up on the third floor leads back to the first, so the second has to be won again.
post('/api/debug/clear_event_quest', ('{"quest_id":%d}'):format(OLD_SECOND_FLOOR))
open_dungeon(OLD_DUNGEON)
expect_open_floors(3, 'dungeon_deep')
start_floor(3)
story.settle_on('AutoBattle', 8)
player.press('MenuButton')
player.press('リタイア')
player.press('はい')
player.wait_scene('home')
expect_open_floors(2, 'dungeon_fallen_back')
player.expect_no_warnings()
