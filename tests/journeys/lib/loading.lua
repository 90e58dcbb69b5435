-- Every wait on the way into a quest and back to its list shows either a screen that the player knows or the loading
-- sign. A frame in which neither is drawn is blank; on a busy device each such frame can last long, so no more than a
-- few may follow each other.
local player = require('player')
local story = require('story')
local loading = {}

-- Longest run of blank frames allowed: the last frames of a fade, well under a tenth of a second.
loading.MOST_BLANK_FRAMES = 2
local SIGNS = { 'Now Loading', 'ヒント' }

function loading.shows_any(shown, pieces)
    for _, text in ipairs(shown) do
        for _, piece in ipairs(pieces) do
            if text:find(piece, 1, true) then return true end
        end
    end
    return false
end

-- Runs frames until `arrived` holds, `step` running before each; fails if more than MOST_BLANK_FRAMES frames in a row
-- show no sign while `known` answers false. Answers the longest run.
function loading.follow(what, known, arrived, step)
    local run, longest, frame, deadline = 0, 0, 0, now() + 1200
    while not arrived() do
        assert(now() < deadline, what .. ' never arrived\n' .. player.describe_screen())
        local shown = texts()
        if loading.shows_any(shown, SIGNS) or known(shown) then
            run = 0
        else
            run = run + 1
            longest = math.max(longest, run)
            if run > loading.MOST_BLANK_FRAMES then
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

-- The boss's introduction is a screen that the player knows once the wipe that uncovers it has slid far enough for its
-- panel's edge to come into sight, some fourteen frames into its slide: until then the warning and the boss lie under
-- the panel. The camera shows the boss meanwhile, and the warning fades before the camera is done.
local EDGE_IN_SIGHT_AFTER = 14
local STAGE_LOADING_STEPS = { Curtain = true, QuestStart = true, QuestTitleDemo = true, Resume = true, StageInit = true,
    CorrectPosition = true, StageSync = true, StageInit2 = true, MessageDemo_BossDemo_1 = true, BossDemo = true }

local function stage_step() return (battle() or ''):match("^stage in '([^']+)'") end

-- A watch over the way into a stage that may open with its boss's introduction: `shown` tells the warning in sight,
-- `step` runs each frame, and `arrived` holds once the warning is in sight or the stage's loading steps are over.
function loading.boss_watch()
    local sliding, watch = 0, {}
    function watch.shown(shown) return sliding >= EDGE_IN_SIGHT_AFTER and loading.shows_any(shown, { 'WARNING' }) end
    function watch.step() if stage_step() == 'BossDemo' then sliding = sliding + 1 end end
    function watch.arrived()
        local step = stage_step()
        return watch.shown(texts()) or (step ~= nil and not STAGE_LOADING_STEPS[step])
    end
    return watch
end

-- Fails if the loading sign reaches down onto the home's dock, which the waits on the home's own screens leave in
-- view; answers whether both were on show.
function loading.expect_sign_clear_of_dock()
    local dock = boxes('Dock')[1]
    if not dock or not player.sees('Now Loading') then return false end
    for _, name in ipairs({ 'LoadingSign', 'DotText' }) do
        for _, piece in ipairs(boxes(name)) do
            if piece.bottom > dock.top then
                player.photo('loading_sign_on_dock')
                error(('the loading sign reaches down to %.0f, onto the dock that starts at %.0f\n%s'):format(
                    piece.bottom, dock.top, player.describe_screen()))
            end
        end
    end
    return true
end

-- The battle and its results count as shown while the results' TAP line stands or one of their buttons takes a tap:
-- the cover that fades the battle out lies over texts that still count as shown.
local RESULT_BUTTONS = { 'ResultTap', 'ResultOk', 'OK', 'すべて選択', 'AutoBattle', 'MenuButton' }
local function battle_or_results_shown(shown)
    if scene() == 'battle' and not player.find_button('ResultTap') and not loading.shows_any(shown, { 'TAP' }) then
        local step = (battle() or ''):match("^stage in '([^']+)'")
        if step then return true end
    end
    for _, name in ipairs(RESULT_BUTTONS) do
        if player.find_button(name) then return true end
    end
    return loading.shows_any(shown, { 'TAP' })
end

-- From a battle under way: through its results, passing them on, until `arrived` holds back at the quest's list.
-- A frame that shows one of the `list` texts shows the list, even before its buttons take taps. `look`, if given, runs
-- every frame; while it answers true the results are not passed on. `shows`, if given, tells of the shown texts
-- whether they make a screen that the player sees, for a list whose texts also stand under a cover. Answers the
-- longest run of blank frames.
function loading.home_from_battle(what, list, arrived, look, shows)
    local function known(shown)
        return battle_or_results_shown(shown) or loading.shows_any(shown, list) or (shows ~= nil and shows(shown))
    end
    return loading.follow(what, known, arrived, function(frame)
        if look and look() then return end
        if frame % 10 == 0 and scene() == 'battle' then story.pass_on() end
    end)
end

return loading
