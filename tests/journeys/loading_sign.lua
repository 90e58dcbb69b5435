-- Every wait on the way into a quest and back to the map shows either a screen that the player knows or the loading
-- sign. A frame of the way in which neither is drawn is blank; on a busy device each such frame can last long, so no
-- more than a few may follow each other. The way in runs from 出撃 to the arena's first frame; the way home from the
-- last result panel to the area's quest list.
local home = require('home')
local player = require('player')
local story = require('story')

-- Longest run of blank frames allowed: a fade's last frames, well under a fifth of a second.
local MOST_BLANK_FRAMES = 5
local SIGNS = { 'Now Loading', 'ヒント' }

local function shows_any(shown, pieces)
    for _, text in ipairs(shown) do
        for _, piece in ipairs(pieces) do
            if text:find(piece, 1, true) then return true end
        end
    end
    return false
end

-- Runs frames until `arrived` holds, `step` running before each; fails if more than MOST_BLANK_FRAMES frames in a row
-- show no sign while `known` answers false. Answers the longest run.
local function follow_the_way(what, known, arrived, step)
    local run, longest, frame, deadline = 0, 0, 0, now() + 120
    while not arrived() do
        assert(now() < deadline, what .. ' never arrived\n' .. player.describe_screen())
        local shown = texts()
        if shows_any(shown, SIGNS) or known(shown) then
            run = 0
        else
            run = run + 1
            longest = math.max(longest, run)
            if run > MOST_BLANK_FRAMES then
                player.photo('loading_sign_blank')
                error(('%s: %d frames in a row with neither a screen nor the loading sign, from frame %d\n%s'):format(
                    what, run, frame - run + 1, player.describe_screen()))
            end
        end
        if step then step(frame) end
        frames(1)
        frame = frame + 1
    end
    return longest
end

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
local way_in = follow_the_way('the way into the quest', function(shown) return shows_any(shown, { '出撃' }) end,
    arena_shown)
story.switch_to_auto()
player.wait_button('ResultTap', 1200)
-- The results count until their TAP line goes, or while one of their buttons takes a tap: the cover that fades the
-- battle out lies over texts that still count as shown.
local RESULT_BUTTONS = { 'ResultTap', 'ResultOk', 'OK', 'すべて選択' }
local function results_shown(shown)
    for _, name in ipairs(RESULT_BUTTONS) do
        if player.find_button(name) then return true end
    end
    return shows_any(shown, { 'TAP' })
end
local way_home = follow_the_way('the way home', results_shown, function() return player.sees('難易度') end,
    function(frame)
        if frame % 10 == 0 and scene() == 'battle' then story.pass_on() end
    end)
player.photo('loading_sign_map')
print(('longest blank runs: %d frames on the way in, %d on the way home'):format(way_in, way_home))
player.expect_no_warnings()
