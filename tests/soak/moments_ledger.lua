-- Goes round the moments at which a kill hurts most, until it is stopped: an 11-draw watched through its show, three
-- cells of the growth board, an event quest and the newest story quest, both on auto. Before each change it writes
-- to the ledger what the server will have done once it takes that change, and after it every state that the server
-- has told the game. On each start, once signed in, it holds the player that the server stored against the last
-- state that the game was told: the same, or the same with the whole of the change that was in flight, so that no
-- answered change is lost or doubled. Arguments: the ledger's path, and "home" to stop once checked and settled, or
-- "shared" to play instead the guest of a shared battle, whose host plays journeys/multi/room_host.lua.
local board = require('board')
local home = require('home')
local player = require('player')
local story = require('story')

local ledger_path = assert(select(1, ...), 'the ledger path is missing')
local only_home = select(2, ...) == 'home'
local is_shared = select(2, ...) == 'shared'

local DRAW_PRICE, DRAWN = 500, 11
-- The first tier's cell, the least that any costs, and the cells that a tap opens at most.
local CELL_GOLD, CELLS = 300, 3
local ORBS = { 1, 2, 3, 4, 5 }
local FIGURES = { 'gold', 'exp', 'coin', 'quest_clears', 'characters', 'spheres' }

local function figures(line)
    local found = {}
    for _, name in ipairs(FIGURES) do found[name] = tonumber(line:match('"' .. name .. '":(%-?%d+)')) end
    return found
end

-- What each change does to the figures, once taken: an exact change, or the least and the most. Figures not named
-- stay as they were.
local CHANGES = {
    draw = { coin = -DRAW_PRICE, characters = { 0, DRAWN } },
    cells = { gold = { -CELL_GOLD * 100, -CELL_GOLD }, spheres = { 1, CELLS * 2 } },
    quest = { gold = { 0 }, exp = { 0 }, coin = { 0 }, quest_clears = { 0, 1 }, characters = { 0 } },
    top_up = { gold = { 0 }, coin = { 0 } },
}

local function fits(change, deltas)
    for _, name in ipairs(FIGURES) do
        local allowed, delta = change[name] or 0, deltas[name]
        if type(allowed) == 'number' then
            if delta ~= allowed then return false end
        elseif delta < allowed[1] or (allowed[2] and delta > allowed[2]) then
            return false
        end
    end
    return true
end

-- The last state told, and the change written after it, if any.
local function last_entries()
    local told, pending
    local file = io.open(ledger_path, 'r')
    if not file then return end
    for line in file:lines() do
        local kind = line:match('^pending (%S+)')
        if kind then
            pending = kind
        elseif line:find('"gold"', 1, true) then
            told = line
        end
    end
    file:close()
    return told, pending
end

-- Read before the game has run a frame, which would write what the server tells it now.
local told_before, pending_before = last_entries()

-- A request of the script's own, asked again while the server is down, as a killed one comes back.
local function persist(call, ...)
    for _ = 1, 120 do
        local ok, answer = pcall(call, ...)
        if ok then return answer end
        os.execute('sleep 1')
    end
    error('the server did not come back')
end

local function check_ledger()
    local told, pending = told_before, pending_before
    if not told then return end
    local stored = persist(stored)
    local was, now_stored = figures(told), figures(stored)
    local deltas = {}
    for _, name in ipairs(FIGURES) do
        assert(was[name] and now_stored[name], 'a figure is missing: ' .. told .. ' / ' .. stored)
        deltas[name] = now_stored[name] - was[name]
    end
    if fits({}, deltas) or (pending and fits(CHANGES[pending], deltas)) then
        print('ledger agrees' .. (pending and ' with a ' .. pending .. ' in flight' or ''))
        return
    end
    print('FINDING: told ' .. told .. ', with ' .. tostring(pending) .. ' in flight; stored ' .. stored)
    os.exit(3)
end

local ledger = require('ledger').open(ledger_path)

-- A change about to be asked for; the next told states will show it once it is answered.
local function expect(kind) ledger.note('pending ' .. kind) end

local run_frames = frames

-- Every frame that the script runs also notes what the game was told, answers a lost connection with a retry and
-- gives a lost battle up, so that no continue is paid for.
local has_said_battle = false

