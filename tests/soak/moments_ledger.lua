-- Goes round the moments at which a kill hurts most, until it is stopped: an 11-draw watched through its show, an
-- edit of the party leader's growth, an event quest and the newest story quest, both on auto. The growth goes on
-- through every tier that play reaches: the growth board's cells, the evolution that opens its next tier, the brave
-- board and its points, the brave awakening that opens its last cell, the hero points and luck. Before each change it
-- writes to the ledger what the server will have done once it takes that change, and after it every state that the
-- server has told the game. On each start, once signed in, it holds the player that the server stored against the
-- last state that the game was told: the same, or the same with the whole of the change that was in flight, so that
-- no answered change is lost or doubled. A quest in flight that was cleared must have paid exactly what the server's
-- stored answer to its finish lists, which the database that VANTORIN_SERVER_DB names holds; one that was not pays
-- nothing.
-- Arguments: the ledger's path, and "home" to stop once checked and settled, or "host" or "guest" to play instead
-- that side of a shared battle, the two processes meeting through the room file that VANTORIN_ROOM_FILE names.
local board = require('board')
local home = require('home')
local player = require('player')
local room = require('room')
local story = require('story')

local ledger_path = assert(select(1, ...), 'the ledger path is missing')
local only_home = select(2, ...) == 'home'
local shared_side = ({ host = 'host', guest = 'guest' })[select(2, ...)]

local DRAW_PRICE, DRAWN = 500, 11
-- The first tier's cell, the least that any costs, and the cells that a tap opens at most.
local CELL_GOLD, CELLS = 300, 3
-- The most that an evolution costs, and the brave board's last cell, which only the awakened open.
local EVOLVE_GOLD, BRAVE_GOLD = 50000, 10000
local ORBS = { 1, 2, 3, 4, 5 }
-- What the later growth menus take: the evolution crystals, the luck medal and, as items, the hero medal and the
-- star fragments that buy brave points.
local CRYSTALS, LUCK_MEDAL = { 6, 7, 8, 9, 10 }, 42
local HERO_MEDAL, STAR_FRAGMENT = 43, 44
local FIGURES = {
    'gold', 'exp', 'coin', 'quest_clears', 'characters', 'spheres', 'evolutions', 'hero_points', 'brave_points', 'luck',
    'awakened', 'stamina', 'challenges',
}

local function figures(line)
    local found = {}
    for _, name in ipairs(FIGURES) do found[name] = tonumber(line:match('"' .. name .. '":(%-?%d+)')) end
    return found
end

-- The items of a state, or of what a finish paid, by kind and id.
local function items_of(line)
    local found = {}
    for kind, id, count in (line:match('"items":(%b[])') or ''):gmatch('%[(%d+),(%d+),(%d+)%]') do
        found[kind .. '/' .. id] = tonumber(count)
    end
    return found
end

