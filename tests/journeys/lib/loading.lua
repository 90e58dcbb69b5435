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

-- A stage is in sight once the wipe that uncovers it has slid far enough for its panel's edge to come into sight, some
-- fourteen frames into its slide: until then the arena lies under the panel. The boss's introduction wipes its warning
-- into sight the same way; the camera shows the boss meanwhile, and the warning fades before the camera is done.
local EDGE_IN_SIGHT_AFTER = 14

-- The stage flow's own lists of the steps that ready a stage and of those that bring it into sight.
local function set_of(names)
    local set = {}
    for _, name in ipairs(names) do set[name] = true end
    return set
end
local here = debug.getinfo(1, 'S').source:match('^@(.*)/[^/]*$')
local stage_steps = dofile(here .. '/../../../content/lib/battle/stage_steps.lua')
local UNCOVERING_STEPS, STAGE_LOADING_STEPS = set_of(stage_steps.uncovering), set_of(stage_steps.readying)

local function stage_step() return (battle() or ''):match("^stage in '([^']+)'") end

-- A watch over the way into a stage, which may open with its story or its boss's introduction: `shown` tells the
-- stage (or the boss's warning) in sight, `in_sight` whether it has come into sight at all, `step` runs each frame,
-- `opened` holds once the stage's opening steps are over, and `arrived` once the stage is in sight or opened.
function loading.stage_watch()
    local sliding, boss, watch = 0, false, {}
    function watch.in_sight() return sliding >= EDGE_IN_SIGHT_AFTER end
    function watch.shown(shown)
        return watch.in_sight() and (not boss or loading.shows_any(shown, { 'WARNING' }))
    end
    function watch.step()
        local step = stage_step()
        if UNCOVERING_STEPS[step] or watch.in_sight() then sliding = sliding + 1 end
        boss = boss or step == 'BossDemo'
    end
    function watch.opened()
        local step = stage_step()
        return step ~= nil and not STAGE_LOADING_STEPS[step] and not UNCOVERING_STEPS[step]
    end
    function watch.arrived() return watch.shown(texts()) or watch.opened() end
    return watch
end

-- From a press that starts a quest to its first stage in sight: every frame shows what `known` answers for, the sign,
-- or the stage. A quest that opens with its story shows the story before the arena is ever uncovered (the arena shown
-- and taken away again would be a flash), and the story is skipped at once; from its スキップ on, the sign or the
-- stage shows again. `look`, if given, runs every frame of the way. Answers the longest run of blank frames, and whether
-- there was a story.
function loading.into_quest(what, known, look)
    local watch = loading.stage_watch()
    local function story_up() return player.find_button('スキップ') ~= nil end
    -- The stage in sight is not yet the end of the way: a story may still cover it.
    local longest = loading.follow(what, function(shown) return known(shown) or watch.shown(shown) end,
        function() return story_up() or watch.opened() end, function()
            if look then look() end
            watch.step()
        end)
    if not story_up() then return longest, false end
    if watch.in_sight() then
        player.photo('loading_story_after_arena')
        error(what .. ': the arena was uncovered, then covered again by the opening story\n' .. player.describe_screen())
    end
    player.photo('loading_story')
    -- The story takes no skip until it has faded in: スキップ is pressed until it is gone.
    local after = loading.follow(what .. ' after its story', function(shown)
        return loading.shows_any(shown, { 'スキップ' }) or watch.shown(shown)
    end, watch.arrived, function(frame)
        local skip = player.find_button('スキップ')
        if skip and frame % 10 == 0 then tap(skip.x, skip.y) end
        watch.step()
    end)
    return math.max(longest, after), true
end

-- In a battle that plays itself: waits for its stage to be won, then follows the change to the next stage frame by
-- frame, from the panel's slide over the arena until the next stage, or its boss's warning, is in sight. The panel
-- hides the whole arena some fourteen frames into its slide, and then stands still while the next stage loads behind
-- it, which can take long. Answers the longest run of blank frames.
function loading.stage_change(what)
    player.wait_until('a stage won', function() return stage_step() == 'WipeOut' end, 1200)
    local watch, covering = loading.stage_watch(), 0
    return loading.follow(what, function(shown) return covering < EDGE_IN_SIGHT_AFTER or watch.shown(shown) end,
        watch.arrived, function()
            if stage_step() == 'WipeOut' or covering > 0 then covering = covering + 1 end
            watch.step()
        end)
end

-- Fails if the loading sign stands over any element of these names that is still in sight, not yet hidden by a cover
-- of the whole screen: the sign tells of a wait behind a cover, and drawn over a screen's buttons it only muddles
-- them. Answers whether the sign was up.
function loading.expect_sign_not_over(what, names)
    if not player.sees('Now Loading') then return false end
    for _, name in ipairs(names) do
        for _, piece in ipairs(boxes(name)) do
            if not piece.covered then
                player.photo('loading_sign_over_' .. name)
                error(('%s: the loading sign stands over %s, still in sight at %.0f-%.0f\n%s'):format(what, name,
                    piece.top, piece.bottom, player.describe_screen()))
            end
        end
    end
    return true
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
