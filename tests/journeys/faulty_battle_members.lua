-- A story quest, an event quest, a single draw and an 11-draw, behind a link that leaves one member, at any depth and
-- chosen by the dice, out of each start, finish and draw answer. Each answer must be refused and asked again, or taken
-- with that member at its default: the battle has enemies to fight and ends in results that show the player's gains,
-- a draw shows every character drawn and is paid once, and after each the game knows the player as the server stored
-- them. Arguments: the dice's seed and the rounds of each.
local faults = require('faults')
local home = require('home')
local player = require('player')
local story = require('story')

local seed = tonumber(select(1, ...) or 1)
local rounds = tonumber(select(2, ...) or 1)

local SINGLE_PRICE, ELEVEN_PRICE = 50, 500

home.reach()
post('/api/debug/money', ('{"quantity":%d}'):format((SINGLE_PRICE + ELEVEN_PRICE) * rounds))
faulty_link()
home.reach()
scatter('lack', 0, seed)

-- The most turns that a battle has run, as the battle counts them.
local turns
local run_frames = frames
function frames(count)
    run_frames(count)
    local state = battle()
    local turn = state and tonumber(state:match('turn (%d+)'))
    if turn and turn > (turns or 0) then turns = turn end
end

-- Fights the quest whose list is open, with its start and finish answers each lacking a member, through its results.
local function fight(kind)
    turns = nil
    local gains
    faults.lack('/api/' .. kind .. '/start', function()
        faults.lack('/api/' .. kind .. '/finish', function()
            story.start_newest()
            story.fight(function()
                gains = table.concat(texts(), ' ')
            end)
        end)
    end)
    assert(turns and turns >= 2, ('the %s battle ran %s turns'):format(kind, tostring(turns)))
    assert(gains:find('ゴールド', 1, true) and gains:find('ランク経験値', 1, true), 'the results show no gains: ' .. gains)
    story.await_list()
    faults.expect_spent()
end

local function draw(button, price, slots)
    local before = tonumber(stored():match('"coin":(%d+)'))
    player.press('OnGacha')
    home.dismiss_until('Tab1')
    local banner = player.wait_button('GachaBanner')
    player.wait(0.5)
    tap(banner.x, banner.y)
    player.press(button)
    player.wait_text('サファイアを' .. price .. '個消費して')
    faults.lack('/api/gacha/v2/execute', function()
        player.press('ConfirmOk')
        local flicked_at = now()
        player.wait_until(slots .. ' result slots', function()
            if now() - flicked_at > 1.5 then
                drag(300, 1600, 300, 1000, 4)
                flicked_at = now()
            end
            local passing = player.find_button('はい')
            if passing then tap(passing.x, passing.y) end
            return player.count_buttons('ResultSlot') == slots
        end, 120)
    end)
    local after = tonumber(stored():match('"coin":(%d+)'))
    assert(before - after == price, ('%d before the draw, %d after'):format(before, after))
    home.back()
    faults.expect_told_as_stored()
end

for _ = 1, rounds do
    story.open_map()
    fight('quest')
    home.back()

    player.press('クエスト')
    player.press('Event')
    story.press_event_banner(1)
    player.wait_button('Quest')
    player.wait(1)
    fight('eventquest')
    home.back()

    draw('Draw01', SINGLE_PRICE, 1)
    draw('Draw11', ELEVEN_PRICE, 11)
end

for _, line in ipairs(faults.lacked) do print(line) end
print(('%d lost connections were retried'):format(faults.dialogs))
faults.expect_told_as_stored()
player.expect_no_warnings(player.forgiven_in('members'))
local left = forgive_errors()
assert(#left == 0, 'the game logged an error: ' .. (left[1] or ''))
