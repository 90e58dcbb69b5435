-- Every wait on the way into a quest and back to the map shows either a screen that the player knows or the loading
-- sign. A frame of the way in which neither is drawn is blank; on a busy device each such frame can last long, so no
-- more than a few may follow each other. The way in runs from 出撃 through the quest's opening story to its arena; the
-- way home from the last result panel to the area's quest list, which the server answers slowly. The map's names stand
-- under its dark cover while it waits for that answer, so the map counts as shown only once the cover has gone.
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
-- The quest opens with its story, which comes up before the arena is first uncovered; after it the arena is uncovered
-- once, with the sign over the panel until then. The party screen fades out before the sign comes: never both at once.
local way_in, told = loading.into_quest('the way into the quest', function(shown)
    return loading.shows_any(shown, { '出撃' })
end, function()
    if scene() == 'home' then loading.expect_sign_not_over('the way into the quest', { 'QuestMenuDecideButton', 'Button' }) end
end)
assert(told, 'the quest opened without its story')
story.switch_to_auto()
player.wait_button('ResultTap', 1200)
fault('/api/quest/list', 'late')
local function map_uncovered(shown)
    return loading.shows_any(shown, { 'ワールド' }) and #boxes('QuestMapCover') == 0
end
local over_dock = 0
local way_home = loading.home_from_battle('the way home', { '難易度' }, function() return player.sees('難易度') end,
    function()
        -- The result's last panel goes before the sign comes.
        if scene() == 'battle' then loading.expect_sign_not_over('the way home', { 'ResultOk' }) end
        if loading.expect_sign_clear_of_dock() then over_dock = over_dock + 1 end
    end, map_uncovered)
assert(over_dock > 0, 'the way home never showed the loading sign with the dock')
player.photo('loading_sign_map')
print(('longest blank runs: %d frames on the way in, %d on the way home'):format(way_in, way_home))
player.expect_no_warnings()