function frames(count)
    run_frames(count)
    -- Whoever kills the game waits for this to choose a moment inside the shared battle.
    if is_shared and not has_said_battle and scene() == 'battle' then
        has_said_battle = true
        print('in a shared battle')
        io.stdout:flush()
    end
    ledger.watch()
    local give_up = player.sees('コンティニュー？') and player.find_button('あきらめる')
    if give_up then tap(give_up.x, give_up.y) end
    local yes = player.sees('クエストをあきらめますか') and player.find_button('はい')
    if yes then tap(yes.x, yes.y) end
end

-- A battle that was cut off is taken up again and fought out; whatever else greets the player is passed.
local PASSING_BUTTONS = { 'SkipConversation', 'ResultOk', 'ResultTap', 'TakeReward', 'いいえ', 'OK', 'とじる', 'Close' }

local function fight_out()
    player.wait_until('the end of the battle', function()
        local auto = player.find_button('AutoBattle')
        if auto and not player.sees('AUTO') then tap(auto.x, auto.y) end
        story.pass_on()
        frames(10)
        return scene() ~= 'battle'
    end, 1500)
    player.wait_scene('home', 300)
end

local function settle_home()
    home.settle_resuming(fight_out, PASSING_BUTTONS, function() expect('quest') end)
end

-- Back to the home screen from a menu, the gacha's results or the quest map.
local function to_home()
    player.wait_until('the home screen', function()
        if scene() == 'home' and player.find_button('クエスト') and not player.find_button('Worlds') and
            not player.find_button('Back') and not player.find_button('Close') then
            return true
        end
        local button = player.find_button('Close') or player.find_button('OnHome')
        if button then tap(button.x, button.y) else back() end
        frames(30)
    end, 120)
    home.settle()
end

-- Enough of everything for a round of changes; each top-up is told to the game by a fresh home answer.
local function top_up()
    local have = figures(persist(stored))
    if have.coin >= DRAW_PRICE and have.gold >= CELL_GOLD * 100 then return end
    expect('top_up')
    persist(post, '/api/debug/money', '{"quantity":5000}')
    persist(post, '/api/debug/change_gold', '{"amount":100000}')
    for _, orb in ipairs(ORBS) do
        persist(post, '/api/debug/add_item', ('{"material_id":%d,"material_type":7,"count":50}'):format(orb))
    end
    restart()
    home.reach()
end

local function draw()
    player.press('OnGacha')
    home.dismiss_until('Tab1')
    local banner = player.wait_button('GachaBanner')
    player.wait(0.5)
    tap(banner.x, banner.y)
    player.press('Draw11')
    player.wait_text('サファイアを' .. DRAW_PRICE .. '個消費して')
    expect('draw')
    player.press('ConfirmOk')
    -- The show, watched: its mascots take an upward flick, each cut after it runs its course.
    local flicked_at = now()
    player.wait_until(DRAWN .. ' result slots', function()
        if now() - flicked_at > 1.5 then
            drag(300, 1600, 300, 1000, 4)
            flicked_at = now()
        end
        return player.count_buttons('ResultSlot') == DRAWN
    end, 120)
    to_home()
end

-- The party leader's board: a tap on the third cell of the first column with one still closed opens the way to it.
local function open_cells()
    board.open()
    local cells = board.cells()
    for column = 0, #cells // 5 - 1 do
        local third = cells[column * 5 + 3]
        tap(third.x, third.y)
        player.wait_text('成長ボード解放')
        player.wait(0.5)
        local release = player.find_button('SphereRelease')
        if release then
            expect('cells')
            tap(release.x, release.y)
            player.wait_until('the statistics to rise', function() return player.sees('(+') end, 10)
            break
        end
        back()
        player.wait(1)
    end
    to_home()
end

local function event_quest()
    player.press('クエスト')
    player.press('Event')
    story.press_event_banner(1)
    local row = player.wait_button('Quest')
    player.wait(1)
    tap(row.x, row.y)
    expect('quest')
    player.press('出撃')
    player.wait_scene('battle')
    fight_out()
    to_home()
end

local function story_quest()
    story.open_map()
    story.await_list()
    expect('quest')
    story.start_newest()
    fight_out()
    to_home()
end

require('first_start').reach_download()
player.wait_until('the home data', function() return user() ~= nil end, 300)
check_ledger()
settle_home()
if only_home then return end
if is_shared then
    -- The guest's journey starts from the logos.
    restart()
    expect('quest')
    dofile('tests/journeys/multi/room_guest.lua')
    while true do frames(60) end
end
local moments = { draw, open_cells, event_quest, story_quest }
local round = 0
while true do
    top_up()
    moments[round % #moments + 1]()
    round = round + 1
end
