-- The second world's boss beaten: the map shows the cleared quest, the world's clear and the move to the third world.
-- The guide to strong foes opens once, when those news are over, and closing it is the end of it.
local home = require('home')
local player = require('player')
local story = require('story')

local GUIDE = '強敵にそなえて'
local LAST_BEFORE_BOSS = 23

home.reach()
for quest_id = 1, LAST_BEFORE_BOSS do post('/api/debug/clear_quest', ('{"quest_id":%d}'):format(quest_id)) end
require('training').train_party()
restart()
home.reach()
story.open_map()
story.await_newest_list()
assert(player.sees('ワールド2'), 'the map is not on the second world\n' .. player.describe_screen())
story.start_newest()
story.switch_to_auto()

-- Each showing of the guide is counted once; it is read for a while, as a player would, and then closed. While it is
-- up the map stays on one world: the guide comes after the map's news, not over the world window or the move.
local READING_SECONDS = 3

local showings, shown_since, shown_over = 0, nil, nil
local function world_shown()
    if player.sees('ワールド選択') then return 'the world window' end
    return player.sees('ワールド3') and 'ワールド3' or player.sees('ワールド2') and 'ワールド2' or nil
end
local function watch_guide()
    if not player.sees(GUIDE) then
        shown_since, shown_over = nil, nil
        return false
    end
    if not shown_since then
        showings, shown_since, shown_over = showings + 1, now(), world_shown()
        player.photo('second_world_boss_guide_' .. showings)
    end
    assert(world_shown() == shown_over, ('the guide opened over %s stood over %s\n%s'):format(
        tostring(shown_over), tostring(world_shown()), player.describe_screen()))
    local close = player.find_button('TutorialClose')
    if close and now() - shown_since > READING_SECONDS then tap(close.x, close.y) end
    return true
end

story.home_from_battle(watch_guide, 1500)
local calm_since
player.wait_until('the third world to settle', function()
    if not watch_guide() then story.pass_on() end
    frames(5)
    local settled = player.sees('ワールド3') and story.quest_row() and not shown_since
    calm_since = settled and (calm_since or now()) or nil
    return calm_since and now() - calm_since > 6
end, 180)
player.photo('second_world_boss_guide_third_world')
assert(showings == 1, ('the guide to strong foes came up %d times'):format(showings))
player.expect_no_warnings()
