-- Every wait on the way into a quest and back to the map shows either a screen that the player knows or the loading
-- sign. A frame of the way in which neither is drawn is blank; on a busy device each such frame can last long, so no
-- more than a few may follow each other. The way in runs from 出撃 to the arena's first frame; the way home from the
-- last result panel to the area's quest list.
local home = require('home')
local loading = require('loading')
local player = require('player')
local story = require('story')

home.reach()
story.open_map()
local row = player.wait_button('Quest')
tap(row.x, row.y)
player.wait_button('出撃')
player.photo('loading_sign_party')
player.press('出撃')
-- The arena is there once the battle has left the steps that load it behind the curtain.
local LOADING_STEPS = { Curtain = true, QuestStart = true, QuestTitleDemo = true, Resume = true, StageInit = true,
    CorrectPosition = true, StageSync = true, StageInit2 = true }
local function arena_shown()
    local step = (battle() or ''):match("^stage in '([^']+)'")
    return step ~= nil and not LOADING_STEPS[step]
end
local way_in = loading.follow('the way into the quest', function(shown) return loading.shows_any(shown, { '出撃' }) end,
    arena_shown)
story.switch_to_auto()
player.wait_button('ResultTap', 1200)
local way_home = loading.home_from_battle('the way home', { '難易度', 'ワールド' }, function() return player.sees('難易度') end)
player.photo('loading_sign_map')
print(('longest blank runs: %d frames on the way in, %d on the way home'):format(way_in, way_home))
player.expect_no_warnings()