-- What each change does to the figures, once taken: an exact change, or the least and the most, and what must hold
-- among them. Figures not named stay as they were.
local CHANGES = {
    -- Each character drawn is new, or gives the one of its kind already owned a brave point and, short of the most,
    -- a point of luck.
    draw = {
        coin = -DRAW_PRICE, characters = { 0, DRAWN }, brave_points = { 0, DRAWN }, luck = { 0, DRAWN },
        holds = function(deltas)
            return deltas.characters + deltas.brave_points == DRAWN and deltas.luck <= deltas.brave_points
        end,
    },
    cells = { gold = { -CELL_GOLD * 100, -CELL_GOLD }, spheres = { 1, CELLS * 2 } },
    brave_cells = { gold = { -BRAVE_GOLD, 0 }, spheres = { 1, CELLS }, brave_points = { -CELLS * 10, 0 } },
    awaken = { awakened = 1 },
    evolve = { gold = { -EVOLVE_GOLD, -1 }, evolutions = 1 },
    hero_points = { hero_points = { 1, 100 } },
    brave_points = { brave_points = { 1, 100 } },
    luck = { luck = { 1, 100 } },
    -- A quest started, lost or given up, which pays nothing; one cleared pays what its finish answered.
    quest = { challenges = { 0, 1 } },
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
    return not change.holds or change.holds(deltas)
end

-- The last state told, the change written after it, if any, and the moment last begun.
local function last_entries()
    local told, pending, moment
    local file = io.open(ledger_path, 'r')
    if not file then return end
    for line in file:lines() do
        local kind = line:match('^pending (%S+)')
        if kind then
            pending = kind
        elseif line:find('"gold"', 1, true) then
            told = line
        else
            moment = tonumber(line:match('^moment %S+ (%d+)')) or moment
        end
    end
    file:close()
    return told, pending, moment
end

-- Read before the game has run a frame, which would write what the server tells it now.
local told_before, pending_before, moment_before = last_entries()

-- A request of the script's own, asked again while the server is down, as a killed one comes back.
local function persist(call, ...)
    for _ = 1, 120 do
        local ok, answer = pcall(call, ...)
        if ok then return answer end
        os.execute('sleep 1')
    end
    error('the server did not come back')
end

-- What the player's newest quest finish paid, by the server's stored answer, in the figures of a told state; nil when
-- the server stored no answer to a finish.
local function paid_by_finish()
    local id = persist(post, '/api/home/home', '{}'):match('"player":{[^{}]-"id":"([^"]+)"')
    local database = assert(os.getenv('VANTORIN_SERVER_DB'), 'VANTORIN_SERVER_DB names no database')
    local answer = io.popen(("scripts/compare-ledger paid '%s' '%s'"):format(database, assert(id, 'no player id')))
    local paid = answer:read('a')
    assert(answer:close(), 'the finish\'s answer did not read: ' .. paid)
    return paid:find('"gold"', 1, true) and paid or nil
end

-- The change that a quest cleared in flight made, and the items that it gave. A character that it gave joins, or
-- gives the one of its kind already owned a brave point.
local function cleared_quest()
    local paid = paid_by_finish()
    if not paid then return nil, {} end
    local sums = figures(paid)
    return {
        gold = sums.gold, exp = sums.exp, coin = sums.coin, quest_clears = 1, characters = { 0, sums.characters },
        brave_points = { 0, sums.characters }, challenges = { 0, 1 },
        holds = function(deltas) return deltas.characters + deltas.brave_points == sums.characters end,
    }, items_of(paid)
end

-- Whether the items moved by exactly those given.
local function items_moved_by(told, stored, given)
    local was, now_stored, names = items_of(told), items_of(stored), {}
    for _, list in ipairs({ was, now_stored, given }) do
        for name in pairs(list) do names[name] = true end
    end
    for name in pairs(names) do
        if (now_stored[name] or 0) ~= (was[name] or 0) + (given[name] or 0) then return false end
    end
    return true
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
    -- Only a quest moves the items in a way that is known beforehand: by nothing, or by what its finish gave.
    local change, given = pending and CHANGES[pending], {}
    local cleared = pending == 'quest' and deltas.quest_clears == 1
    if cleared then change, given = cleared_quest() end
    local items_fit = pending ~= 'quest' or items_moved_by(told, stored, given)
    if fits({}, deltas) and items_moved_by(told, stored, {}) then
        print('ledger agrees' .. (pending and ' with a ' .. pending .. ' in flight' or ''))
        return
    end
    if change and items_fit and fits(change, deltas) then
        print('ledger agrees with a ' .. pending .. ' in flight' .. (cleared and ' that was cleared' or ''))
        return
    end
    print('FINDING: told ' .. told .. ', with ' .. tostring(pending) .. ' in flight; stored ' .. stored)
    os.exit(3)
end

local ledger = require('ledger').open(ledger_path)

-- A change about to be asked for; the next told states will show it once it is answered.
local function expect(kind) ledger.note('pending ' .. kind) end

local run_frames = frames

-- Whoever kills the game chooses its moment by these lines, each said once: the room formed, the battle begun, its
-- end come.
local said = {}
local function say(line)
    if said[line] then return end
    said[line] = true
    print(line)
    io.stdout:flush()
end

-- Every frame that the script runs also notes what the game was told, answers a lost connection with a retry and
-- gives a lost battle up, so that no continue is paid for.
function frames(count)
    run_frames(count)
    if shared_side and scene() == 'battle' then
        say('in a shared battle')
        -- From the quest's clear, whose finish goes to the server, to the results that it answers with.
        local stage = battle() or ''
        if stage:find("in 'QuestClear'", 1, true) or stage:find("in 'GameOver'", 1, true) or
            player.find_button('ResultOk') or player.find_button('ResultTap') then
            say('at the results')
        end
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
        -- A shared battle whose link was lost goes on alone once the player has read why.
        local read = (player.sees('通信が切断されました') or player.sees('通信がタイムアウトしました')) and
                         player.find_button('はい')
        if read then
            say('the link was lost')
            tap(read.x, read.y)
        end
        story.pass_on()
        frames(10)
        return scene() ~= 'battle'
    end, 1500)
    player.wait_scene('home', 300)
