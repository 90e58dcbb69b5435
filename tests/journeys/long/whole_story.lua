-- The whole story in order, from a fresh profile to the last world's boss, as a player who levels only by playing:
-- the starting party on auto battle, and a lost quest tried once more. Prints one line for each battle: the quest,
-- won or lost, the party's turns, the game seconds, the party's levels afterwards and the lowest share of the party's
-- hit points that its gauges showed. With an argument, stops after that many quests.
local home = require('home')
local player = require('player')
local story = require('story')

local WORLDS, QUESTS_PER_WORLD = 5, 12
local TRIES = 2
local last = tonumber((...)) or WORLDS * QUESTS_PER_WORLD

-- The share of the party's hit points that its status panels show. Each bar sits inside its gauge's frame, as far
-- from either side, and a fallen hero's empty bar is not shown at all.
local function party_hp()
    local gauges, bars = boxes('Hp'), boxes('HpGaugeMask')
    local inset
    for _, gauge in ipairs(gauges) do
        for _, bar in ipairs(bars) do
            local inside = bar.left >= gauge.left and bar.left < gauge.right
            if inside and bar.top >= gauge.top and bar.bottom <= gauge.bottom then inset = bar.left - gauge.left end
        end
    end
    if not inset then return #gauges > 0 and 0 or nil end
    local full, left = 0, 0
    for _, gauge in ipairs(gauges) do full = full + gauge.right - gauge.left - 2 * inset end
    for _, bar in ipairs(bars) do left = left + bar.right - bar.left end
    return full > 0 and math.min(left / full, 1) or nil
end

-- The ring around the panel of the hero whose turn it is.
local function current_hero()
    local ring = boxes('Current')[1]
    return ring and ('%d'):format(ring.left // 1)
end

-- The ring moves from hero to hero within the party's turns and goes between them, so a hero who acts again after
-- the foes counts again; its blinking hides it for a single look at most.
local TURN_GAP_LOOKS = 2

-- Plays the battle out on auto, watching the gauges, and reads through the results.
local function fight()
    story.switch_to_auto()
    local record = { turns = 0, lowest = 1, won = false }
    local hero, unseen, started = nil, 0, now()
    player.wait_until('the way home', function()
        local now_hero = current_hero()
        local share = now_hero and party_hp()
        if share then record.lowest = math.min(record.lowest, share) end
        if now_hero then
            if now_hero ~= hero or unseen >= TURN_GAP_LOOKS then record.turns = record.turns + 1 end
            hero, unseen = now_hero, 0
        else
            unseen = unseen + 1
        end
        if player.find_button('ResultOk') or player.find_button('ResultTap') then record.won = true end
        -- A lost battle offers to continue; a player who levels by playing gives up instead.
        local give_up = player.find_button('あきらめる') or player.sees('クエストをあきらめますか') and player.find_button('はい')
        if give_up then
            tap(give_up.x, give_up.y)
        else
            story.pass_on()
        end
        frames(10)
        return scene() ~= 'battle'
    end, 1800)
    record.seconds = now() - started
    player.wait_scene('home')
    return record
end

home.reach()
story.open_map()

print('quest | caption | try | result | turns | seconds | party levels | lowest hp')
local won, previous = {}, 'the start'
for number = 1, last do
    local caption
    for try = 1, TRIES do
        caption = story.start_newest()
        -- A win that opened no quest would have the same one played again, and the story never end.
        assert(not won[caption], 'no quest opened after ' .. previous)
        local record = fight()
        local levels = user():match('"party_levels":%[([^%]]*)%]')
        print(('%d | %s | %d | %s | %d | %d | %s | %.2f'):format(number, caption, try, record.won and 'won' or 'lost',
            record.turns, record.seconds // 1, levels, record.lowest))
        story.await_list()
        if record.won then
            won[caption], previous = true, caption
            break
        end
        assert(try < TRIES, caption .. ' was lost twice')
    end
end
player.expect_no_warnings()
