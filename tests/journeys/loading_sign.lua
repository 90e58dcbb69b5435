-- Every wait on the way into a quest and back to the map shows either a screen that the player knows or the loading
-- sign. A frame of the way in which neither is drawn is blank; on a busy device each such frame can last long, so no
-- more than a few may follow each other. The way in runs from 出撃 to the quest's opening story; the way home from the
-- last result panel to the area's quest list, which the server answers slowly. The map's names stand under its dark
-- cover while it waits for that answer, so the map counts as shown only once the cover has gone.
local home = require('home')
local loading = require('loading')
local player = require('player')
local story = require('story')

faulty_link()
home.reach()
story.open_map()
local row = player.wait_button('Quest')
tap(row.x, row.y)
player.wait_button('出撃')
player.photo('loading_sign_party')
player.press('出撃')
-- The arena is there once the battle has left the steps that load it behind the curtain, and the panel that hides it
-- has slid far enough for its edge to come into sight, some fourteen frames into its slide. The quest opens with its
-- story, whose cover stands opaque while the story loads and pauses: the way in ends as the story shows.
local LOADING_STEPS = { Curtain = true, QuestStart = true, QuestTitleDemo = true, Resume = true, StageInit = true,
    CorrectPosition = true, StageSync = true, StageInit2 = true }
local EDGE_IN_SIGHT_AFTER = 14
local sliding = 0
local function stage_step() return (battle() or ''):match("^stage in '([^']+)'") end
local function arena_shown()
    local step = stage_step()
    return step ~= nil and not LOADING_STEPS[step] and sliding >= EDGE_IN_SIGHT_AFTER
        and step ~= 'MessageDemo_QuestStart_1'
end
local way_in = loading.follow('the way into the quest', function(shown)
    return loading.shows_any(shown, { '出撃' }) or arena_shown()
end, function() return player.sees('スキップ') end, function()
    local step = stage_step()
    if step == 'WipeIn_QuestStart' or sliding >= EDGE_IN_SIGHT_AFTER then sliding = sliding + 1 end
end)
player.photo('loading_sign_story')
story.switch_to_auto()
player.wait_button('ResultTap', 1200)
fault('/api/quest/list', 'late')
local function map_uncovered(shown)
    return loading.shows_any(shown, { 'ワールド' }) and #boxes('QuestMapCover') == 0
end
local over_dock = 0
local way_home = loading.home_from_battle('the way home', { '難易度' }, function() return player.sees('難易度') end,
    function()
        if loading.expect_sign_clear_of_dock() then over_dock = over_dock + 1 end
    end, map_uncovered)
assert(over_dock > 0, 'the way home never showed the loading sign with the dock')
player.photo('loading_sign_map')
print(('longest blank runs: %d frames on the way in, %d on the way home'):format(way_in, way_home))
player.expect_no_warnings()