end

local function settle_home()
    home.settle_resuming(fight_out, PASSING_BUTTONS, function() expect('quest') end)
end

-- Whether the equipment that the quests have left fills the box past its room, which turns the player away at the
-- quest menu's door.
local function is_box_over()
    local answer = persist(post, '/api/home/home', '{}')
    local _, held = (answer:match('"equipments":(%b[])') or ''):gsub('"equipment":{', '')
    return held > assert(tonumber(answer:match('"max_equipment":(%d+)')), 'the home answer gives no room')
end

-- Enough of everything for a round of changes, and room for what its quests leave: the box is widened to what it
-- holds, as by a player who buys room. Each top-up is told to the game by a fresh home answer.
local function top_up()
    local summary = persist(stored)
    local have = figures(summary)
    local function count(id, kind) return tonumber(summary:match(('%%[%d,%d,(%%d+)%%]'):format(kind, id))) or 0 end
    local is_over = is_box_over()
    if have.coin >= DRAW_PRICE and have.gold >= CELL_GOLD * 100 and count(HERO_MEDAL, 1) >= 10 and
        count(STAR_FRAGMENT, 1) >= 10 and count(LUCK_MEDAL, 7) >= 10 and not is_over then
        return
    end
    expect('top_up')
    if is_over then persist(post, '/api/debug/large_box', '{"characters":0,"equipments":0}') end
    persist(post, '/api/debug/money', '{"quantity":5000}')
    persist(post, '/api/debug/change_gold', '{"amount":100000}')
    local function give(id, kind)
        persist(post, '/api/debug/add_item', ('{"material_id":%d,"material_type":%d,"count":50}'):format(id, kind))
    end
    for _, orb in ipairs(ORBS) do give(orb, 7) end
    for _, crystal in ipairs(CRYSTALS) do give(crystal, 7) end
    give(LUCK_MEDAL, 7)
    give(HERO_MEDAL, 1)
    give(STAR_FRAGMENT, 1)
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
    home.back()
end

-- The party's leader, as the server keeps it.
local function leader()
    return persist(post, '/api/party/list', '{}'):match('"character_player_character_id":"([^"]+)"')
end

-- Which cells of the leader's growth or brave board the server holds open, as a string of ones and noughts.
local function stored_board(kind)
    local id = leader()
    local answer = persist(post, '/api/home/home', '{}')
    local at = answer:find('"id":"' .. id .. '"', 1, true)
    return answer:match('"' .. kind .. '":{[^}]-"sphere_status":"(%d+)"', at)
end

-- On an open board, whose cells open in turn, a tap on a cell up to three past the last open one opens the way to
-- it; a locked cell, one that waits for an evolution, is passed for the one before. False when the board has no cell
-- left or the next one is locked.
local function open_cells(title, kind, status)
    local cells = board.cells()
    local first = (status or ''):find('0', 1, true)
    if not first or first > #cells then return false end
    for target = math.min(first + CELLS - 1, #cells), first, -1 do
        tap(cells[target].x, cells[target].y)
        player.wait_until('the cell\'s window', function() return player.sees(title) or player.sees('ロック中') end, 10)
        player.wait(0.5)
        local release = player.find_button('SphereRelease')
        if release then
            expect(kind)
            tap(release.x, release.y)
            player.wait_until('the cells to open', function() return not player.find_button('SphereRelease') end, 10)
            player.wait(2)
            return true
        end
        back()
        player.wait(1)
    end
    return false
end

-- Opens a menu from the character's detail page; false when the detail page refuses it, as it does once whatever
-- the menu raises is at its top.
local function open_from_detail(button, menu_back)
    player.press(button)
    local refused
    player.wait_until('the ' .. button .. ' menu', function()
        local help = player.find_button('とじる')
        if help then tap(help.x, help.y) end
        refused = player.sees('できません')
        return refused or player.find_button(menu_back)
    end, 10)
    if refused then
        player.press('OK')
        player.wait_button('DetailBack')
        return false
    end
    player.wait(0.5)
    return true
end

-- A menu that raises a figure by its most and confirms it; it closes itself, or is left by its back button.
local function raise(button, menu_back, kind)
    if not open_from_detail(button, menu_back) then return false end
    player.wait(0.5)
    local most = player.find_button((menu_back:gsub('Back$', 'Max')))
    if not most then
        -- Nothing to pay with: the menu offers no raise.
        player.press(menu_back)
        player.wait_button('DetailBack')
        return false
    end
    tap(most.x, most.y)
    player.press((menu_back:gsub('Back$', 'Grow')))
    local yes = player.wait_button('はい')
    expect(kind)
    tap(yes.x, yes.y)
    -- The hero points' menu closes itself once the raise has shown; the others stay.
    player.wait(2.5)
    if player.find_button(menu_back) then player.press(menu_back) end
    player.wait_button('DetailBack')
    player.wait(1)
    return true
end

-- Evolves the leader once it is at its top level; the level is raised through the debugging requests when it is not.
local function evolve()
    if not open_from_detail('OnDetailEvolution', 'EvolutionBack') then return false end
    player.press('EvolutionConfirm')
    player.wait_until('the confirmation', function()
        return player.find_button('EvolveConfirm') or player.sees('レベルが最大でないため') or player.find_button('OK')
    end, 10)
    if not player.find_button('EvolveConfirm') then
        player.press('OK')
        player.press('EvolutionBack')
        player.wait_button('DetailBack')
        home.back()
        expect('top_up')
        persist(post, '/api/debug/level_up', ('{"character_player_character_id":"%s","level":999}'):format(leader()))
        restart()
        home.reach()
        return true
    end
    expect('evolve')
    player.press('EvolveConfirm')
    player.wait_until('the new form', function()
        if not player.sees('進化中…') then tap(540, 900) end
        return player.find_button('EvolutionResultBack')
    end, 30)
    player.wait(1)
    player.press('EvolutionResultBack')
    player.wait_button('EvolutionBack')
    player.press('EvolutionBack')
    player.wait_button('DetailBack')
    return true
end

-- Once the leader has grown as far as play takes it, the party turns round through the debugging requests: the next
-- member leads, and grows in its turn.
local function next_leader()
    local party = persist(post, '/api/party/list', '{}')
    local number, members = party:match('"number":(%d+)'), {}
    for id in party:gmatch('"character_player_character_id":"([^"]+)"') do members[#members + 1] = id end
    local rows = {}
    for index = 1, #members do
        rows[index] = ('{"character_player_character_id":"%s","number":%s,"position":%d}'):format(
            members[index % #members + 1], number, index)
    end
    expect('top_up')
    persist(post, '/api/debug/set_party', ('{"party_number":%s,"member":[%s]}'):format(number, table.concat(rows, ',')))
    restart()
    home.reach()
end

-- The brave awakening, once the brave board's point cells are open.
local function awaken()
    if not open_from_detail('OnDetailBraveAwaking', 'AwakeningBack') then return false end
    player.press('Awaken')
    player.wait_text('勇者覚醒を実行しますか？')
    expect('awaken')
    player.press('はい')
    player.press('AwakeningResultClose', 30)
    player.press('AwakeningBack')
    player.wait_button('DetailBack')
    player.wait(1)
    return true
end

-- The leader's growth, one edit a round, through every tier that play reaches: the growth board's cells; once those
-- that it offers are open, the evolution that opens its next tier; at the final form the brave board's cells, the
-- awakening once its point cells are open, and the brave points that they cost; then the hero points, and luck; and
-- then the same for the next member of the party.
local function grow()
    board.open()
    if open_cells('成長ボード解放', 'cells', stored_board('sphere')) then return home.back() end
    player.press('SphereBack')
    player.wait_button('DetailBack')
    player.wait(1)
    local grown = evolve()
    if not grown and open_from_detail('OnDetailLimitBreakSphereBoard', 'LimitBreakBoardBack') then
        player.wait(1)
        grown = open_cells('勇者ボード解放', 'brave_cells', stored_board('limitbreak_sphere'))
        player.press('LimitBreakBoardBack')
        player.wait_button('DetailBack')
    end
    grown = grown or awaken() or raise('OnDetailLimitBreakPointUp', 'LimitBreakPointMenuBack', 'brave_points') or
                raise('OnDetailHeroPointUp', 'HeroPointMenuBack', 'hero_points') or
                raise('OnDetailLuckUp', 'LuckMenuBack', 'luck')
    home.back()
    if not grown then next_leader() end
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
    home.back()
end

-- The newest story quest not yet cleared; once the whole story is, none.
local function story_quest()
    player.press('クエスト')
    story.await_newest_list()
    if story.lists_a_new_quest() then
        expect('quest')
        story.start_newest()
        fight_out()
    end
    home.back()
end

-- The host's side of a shared battle: a room for the first quest, its number handed to the guest, the battle begun
-- once the guest is ready and fought out on auto.
local function host_room()
    room.open_tab()
    player.press('部屋を作る')
    player.press('Banner')
    player.wait_text('クエストを選ぶ')
    player.wait(0.5)
    player.press('Quest')
    room.recruit_by_number(nil, function() say('the room is formed') end)
    player.press('RoomStartBattle')
    player.wait_scene('battle', room.WAIT_SECONDS)
    fight_out()
end

-- The guest's side: the room joined by its number, and the battle fought out.
local function join_room()
    room.open_tab()
    player.press('部屋に参加する')
    player.press('部屋番号で参加')
    local number = room.take_over()
    room.type(number)
    player.press('参加')
    player.wait_text('だすキャラクターを選んでください', room.WAIT_SECONDS)
    say('the room is formed')
    player.wait(1)
    player.press('準備OK')
    player.wait_scene('battle', room.WAIT_SECONDS)
    fight_out()
end

require('first_start').reach_download()
player.wait_until('the home data', function() return user() ~= nil end, 300)
check_ledger()
settle_home()
if only_home then return end
if shared_side then
    restart()
    expect('quest')
    if shared_side == 'host' then host_room() else join_room() end
    say('the shared battle is over')
    while true do frames(60) end
end
local moments = { draw = draw, grow = grow, event_quest = event_quest, story_quest = story_quest }
-- A killed round goes on with the moment after the one that it had begun, so that kills fall in each in turn; the
-- growth, whose tiers come one after another, has every other turn.
local order = { 'draw', 'grow', 'event_quest', 'grow', 'story_quest', 'grow' }
local round = moment_before or 0
while true do
    top_up()
    local name = order[round % #order + 1]
    ledger.note(('moment %s %d'):format(name, round % #order + 1))
    print('moment ' .. name)
    io.stdout:flush()
    moments[name]()
    round = round + 1
end
